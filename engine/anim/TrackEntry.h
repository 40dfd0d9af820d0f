#pragma once
// One animation playing (or queued) on a track of an AnimationState. Valid from its creation to the end of the
// frame in which it ends; do not keep it longer.
#include <cstdint>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace engine {

class TrackEntry {
public:
    const std::string& animationName() const;
    float duration() const;
    int trackIndex() const { return track_; }
    // Animation time: within the current loop when looping, held at the end once a single play is over.
    float time() const;
    // Time since the entry started (all loops).
    float trackTime() const { return static_cast<float>(TicksToSeconds(trackTicks_)); }
    // Queued: when the previous entry's track time reaches this, this one starts. Current: time left to wait.
    float delay() const { return static_cast<float>(TicksToSeconds(delayTicks_)); }
    // At least one loop (or the single play) has finished.
    bool IsComplete() const;

    bool loop = false;
    float timeScale = 1.0f;

    // Raised for this entry; the state raises the same events for every entry after these.
    engine::Event<TrackEntry*> Start, End, Complete;
    engine::Event<TrackEntry*, const SkeletonEvent&> Event;

private:
    friend class AnimationState;
    void Reset();
    Ticks durationTicks() const;

    const SkeletonData::AnimationInfo* anim_ = nullptr;
    int track_ = 0;
    Ticks trackTicks_ = 0;
    Ticks delayTicks_ = 0;
    bool applied_ = false;  // updated once: events at time 0 have fired
    std::int64_t retiredFrame_ = 0;
};

}  // namespace engine
