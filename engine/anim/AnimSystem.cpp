/*
 * Holds two static lists of raw component pointers, filled by the components' constructors and
 * cleared by their destructors, and walks both each frame with the scaled and unscaled time steps.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"

namespace engine {

namespace {

// Removal blanks the slot, so a component destroyed by a callback mid-pass is simply skipped.
template <class T>
struct Registry {
    std::vector<T*> items;
    void Add(T* t) { items.push_back(t); }
    void Remove(T* t) {
        auto it = std::find(items.begin(), items.end(), t);
        if (it != items.end()) *it = nullptr;
    }
    template <class Fn>
    void ForEach(Fn fn) {
        // The count is fixed before the loop, so a component created by a callback waits for the
        // next frame; indexing also survives the vector reallocating.
        for (std::size_t i = 0, n = items.size(); i < n; ++i)
            if (T* t = items[i]; t && t->isActiveAndEnabled() && !t->destroyPending()) fn(t);
        std::erase(items, nullptr);
    }
};

Registry<Animation>& Clips() {
    // Built on first use, so components can register before any AnimSystem exists.
    static Registry<Animation> r;
    return r;
}

Registry<SkeletonAnimation>& Skeletons() {
    static Registry<SkeletonAnimation> r;
    return r;
}

}  // namespace

void AnimSystem::Register(Animation* a) { Clips().Add(a); }
void AnimSystem::Unregister(Animation* a) { Clips().Remove(a); }
void AnimSystem::Register(SkeletonAnimation* s) { Skeletons().Add(s); }
void AnimSystem::Unregister(SkeletonAnimation* s) { Skeletons().Remove(s); }

void AnimSystem::FrameUpdate() {
    Ticks scaled = Time::deltaTicks();
    Ticks unscaled = Time::state().unscaledDelta;
    Clips().ForEach([&](Animation* a) { a->Advance(scaled, unscaled); });
    Skeletons().ForEach([&](SkeletonAnimation* s) { s->Advance(scaled, unscaled); });
}

}  // namespace engine
