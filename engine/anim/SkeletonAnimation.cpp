/*
 * Ties an AnimationState and a Skeleton to one shared SkeletonData and feeds the state with frame
 * time. The constructor registers the object with AnimSystem and the destructor unregisters it.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) {
    SetSkeletonData(std::move(data));
    AnimSystem::Register(this);
}

SkeletonAnimation::~SkeletonAnimation() { AnimSystem::Unregister(this); }

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    state.SetData(data_);
    skeleton.SetData(data_);
}

const std::string& SkeletonAnimation::currentAnimation(int track) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    const TrackEntry* e = state.GetCurrent(track);
    return e ? e->animationName() : kNone;
}

float SkeletonAnimation::currentTime(int track) const {
    const TrackEntry* e = state.GetCurrent(track);
    return e ? e->time() : 0.0f;
}

void SkeletonAnimation::Advance(Ticks scaledDelta, Ticks unscaledDelta) {
    if (freeze) return;
    Ticks dt = unscaled ? unscaledDelta : scaledDelta;
    // Multiplies with the state's own timeScale: 100 ticks at 0.5 here and 0.5 there move the
    // tracks by 25. A negative scale stops time.
    if (timeScale != 1.0f) dt = std::llround(static_cast<double>(dt) * std::max(0.0f, timeScale));
    state.Update(dt);
}

}  // namespace engine
