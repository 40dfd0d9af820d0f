/*
 * Creates tweens and registers them with the TweenSystem. A typed value is packed into up to four
 * floats, and the wrapped getter and setter convert on each call, so Tween needs no knowledge of
 * types. The system holds the owning pointer and the caller gets a weak handle. Without an
 * installed system the new tween is therefore freed on return and the handle is empty. The start
 * value is not read here, which leaves time to chain settings.
 */
#include "engine/anim/Tweens.h"

#include <cmath>

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace Tweens {

namespace {

// end needs to live only for this call, since the constructor copies the values; that is why
// callers can pass local arrays.
TweenHandle Make(int dims, Tween::Getter get, Tween::Setter set, const float* end, float duration) {
    auto t = std::make_shared<Tween>(dims, std::move(get), std::move(set), end, duration);
    TweenSystem::Add(t);
    return TweenHandle(t);
}

// Tweens set on a Transform are recorded under its game object, so lookups have to convert in the
// same way.
const Object* AsObject(const Transform* t) { return t ? static_cast<const Object*>(t->gameObject()) : nullptr; }

}  // namespace

TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make(
        1, [get = std::move(get)](float* o) { o[0] = get(); }, [set = std::move(set)](const float* v) { set(v[0]); },
        &end, duration);
}

TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    float e[] = {end.x, end.y};
    return Make(
        2,
        [get = std::move(get)](float* o) {
            Vec2 v = get();
            o[0] = v.x;
            o[1] = v.y;
        },
        [set = std::move(set)](const float* v) {
            set({v[0], v[1]});
        },
        e, duration);
}

TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    float e[] = {end.x, end.y, end.z};
    return Make(
        3,
        [get = std::move(get)](float* o) {
            Vec3 v = get();
            o[0] = v.x;
            o[1] = v.y;
            o[2] = v.z;
        },
        [set = std::move(set)](const float* v) {
            set({v[0], v[1], v[2]});
        },
        e, duration);
}

TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    // The order r, g, b, a must match in this array, the getter and the setter.
    float e[] = {end.r, end.g, end.b, end.a};
    return Make(
        4,
        [get = std::move(get)](float* o) {
            Color c = get();
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
            o[3] = c.a;
        },
        [set = std::move(set)](const float* v) {
            set({v[0], v[1], v[2], v[3]});
        },
        e, duration);
}

// Interpolates in float and rounds to the nearest whole number before each write, so 2.6 is set as
// 3 where a plain cast would give 2.
TweenHandle ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    float e = static_cast<float>(end);
    auto t = std::make_shared<Tween>(
        1, [get = std::move(get)](float* o) { o[0] = static_cast<float>(get()); },
        [set = std::move(set)](const float* v) { set(static_cast<int>(std::lround(v[0]))); }, &e, duration);
    t->SetRoundToInt(true);
    TweenSystem::Add(t);
    return TweenHandle(t);
}

// Uses a tween with no value and zero duration: the first step at or past the delay finishes it
// and raises onComplete. Even with a delay of 0, fn runs in a later system update and not inside
// this call.
TweenHandle DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
    auto t = std::make_shared<Tween>();
    t->SetDelay(delay);
    t->SetUnscaled(unscaled);
    t->onComplete = std::move(fn);
    TweenSystem::Add(t);
    return TweenHandle(t);
}

// The return type is qualified because this function's own name hides the class inside the
// namespace.
engine::Sequence Sequence() {
    auto s = std::make_shared<SequenceTween>();
    TweenSystem::Add(s);
    return engine::Sequence(s);
}

// Returns how many tweens were killed. A null target matches none and gives 0, as does a missing
// system.
int Kill(const Object* target, bool complete) {
    auto* sys = TweenSystem::instance();
    return sys ? sys->Kill(target, complete) : 0;
}

// Also reaches tweens whose target was set to the game object directly.
int Kill(const Transform* target, bool complete) { return Kill(AsObject(target), complete); }

void KillAll(bool complete) {
    if (auto* sys = TweenSystem::instance()) sys->KillAll(complete);
}

bool IsTweening(const Object* target) {
    auto* sys = TweenSystem::instance();
    // A null target reads as not tweening, even while tweens without a target are running.
    return sys && target && sys->IsTweening(target);
}

bool IsTweening(const Transform* target) { return IsTweening(AsObject(target)); }

}  // namespace Tweens
}  // namespace engine
