/*
 * Builds tweens for the colour, alpha and fill fields of components, using the component itself as
 * the target. The getters and setters hold raw pointers, and the tween's target check keeps them
 * from being called once the component is gone. A null component logs a warning and gives an empty
 * handle, on which further settings do nothing.
 */
#include "engine/anim/TweenShortcuts.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Takes a void pointer so that one function serves all the component types.
bool Check(const void* p, const char* what) {
    if (p) return true;
    Log::Warning(std::string(what) + ": no component");
    return false;
}

// T has a public `Color color`.
template <class T>
TweenHandle Colour(T* c, Color to, float duration) {
    // Writes all four channels, alpha included, so it competes with a fade running on the same
    // component; the one advanced later in the frame wins.
    return Tweens::To([c] { return c->color; }, [c](Color v) { c->color = v; }, to, duration).SetTarget(c);
}

template <class T>
TweenHandle Alpha(T* c, float to, float duration) {
    // Only alpha is written, which leaves the other channels free to be changed by other code
    // during the fade.
    return Tweens::To([c] { return c->color.a; }, [c](float a) { c->color.a = a; }, to, duration).SetTarget(c);
}

}  // namespace

TweenHandle DoColor(SpriteRenderer* r, Color to, float duration) {
    return Check(r, "DoColor") ? Colour(r, to, duration) : TweenHandle{};
}

TweenHandle DoFade(SpriteRenderer* r, float alpha, float duration) {
    return Check(r, "DoFade") ? Alpha(r, alpha, duration) : TweenHandle{};
}

TweenHandle DoColor(Graphic* g, Color to, float duration) {
    return Check(g, "DoColor") ? Colour(g, to, duration) : TweenHandle{};
}

TweenHandle DoFade(Graphic* g, float alpha, float duration) {
    return Check(g, "DoFade") ? Alpha(g, alpha, duration) : TweenHandle{};
}

TweenHandle DoFillAmount(Image* image, float to, float duration) {
    if (!Check(image, "DoFillAmount")) return {};
    // The end value is passed on as given, with no clamping here.
    return Tweens::To([image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, to, duration)
        .SetTarget(image);
}

TweenHandle DoFade(CanvasGroup* group, float alpha, float duration) {
    if (!Check(group, "DoFade")) return {};
    return Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration)
        .SetTarget(group);
}

}  // namespace engine
