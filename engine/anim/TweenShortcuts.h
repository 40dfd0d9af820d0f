#pragma once
// Tween shortcuts for renderers and interface graphics: colour, fade, fill. Each one targets the component, so it
// dies with the component or its object.
#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer;
class Graphic;
class Image;
class CanvasGroup;

TweenHandle DoColor(SpriteRenderer* r, Color to, float duration);
TweenHandle DoFade(SpriteRenderer* r, float alpha, float duration);
// Images and texts.
TweenHandle DoColor(Graphic* g, Color to, float duration);
TweenHandle DoFade(Graphic* g, float alpha, float duration);
TweenHandle DoFillAmount(Image* image, float to, float duration);
TweenHandle DoFade(CanvasGroup* group, float alpha, float duration);

}  // namespace engine
