/*
 * Plays animations on numbered tracks in integer ticks and reports what happens to listeners.
 * Update recycles entries retired in earlier frames, then moves each track; UpdateTrack works out
 * the span of track time covered, and RunTimeline turns that span into events and completions. All
 * notices go through Raise, which queues them and delivers one at a time. Listeners may replace or
 * clear entries in mid-update, so the code checks IsCurrent after raising, and ended entries wait
 * in retired_ so that raw pointers to them stay usable for the rest of the frame.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Rounds to the nearest tick. A negative scale counts as 0, so track time can stop but not run
// backwards.
Ticks Scale(Ticks dt, float scale) {
    if (scale == 1.0f) return dt;
    return std::llround(static_cast<double>(dt) * std::max(0.0f, scale));
}
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    for (auto& t : tracks_) {
        if (t.current) Retire(std::move(t.current));
        for (auto& q : t.queue) Retire(std::move(q));
    }
    tracks_.clear();
    data_ = std::move(data);
}

const SkeletonData::AnimationInfo* AnimationState::Find(std::string_view name, const char* what) const {
    const SkeletonData::AnimationInfo* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a)
        Log::Warning(std::string(what) + ": skeleton '" + (data_ ? data_->name : std::string("(none)")) +
                     "' has no animation '" + std::string(name) + "'");
    return a;
}

AnimationState::Track* AnimationState::TrackAt(int track, const char* what) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warning(std::string(what) + ": track " + std::to_string(track) + " out of range");
        return nullptr;
    }
    while (static_cast<int>(tracks_.size()) <= track) tracks_.emplace_back();
    return &tracks_[static_cast<std::size_t>(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

// Comparing addresses is enough within a frame: Recycle frees only entries of earlier frames, so a
// replacement cannot take the address of an entry that has just ended.
bool AnimationState::IsCurrent(int track, const TrackEntry* e) const { return GetCurrent(track) == e; }

// Sets three fields only; a pooled entry relies on the Reset in Recycle for the others.
std::unique_ptr<TrackEntry> AnimationState::NewEntry(int track, const SkeletonData::AnimationInfo* anim, bool loop) {
    std::unique_ptr<TrackEntry> e;
    if (free_.empty()) {
        e = std::make_unique<TrackEntry>();
    } else {
        e = std::move(free_.back());
        free_.pop_back();
    }
    e->anim_ = anim;
    e->track_ = track;
    e->loop = loop;
    return e;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> e) {
    e->retiredFrame_ = Time::frameCount();
    retired_.push_back(std::move(e));
}

void AnimationState::Recycle() {
    // Entries that ended in an earlier frame; those of this frame may still be held by the code that ended them.
    auto frame = Time::frameCount();
    // The partition gathers this frame's entries at the front and the rest behind keep. In frame
    // 12, an entry retired in 12 stays and one from 11 goes back to the pool.
    auto keep = std::stable_partition(retired_.begin(), retired_.end(),
                                      [frame](const auto& e) { return e->retiredFrame_ >= frame; });
    for (auto it = keep; it != retired_.end(); ++it) {
        (*it)->Reset();
        free_.push_back(std::move(*it));
    }
    retired_.erase(keep, retired_.end());
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const auto* anim = Find(name, "SetAnimation");
    if (!anim) return nullptr;
    Track* t = TrackAt(track, "SetAnimation");
    if (!t) return nullptr;
    for (auto& q : t->queue) Retire(std::move(q));
    t->queue.clear();
    // The new entry is in place before End is raised, so an End listener calling GetCurrent
    // already sees it.
    auto old = std::move(t->current);
    t->current = NewEntry(track, anim, loop);
    TrackEntry* entry = t->current.get();
    if (old) {
        TrackEntry* o = old.get();
        Retire(std::move(old));
        Raise(Kind::End, o);
    }
    // An End listener may have replaced the new entry already; then it gets no Start, though its
    // pointer is still returned.
    if (IsCurrent(track, entry)) Raise(Kind::Start, entry);
    return entry;
}

// Track time at which the entry next completes. With a duration of 100, a looping entry at 250
// gives 100 * (1 + 2) = 300, and a single play at 40 gives 100. A finished or zero-length entry
// gives its present time, meaning now.
Ticks AnimationState::TrackComplete(const TrackEntry& e) {
    Ticks d = e.durationTicks();
    if (d > 0) {
        if (e.loop) return d * (1 + e.trackTicks_ / d);
        if (e.trackTicks_ < d) return d;
    }
    return e.trackTicks_;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const auto* anim = Find(name, "AddAnimation");
    if (!anim) return nullptr;
    Track* t = TrackAt(track, "AddAnimation");
    if (!t) return nullptr;
    TrackEntry* last = !t->queue.empty() ? t->queue.back().get() : t->current.get();
    if (!last) {
        TrackEntry* e = SetAnimation(track, name, loop);
        // SetAnimation has raised or queued Start by now, so this delay holds back the track time,
        // not the Start event.
        if (e) e->delayTicks_ = std::max<Ticks>(0, SecondsToTicks(delay));
        return e;
    }
    auto e = NewEntry(track, anim, loop);
    // For a queued entry delayTicks_ is a point on the previous entry's track time, not a
    // countdown. If that entry completes at 100 and delay is worth -20 ticks, the handover is at
    // 80.
    e->delayTicks_ =
        delay <= 0 ? std::max<Ticks>(0, TrackComplete(*last) + SecondsToTicks(delay)) : SecondsToTicks(delay);
    t->queue.push_back(std::move(e));
    return t->queue.back().get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    // Queued entries never started, so they go without an End.
    for (auto& q : t.queue) Retire(std::move(q));
    t.queue.clear();
    if (!t.current) return;
    TrackEntry* o = t.current.get();
    // Moving current out first lets End listeners find the track empty or start something new on
    // it.
    Retire(std::move(t.current));
    Raise(Kind::End, o);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::Update(Ticks dt) {
    Recycle();
    Ticks scaled = Scale(dt, timeScale);
    // The count is taken beforehand, so tracks added by listeners first move in the next update.
    for (int i = 0, n = static_cast<int>(tracks_.size()); i < n; ++i) UpdateTrack(i, scaled);
}

// The limit of 64 passes bounds one update when listeners keep queuing entries that hand over at
// once; time left after the last pass is dropped.
void AnimationState::UpdateTrack(int track, Ticks dt) {
    // Each pass plays one entry; a pass that reaches the next queued entry's start hands the rest of dt to it.
    for (int pass = 0; pass < 64; ++pass) {
        TrackEntry* e = GetCurrent(track);
        if (!e) return;
        // For the current entry delayTicks_ is a countdown. It uses up dt before any track time
        // passes, and what remains of dt plays in the same pass.
        if (e->delayTicks_ > 0) {
            Ticks wait = std::min(dt, e->delayTicks_);
            e->delayTicks_ -= wait;
            dt -= wait;
            if (e->delayTicks_ > 0) return;
        }
        Track& t = tracks_[static_cast<std::size_t>(track)];
        Ticks from = e->trackTicks_;
        Ticks to = from + Scale(dt, e->timeScale);
        TrackEntry* next = t.queue.empty() ? nullptr : t.queue.front().get();
        bool handOver = next && to >= next->delayTicks_;
        // Going from 80 to 130 with the next entry due at 100 stops at 100 and leaves 30. If it
        // was due at 50, already passed when it was queued, the clamp stops at 80 and hands over
        // at once.
        Ticks stop = handOver ? std::clamp(next->delayTicks_, from, to) : to;
        e->trackTicks_ = stop;
        bool first = !e->applied_;
        e->applied_ = true;
        if (!RunTimeline(track, e, from, stop, first) || !handOver) return;

        // Looked up again because listeners have run since t was taken and may have changed the
        // queue.
        Track& now = tracks_[static_cast<std::size_t>(track)];
        if (now.queue.empty() || now.queue.front().get() != next) return;
        Ticks rest = to - stop;
        // The rest is in the old entry's scaled time; dividing by its timeScale turns it back into
        // track input for the next one. A rest of 30 at scale 2 is 15.
        dt = e->timeScale > 0 ? std::llround(static_cast<double>(rest) / e->timeScale) : 0;
        auto old = std::move(now.current);
        now.current = std::move(now.queue.front());
        now.queue.pop_front();
        // Once current, the entry would have this value read as a countdown, so it is cleared.
        next->delayTicks_ = 0;
        Retire(std::move(old));
        Raise(Kind::End, e);
        if (!IsCurrent(track, next)) return;
        Raise(Kind::Start, next);
        if (!IsCurrent(track, next)) return;
    }
}

// A call made from inside a listener only queues and returns; the outermost call delivers until
// nothing is pending. Entries must therefore outlive their removal from a track, which Retire
// provides.
void AnimationState::Raise(Kind kind, TrackEntry* e, const SkeletonEvent* ev) {
    pending_.push_back({kind, e, ev});
    if (draining_) return;
    draining_ = true;
    while (!pending_.empty()) {
        // Copied before the pop, since listeners may push more onto the queue while this one is
        // delivered.
        Pending p = pending_.front();
        pending_.pop_front();
        switch (p.kind) {
            case Kind::Start:
                p.entry->Start.Invoke(p.entry);
                Start.Invoke(p.entry);
                break;
            case Kind::End:
                p.entry->End.Invoke(p.entry);
                End.Invoke(p.entry);
                break;
            case Kind::Complete:
                p.entry->Complete.Invoke(p.entry);
                Complete.Invoke(p.entry);
                break;
            case Kind::Event:
                p.entry->Event.Invoke(p.entry, *p.ev);
                Event.Invoke(p.entry, *p.ev);
                break;
        }
    }
    draining_ = false;
}

bool AnimationState::RunTimeline(int track, TrackEntry* e, Ticks from, Ticks to, bool first) {
    // Events fire when the track time passes them (those at 0 on the first update); with a long frame every
    // loop passed fires its events and its completion, in time order. Stops once a callback replaced the entry.
    const auto& events = e->anim_->events;
    auto event = [&](const SkeletonEvent& ev) {
        Raise(Kind::Event, e, &ev);
        return IsCurrent(track, e);
    };
    auto complete = [&] {
        Raise(Kind::Complete, e);
        return IsCurrent(track, e);
    };
    // The span excludes from and includes to, so an event on the border of two updates fires once:
    // at tick 10 it belongs to 0..10, not to 10..20. Only the first update includes from.
    auto passes = [&](Ticks at) { return (at > from || (first && at == from)) && at <= to; };
    Ticks d = e->durationTicks();
    // Without a length there are no loops to count: events fire on the first update only, while a
    // looping entry completes on every update.
    if (d <= 0) {
        if (first)
            for (const auto& ev : events)
                if (!event(ev)) return false;
        return first || e->loop ? complete() : true;
    }
    // With a duration of 100, going from 90 to 210 visits loops 0 to 2 and completes at 100 and
    // 200. An event at the very end of a loop fires before that completion, one at time 0 of the
    // next loop after it.
    std::int64_t lastLoop = e->loop ? to / d : 0;
    for (std::int64_t loop = e->loop ? from / d : 0; loop <= lastLoop; ++loop) {
        Ticks base = loop * d;
        for (const auto& ev : events)
            if (passes(base + SecondsToTicks(ev.time)) && !event(ev)) return false;
        Ticks end = base + d;
        if (end > from && end <= to && !complete()) return false;
    }
    return true;
}

}  // namespace engine
