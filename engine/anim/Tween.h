#pragma once
// One tween: a value driven from its start to its end over a duration, with delay, easing and loops. The start
// value is read when the tween starts (after its delay). Created by the factories in Tweens.h, advanced by the
// TweenSystem, held by game code through a TweenHandle. A tween whose target has been removed dies without
// touching its value or calling any callback again.
#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
public:
    // A value is up to four floats; the factories adapt typed getters and setters to these.
    static constexpr int kMaxDims = 4;
    using Getter = std::function<void(float* out)>;
    using Setter = std::function<void(const float* in)>;

    // A timeline without a value of its own (sequences, callbacks).
    Tween() = default;
    Tween(int dims, Getter get, Setter set, const float* end, float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetEase(Ease e) { ease_ = e; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);  // loops < 0: forever
    void SetUnscaled(bool on) { unscaled_ = on; }
    void SetRelative(bool on) { relative_ = on; }
    void SetTarget(Object* target);
    void SetTarget(Transform* target);
    void SetRoundToInt(bool on) { roundToInt_ = on; }
    // Euler angles turn the short way round; the end value is still written exactly as given.
    void SetShortestAngles(bool on) { shortestAngles_ = on; }

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Complete: jump to the end value first and raise onComplete.
    void Kill(bool complete = false);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool killed() const { return killed_; }
    bool paused() const { return paused_; }
    bool started() const { return started_; }
    bool unscaled() const { return unscaled_; }
    bool nested() const { return nested_; }
    bool infinite() const { return loops_ < 0; }
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    bool HasTarget(const Object* target) const { return hasTarget_ && target_.rawUnchecked() == target; }
    bool targetGone() const { return hasTarget_ && !target_.get(); }
    // Delay plus every loop; a tween looping forever counts one loop (how sequences place it).
    Ticks fullLength() const;

    // Engine side: the system advances top-level tweens, a sequence moves its children to a time on its timeline.
    void Advance(Ticks dt);
    void GotoTime(Ticks t);
    void Rewind();
    void SetNested() {
        nested_ = true;
        if (loops_ < 0) loops_ = 1;
    }
    // Kill without any callback or value change (target removed).
    void KillSilently() { killed_ = true; }

protected:
    virtual void ReadStart();
    virtual void ApplyAt(std::int64_t loop, Ticks pos);
    virtual void ApplyEnd(std::int64_t loopsDone);
    virtual void RewindValues();
    void SetDuration(Ticks d) { duration_ = d; }
    Ticks duration() const { return duration_; }
    LoopType loopType() const { return loopType_; }

private:
    void Finish();
    void Write(const float* v);
    bool CheckTarget();
    static void Call(const std::function<void()>& fn);

    Ease ease_ = Ease::OutQuad;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;
    Ticks delay_ = 0;
    Ticks duration_ = 0;
    Ticks elapsed_ = 0;  // delay included
    std::int64_t loop_ = 0;
    bool unscaled_ = false;
    bool relative_ = false;
    bool roundToInt_ = false;
    bool shortestAngles_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool nested_ = false;
    bool hasTarget_ = false;
    Handle<Object> target_;

    int dims_ = 0;
    Getter get_;
    Setter set_;
    float endArg_[kMaxDims] = {};  // as given (an offset when relative)
    float from_[kMaxDims] = {};
    float end_[kMaxDims] = {};
    float change_[kMaxDims] = {};
};

}  // namespace engine
