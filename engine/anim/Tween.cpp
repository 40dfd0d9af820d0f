/*
 * Runs one tween along a timeline of delay followed by loops. Advance adds frame time and GotoTime
 * does the work: it reads the start value once the delay is over, raises the callbacks of loops
 * passed, then writes the eased value or goes to Finish. Callbacks can kill or complete the tween
 * at nearly any step, so its state is tested again after them before going on. Subclasses replace
 * the four virtual hooks for reading, applying and rewinding values, while timing and callback
 * order stay here.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// dims is clamped before the copy below, which keeps it inside the fixed arrays. A negative
// duration becomes 0, which finishes on the first step after the delay.
Tween::Tween(int dims, Getter get, Setter set, const float* end, float duration)
    : duration_(std::max<Ticks>(0, SecondsToTicks(duration))),
      dims_(std::clamp(dims, 0, kMaxDims)),
      get_(std::move(get)),
      set_(std::move(set)) {
    std::copy(end, end + dims_, endArg_);
}

void Tween::SetDelay(float seconds) { delay_ = std::max<Ticks>(0, SecondsToTicks(seconds)); }

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    // SetNested applies the same limit, so the order of the two calls does not matter.
    if (nested_ && loops_ < 0) loops_ = 1;
    loopType_ = type;
}

void Tween::SetTarget(Object* target) {
    target_ = Handle<Object>(target);
    // Tells a tween that never had a target from one whose target was removed; the handle alone
    // reads as null in both cases.
    hasTarget_ = target != nullptr;
}

void Tween::SetTarget(Transform* target) { SetTarget(target ? static_cast<Object*>(target->gameObject()) : nullptr); }

float Tween::Elapsed(bool includeLoops) const {
    Ticks in = std::max<Ticks>(0, elapsed_ - delay_);
    // With a duration of 10 ticks, 25 reads as 5. A completed tween skips this, as 10 % 10 would
    // report 0 for a single finished loop.
    if (!includeLoops && duration_ > 0 && !completed_) in %= duration_;
    return static_cast<float>(TicksToSeconds(in));
}

int Tween::CompletedLoops() const { return static_cast<int>(loop_); }

Ticks Tween::fullLength() const { return delay_ + duration_ * (loops_ < 0 ? 1 : loops_); }

void Tween::Call(const std::function<void()>& fn) {
    // A copy, so a callback may replace itself or kill its tween while it runs.
    if (fn) {
        auto copy = fn;
        copy();
    }
}

bool Tween::CheckTarget() {
    if (!targetGone()) return true;
    KillSilently();
    return false;
}

void Tween::Advance(Ticks dt) {
    if (killed_ || !CheckTarget() || paused_) return;
    // A tween that has not started still goes on, so without a delay it starts and writes its
    // first value even while time stands still.
    if (dt == 0 && started_) return;  // frozen: nothing to write
    GotoTime(elapsed_ + dt);
}

void Tween::GotoTime(Ticks t) {
    if (killed_ || completed_ || !CheckTarget()) return;
    elapsed_ = t;
    if (t < delay_) return;
    if (!started_) {
        started_ = true;
        ReadStart();
        Call(onStart);
        if (killed_ || completed_) return;
    }
    Ticks in = t - delay_;
    // A zero duration finishes at once even when looping forever, which also keeps the divisions
    // below from dividing by zero.
    if (duration_ <= 0 || (loops_ >= 0 && in >= duration_ * loops_)) {
        Finish();
        return;
    }
    std::int64_t loop = in / duration_;
    // A long frame may pass several loops: at tick 25 with loops of 10, onStepComplete is raised
    // twice before the value at position 5 is written.
    while (loop_ < loop) {
        ++loop_;
        Call(onStepComplete);
        if (killed_ || completed_) return;
    }
    ApplyAt(loop, in % duration_);
    if (!killed_) Call(onUpdate);
}

void Tween::Finish() {
    // Set before any callback, so a Kill(true) from inside one cannot enter Finish again.
    completed_ = true;
    std::int64_t loopsDone = loops_ < 0 ? 1 : loops_;
    elapsed_ = delay_ + duration_ * loopsDone;
    ApplyEnd(loopsDone);
    if (killed_) return;
    Call(onUpdate);
    while (loop_ < loopsDone && !killed_) {
        ++loop_;
        Call(onStepComplete);
    }
    if (killed_) return;
    Call(onComplete);
    // A nested tween stays alive so that its sequence can rewind and replay it. If onComplete
    // killed the tween, onKill has been raised already and must not be raised twice.
    if (!nested_ && !killed_) {
        killed_ = true;
        Call(onKill);
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !completed_) {
        if (!CheckTarget()) return;
        // The end value may depend on the start value, so a tween completed during its delay has
        // to read its start first.
        if (!started_) {
            started_ = true;
            ReadStart();
            Call(onStart);
            if (killed_ || completed_) return;
        }
        Finish();
        // A top-level tween was killed inside Finish; only a nested one goes on to the lines
        // below.
        if (killed_) return;
    }
    killed_ = true;
    Call(onKill);
}

// started_ is kept, so a replay uses the recorded start value and does not raise onStart again.
void Tween::Rewind() {
    if (killed_) return;
    RewindValues();
    elapsed_ = 0;
    loop_ = 0;
    completed_ = false;
}

void Tween::Write(const float* v) {
    // Tested again here because a callback earlier in the same step may have removed the target.
    if (!CheckTarget() || !set_) return;
    if (!roundToInt_) {
        set_(v);
        return;
    }
    float r[kMaxDims];
    for (int i = 0; i < dims_; ++i) r[i] = std::round(v[i]);
    set_(r);
}

void Tween::ReadStart() {
    if (dims_ == 0) return;
    if (get_) get_(from_);
    for (int i = 0; i < dims_; ++i) {
        end_[i] = relative_ ? from_[i] + endArg_[i] : endArg_[i];
        // From 350 to 10 the short way gives a change of 20, so the value runs up to 370 while
        // end_ stays 10 for the final write.
        change_[i] = shortestAngles_ ? Mathf::DeltaAngle(from_[i], end_[i]) : end_[i] - from_[i];
    }
}

void Tween::ApplyAt(std::int64_t loop, Ticks pos) {
    if (dims_ == 0) return;
    float p = static_cast<float>(static_cast<double>(pos) / static_cast<double>(duration_));
    bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    float e = Evaluate(ease_, backwards ? 1 - p : p);
    float steps = loopType_ == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    float v[kMaxDims];
    // Incremental adds one full change per finished loop: from 0 with change 10, halfway through
    // the third loop (loop = 2, e = 0.5) gives 20 + 5 = 25.
    for (int i = 0; i < dims_; ++i) v[i] = from_[i] + change_[i] * steps + change_[i] * e;
    Write(v);
}

void Tween::ApplyEnd(std::int64_t loopsDone) {
    if (dims_ == 0) return;
    float v[kMaxDims];
    // End values are copied where possible instead of computed, so no rounding error remains. Yoyo
    // ends back at the start after an even number of loops; Incremental with change 10 and 3 loops
    // ends 30 past the start.
    for (int i = 0; i < dims_; ++i) {
        switch (loopType_) {
            case LoopType::Restart:
                v[i] = end_[i];
                break;
            case LoopType::Yoyo:
                v[i] = loopsDone % 2 == 1 ? end_[i] : from_[i];
                break;
            case LoopType::Incremental:
                v[i] = loopsDone == 1 ? end_[i] : from_[i] + change_[i] * static_cast<float>(loopsDone);
                break;
        }
    }
    Write(v);
}

void Tween::RewindValues() {
    // Before the start is read, from_ holds only zeros, which must not reach the setter.
    if (dims_ > 0 && started_) Write(from_);
}

}  // namespace engine
