#pragma once
// The tracks of a skeleton: each plays one animation at a time, once or looping, with more queued behind it.
// Completion (once per loop), named events, starts and ends are raised during Update, in the frame they happen,
// entry listeners first, then the state's. Callbacks may set, queue or clear animations; the events that causes
// are raised after every listener has heard the current one, so listeners see events in the order they happened.
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace engine {

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Drops every track without raising events.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    // Replaces the track's animation (its queue too). An unknown name warns, changes nothing and returns null.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry. delay > 0: seconds after that entry starts; delay <= 0: that much
    // before (negative) the end of its current loop. On an empty track it plays after delay seconds.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    float timeScale = 1.0f;

    void Update(Ticks dt);

    engine::Event<TrackEntry*> Start, End, Complete;
    engine::Event<TrackEntry*, const SkeletonEvent&> Event;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    const SkeletonData::AnimationInfo* Find(std::string_view name, const char* what) const;
    Track* TrackAt(int track, const char* what);
    std::unique_ptr<TrackEntry> NewEntry(int track, const SkeletonData::AnimationInfo* anim, bool loop);
    void Retire(std::unique_ptr<TrackEntry> e);
    void Recycle();
    bool IsCurrent(int track, const TrackEntry* e) const;
    void UpdateTrack(int track, Ticks dt);
    bool RunTimeline(int track, TrackEntry* e, Ticks from, Ticks to, bool first);
    enum class Kind { Start, End, Complete, Event };
    void Raise(Kind kind, TrackEntry* e, const SkeletonEvent* ev = nullptr);
    static Ticks TrackComplete(const TrackEntry& e);

    std::shared_ptr<const SkeletonData> data_;
    std::deque<Track> tracks_;  // a deque: callbacks may add tracks while one is being updated
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    std::vector<std::unique_ptr<TrackEntry>> free_;
    struct Pending {
        Kind kind;
        TrackEntry* entry;
        const SkeletonEvent* ev;
    };
    std::deque<Pending> pending_;
    bool draining_ = false;
};

}  // namespace engine
