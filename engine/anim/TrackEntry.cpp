/*
 * Reads one animation's tick count as times in seconds, and an entry without an animation as one
 * of zero length. Reset also drops the listeners, so a reused entry does not call those of its
 * last use.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>

namespace engine {

const std::string& TrackEntry::animationName() const {
    static const std::string kNone;
    return anim_ ? anim_->name : kNone;
}

float TrackEntry::duration() const { return anim_ ? anim_->duration : 0.0f; }

Ticks TrackEntry::durationTicks() const { return anim_ ? SecondsToTicks(anim_->duration) : 0; }

float TrackEntry::time() const {
    Ticks d = durationTicks();
    if (d <= 0) return 0;
    // For a length of 100 ticks, a track time of 250 loops to 50 or holds at 100.
    Ticks t = loop ? trackTicks_ % d : std::min(trackTicks_, d);
    return static_cast<float>(TicksToSeconds(t));
}

// Without applied_, an entry of zero length would count as complete before its first update.
bool TrackEntry::IsComplete() const { return trackTicks_ >= durationTicks() && applied_; }

void TrackEntry::Reset() {
    anim_ = nullptr;
    track_ = 0;
    trackTicks_ = 0;
    delayTicks_ = 0;
    applied_ = false;
    loop = false;
    timeScale = 1.0f;
    Start.Clear();
    End.Clear();
    Complete.Clear();
    Event.Clear();
}

}  // namespace engine
