#pragma once
// A handle to a timeline of tweens and callbacks. Build it before it starts (it starts in the first tween update
// after it is created); children added later are refused with a warning. A child's delay and loops count; its
// own pause, time mode and target death stay its own business.
//
//   auto s = Tweens::Sequence();
//   s.Append(DoScale(tr, 1.2f, 0.1f)).Append(DoScale(tr, 1.0f, 0.1f)).AppendCallback([this] { Done(); });
#include <functional>
#include <memory>

#include "engine/anim/SequenceTween.h"
#include "engine/anim/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceTween>& s) : TweenHandle(s) {}

    Sequence& Append(const TweenHandle& t);
    Sequence& Join(const TweenHandle& t);  // starts with the child added last
    Sequence& Insert(float atSeconds, const TweenHandle& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    float Duration() const;  // one loop, in seconds

private:
    std::shared_ptr<SequenceTween> seq() const;
};

}  // namespace engine
