#pragma once
// What game code holds of a tween: settings chain on it, and it reads as dead (IsActive false, every call a no-op)
// once the tween has been killed or has completed.
//
//   DoMoveY(tr, 2.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([this] { Land(); });
#include <functional>
#include <memory>

#include "engine/anim/Tween.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<Tween>& t) : t_(t) {}

    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    TweenHandle& SetUpdate(bool unscaled);           // true: runs on unscaled time, also while the time scale is 0
    TweenHandle& SetRelative(bool relative = true);  // the end value is an offset from the start value
    TweenHandle& SetTarget(Object* target);
    TweenHandle& SetTarget(Transform* target);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnStepComplete(std::function<void()> fn);  // each loop
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused (a delay counts as playing)
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    // The tween while it is alive (for sequences and the system).
    std::shared_ptr<Tween> get() const;

protected:
    std::weak_ptr<Tween> t_;
};

}  // namespace engine
