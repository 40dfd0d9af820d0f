#pragma once
// Tween shortcuts on a Transform. Each one targets the transform's object, so it dies with that object.
#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Fast turns each angle the short way round; FastBeyond360 goes the whole way from the start to the end angle.
enum class RotateMode { Fast, FastBeyond360 };

TweenHandle DoMove(Transform* t, Vec3 to, float duration);
TweenHandle DoMoveX(Transform* t, float to, float duration);
TweenHandle DoMoveY(Transform* t, float to, float duration);
TweenHandle DoLocalMove(Transform* t, Vec3 to, float duration);
TweenHandle DoLocalMoveX(Transform* t, float to, float duration);
TweenHandle DoLocalMoveY(Transform* t, float to, float duration);
TweenHandle DoScale(Transform* t, Vec3 to, float duration);
TweenHandle DoScale(Transform* t, float to, float duration);
TweenHandle DoRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DoLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
// Shakes the local scale (or position) by punch and settles back exactly where it started. vibrato: swings over
// the duration; elasticity in [0, 1]: how far each swing goes back past the start.
TweenHandle DoPunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle DoPunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace engine
