/*
 * Places child tweens on one timeline and drives them by position. While it is being built, Insert
 * does the placing for Append, Join and callbacks and stretches the duration; ReadStart then sorts
 * the children, and ApplyAt sends each one to its local time, finishing and rewinding them all
 * when the loop changes.
 */
#include "engine/anim/SequenceTween.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool SequenceTween::Editable(const char* what) const {
    if (!started() && !killed()) return true;
    Log::Warning(std::string("Sequence: ") + what + " ignored, the sequence has already started or been killed");
    return false;
}

bool SequenceTween::Insert(Ticks at, const std::shared_ptr<Tween>& child) {
    if (!Editable("Insert")) return false;
    if (!child || child.get() == this || child->killed() || child->started() || child->nested()) {
        Log::Warning("Sequence: a tween that is dead, running or already in a sequence cannot be added");
        return false;
    }
    if (child->infinite()) Log::Warning("Sequence: a tween looping forever plays one loop inside a sequence");
    child->SetNested();
    at = std::max<Ticks>(0, at);
    children_.push_back({at, child->fullLength(), child});
    lastStart_ = at;
    // With a duration of 100, a child of 50 inserted at 80 extends it to 130, and a Join after it
    // starts at 80 too.
    SetDuration(std::max(duration(), at + children_.back().length));
    return true;
}

bool SequenceTween::Append(const std::shared_ptr<Tween>& child) { return Insert(duration(), child); }

bool SequenceTween::Join(const std::shared_ptr<Tween>& child) { return Insert(lastStart_, child); }

bool SequenceTween::AppendInterval(float seconds) {
    if (!Editable("AppendInterval")) return false;
    SetDuration(duration() + std::max<Ticks>(0, SecondsToTicks(seconds)));
    return true;
}

bool SequenceTween::InsertCallback(Ticks at, std::function<void()> fn) {
    auto cb = std::make_shared<Tween>();
    cb->onComplete = std::move(fn);
    return Insert(at, cb);
}

void SequenceTween::ReadStart() {
    // Stable, so children with equal starts run in the order they were added.
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Child& a, const Child& b) { return a.start < b.start; });
    playedLoop_ = 0;
    if (loopType() != LoopType::Restart) Log::Warning("Sequence: only restart loops are supported, restarting");
}

void SequenceTween::FinishChildren() {
    for (auto& c : children_) c.tween->GotoTime(c.length);
}

void SequenceTween::ApplyAt(std::int64_t loop, Ticks pos) {
    if (loop != playedLoop_) {
        // Close the loop that was left, then set everything back for the new one.
        FinishChildren();
        RewindValues();
        // Set after RewindValues, which puts playedLoop_ back to 0.
        playedLoop_ = loop;
    }
    for (auto& c : children_) {
        // A child's callback may kill this sequence; the children after it are then left alone.
        if (killed()) return;
        if (pos >= c.start) c.tween->GotoTime(std::min(pos - c.start, c.length));
    }
}

void SequenceTween::ApplyEnd(std::int64_t) { FinishChildren(); }

void SequenceTween::RewindValues() {
    playedLoop_ = 0;
    // Backwards, so when several children drive the same value, the earliest one restores its
    // start value last.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) it->tween->Rewind();
}

}  // namespace engine
