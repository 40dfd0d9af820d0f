#pragma once
// Tween factories and the tween-wide controls. A tween starts in the next tween update (this frame's, when created
// before it) and reads its start value then, after its delay. The default ease is OutQuad.
//
//   Tweens::To([&] { return score; }, [&](float v) { score = v; }, 100.0f, 1.0f).SetEase(Ease::Linear);
#include <functional>

#include "engine/anim/Sequence.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

namespace Tweens {

TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Counts in whole steps (a score counting up); named apart so an integer literal never turns a float tween.
TweenHandle ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration);
// A call after a delay on the tween clock.
TweenHandle DelayedCall(float delay, std::function<void()> fn, bool unscaled = false);

engine::Sequence Sequence();

// Tweens (and sequences) whose target this is; returns how many were killed.
int Kill(const Object* target, bool complete = false);
int Kill(const Transform* target, bool complete = false);
void KillAll(bool complete = false);
bool IsTweening(const Object* target);
bool IsTweening(const Transform* target);

}  // namespace Tweens
}  // namespace engine
