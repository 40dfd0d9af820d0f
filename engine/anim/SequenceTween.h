#pragma once
// The timeline behind a Sequence: child tweens and callbacks placed at times. Children are driven to their place
// on the timeline (so a frame that jumps over a child still completes it) in order of their start times.
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

class SequenceTween : public Tween {
public:
    // False (with a warning) when the sequence has started or the child cannot be nested.
    bool Insert(Ticks at, const std::shared_ptr<Tween>& child);
    bool Append(const std::shared_ptr<Tween>& child);
    bool Join(const std::shared_ptr<Tween>& child);
    bool AppendInterval(float seconds);
    bool InsertCallback(Ticks at, std::function<void()> fn);
    Ticks length() const { return duration(); }

protected:
    void ReadStart() override;
    void ApplyAt(std::int64_t loop, Ticks pos) override;
    void ApplyEnd(std::int64_t loopsDone) override;
    void RewindValues() override;

private:
    struct Child {
        Ticks start;
        Ticks length;
        std::shared_ptr<Tween> tween;
    };
    bool Editable(const char* what) const;
    void FinishChildren();

    std::vector<Child> children_;
    Ticks lastStart_ = 0;
    std::int64_t playedLoop_ = 0;
};

}  // namespace engine
