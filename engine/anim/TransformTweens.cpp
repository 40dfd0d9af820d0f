/*
 * Builds tweens that move, turn, scale or shake a Transform by pairing a getter and a setter on it
 * and handing both to Tweens::To. Nothing is read or written during these calls: the tween reads
 * its start value when it starts, so the returned handle can still be configured. The lambdas keep
 * the raw Transform pointer, which is why each tween also gets a target; the tween checks that
 * target before it reads or writes. A null transform logs a warning and gives an empty handle.
 */
#include "engine/anim/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

bool Check(Transform* t, const char* what) {
    if (t) return true;
    Log::Warning(std::string(what) + ": no transform");
    return false;
}

// Taking the handle by value lets callers pass the temporary that Tweens::To returns.
TweenHandle Targeted(TweenHandle h, Transform* t) { return h.SetTarget(t); }

TweenHandle Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode, bool local) {
    auto h =
        Tweens::To([t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
                   [t, local](Vec3 e) { local ? t->setLocalEulerAngles(e) : t->setEulerAngles(e); }, euler, duration);
    // Start angles are compared with the end only once, when the tween starts, so the mode has to
    // be set before then. The handle is already empty here if no TweenSystem took ownership of the
    // tween, hence the test.
    if (auto tw = h.get()) tw->SetShortestAngles(mode == RotateMode::Fast);
    return Targeted(h, t);
}

// One coordinate of the world or local position; the others are read again at each step, so they may move meanwhile.
TweenHandle MoveAxis(Transform* t, float Vec3::*axis, bool local, float to, float duration) {
    // Reading and writing must use the same space: p carries the two untouched coordinates as
    // well, and local ones written as world ones would shift an object that has a parent.
    auto get = [t, local] { return local ? t->localPosition() : t->position(); };
    return Targeted(Tweens::To([get, axis] { return get().*axis; },
                               [t, get, axis, local](float v) {
                                   Vec3 p = get();
                                   p.*axis = v;
                                   local ? t->setLocalPosition(p) : t->setPosition(p);
                               },
                               to, duration),
                    t);
}

// 1 - p damps the swings so the last value is exactly 0.
float Punch(float p, int vibrato, float elasticity) {
    // vibrato counts half waves, at least one. With vibrato 10, p = 0.05 gives sin(pi / 2) * 0.95
    // = 0.95, and p = 0.15 gives -0.85.
    float s = std::sin(kPi * static_cast<float>(std::max(1, vibrato)) * p) * (1 - p);
    // Elasticity scales only the swings past the start: at 0.5 the -0.85 above becomes -0.425, and
    // at 0 the value never goes below the start.
    return s < 0 ? s * std::clamp(elasticity, 0.0f, 1.0f) : s;
}

// The tween itself drives only a progress p from 0 to 1; the setter turns p into an offset from
// the recorded base.
TweenHandle PunchTween(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity, bool scale) {
    // Shared because the getter and the setter are separate closures: a Vec3 captured by value
    // would give each its own copy, and the setter would never see the recorded base.
    auto base = std::make_shared<Vec3>();
    // The getter runs once, when the tween starts: it records where to settle back to.
    auto h = Tweens::To(
        [t, base, scale] {
            *base = scale ? t->localScale() : t->localPosition();
            return 0.0f;
        },
        [t, base, punch, vibrato, elasticity, scale](float p) {
            Vec3 v = *base + punch * Punch(p, vibrato, elasticity);
            scale ? t->setLocalScale(v) : t->setLocalPosition(v);
        },
        1.0f, duration);
    // Linear replaces the default OutQuad, which would squeeze the early swings together and
    // stretch the late ones.
    return Targeted(h.SetEase(Ease::Linear), t);
}

}  // namespace

TweenHandle DoMove(Transform* t, Vec3 to, float duration) {
    // Callers may chain settings on the empty handle, since each of them does nothing without a
    // tween.
    if (!Check(t, "DoMove")) return {};
    return Targeted(Tweens::To([t] { return t->position(); }, [t](Vec3 v) { t->setPosition(v); }, to, duration), t);
}

TweenHandle DoMoveX(Transform* t, float to, float duration) {
    if (!Check(t, "DoMoveX")) return {};
    return MoveAxis(t, &Vec3::x, false, to, duration);
}

TweenHandle DoMoveY(Transform* t, float to, float duration) {
    if (!Check(t, "DoMoveY")) return {};
    return MoveAxis(t, &Vec3::y, false, to, duration);
}

TweenHandle DoLocalMove(Transform* t, Vec3 to, float duration) {
    if (!Check(t, "DoLocalMove")) return {};
    return Targeted(
        Tweens::To([t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, to, duration), t);
}

TweenHandle DoLocalMoveX(Transform* t, float to, float duration) {
    if (!Check(t, "DoLocalMoveX")) return {};
    return MoveAxis(t, &Vec3::x, true, to, duration);
}

TweenHandle DoLocalMoveY(Transform* t, float to, float duration) {
    if (!Check(t, "DoLocalMoveY")) return {};
    return MoveAxis(t, &Vec3::y, true, to, duration);
}

TweenHandle DoScale(Transform* t, Vec3 to, float duration) {
    if (!Check(t, "DoScale")) return {};
    return Targeted(Tweens::To([t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, to, duration), t);
}

// The null check is left to the Vec3 version, so a missing transform is reported once.
TweenHandle DoScale(Transform* t, float to, float duration) { return DoScale(t, Vec3{to, to, to}, duration); }

TweenHandle DoRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    if (!Check(t, "DoRotate")) return {};
    return Rotate(t, euler, duration, mode, false);
}

TweenHandle DoLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    if (!Check(t, "DoLocalRotate")) return {};
    return Rotate(t, euler, duration, mode, true);
}

TweenHandle DoPunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "DoPunchScale")) return {};
    return PunchTween(t, punch, duration, vibrato, elasticity, true);
}

TweenHandle DoPunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "DoPunchPosition")) return {};
    return PunchTween(t, punch, duration, vibrato, elasticity, false);
}

}  // namespace engine
