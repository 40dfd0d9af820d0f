/*
 * Owns the running tweens and advances them once per frame. Add appends to the one current
 * instance, FrameUpdate steps the list, and killed or nested tweens are dropped only after that
 * loop. Killing merely marks a tween, so callbacks can do it in mid-frame without disturbing the
 * indexes. Nested tweens are skipped throughout, because their sequence drives them.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
TweenSystem* g_instance = nullptr;
bool g_warnedMissing = false;
}  // namespace

TweenSystem::TweenSystem() {
    g_instance = this;
    // Allows one new warning after this system is gone.
    g_warnedMissing = false;
}

TweenSystem::~TweenSystem() {
    // If a newer system has taken over, destroying this one must not unregister it.
    if (g_instance == this) g_instance = nullptr;
}

TweenSystem* TweenSystem::instance() { return g_instance; }

void TweenSystem::Add(const std::shared_ptr<Tween>& t) {
    if (g_instance) {
        g_instance->tweens_.push_back(t);
        return;
    }
    if (!g_warnedMissing) Log::Warning("Tweens: no TweenSystem installed, tweens will not run");
    g_warnedMissing = true;
}

void TweenSystem::FrameUpdate() {
    const auto& time = Time::state();
    Ticks scaled = Time::deltaTicks();
    Ticks unscaled = time.unscaledDelta;
    // By index over the tweens present now: callbacks may add tweens (they wait for the next frame) or kill any.
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        // A copy of the pointer, not a reference: a callback that adds a tween can make the vector
        // reallocate.
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->killed() || t->nested()) continue;
        t->Advance(t->unscaled() ? unscaled : scaled);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed() || t->nested(); });
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // A copy: completing a tween may start others.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        // The target is compared by raw address, which a new object may reuse after the old one is
        // removed, so tweens with a removed target are left out.
        if (t->killed() || t->nested() || !t->HasTarget(target) || t->targetGone()) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

void TweenSystem::KillAll(bool complete) {
    // Completion callbacks may add tweens; the copy keeps the loop valid and leaves those new ones
    // running.
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->nested()) t->Kill(complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::shared_ptr<Tween>& t) {
        return !t->killed() && !t->nested() && t->HasTarget(target) && !t->targetGone();
    });
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return !t->killed() && !t->nested(); }));
}

}  // namespace engine
