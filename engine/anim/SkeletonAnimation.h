#pragma once
// The skeletal-animation stand-in on an object (cannon, rolling marbles, creatures): an AnimationState driven by
// the game clock (scaled unless unscaled) and a Skeleton wearing a skin. It draws nothing; the game's art code
// reads the current animation, its time and the skin and draws them.
//
//   anim->state.SetAnimation(0, "shoot", false);
//   anim->state.AddAnimation(0, "idle", true, 0);
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"

namespace engine {

class SkeletonAnimation : public Component {
public:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data = nullptr);
    ~SkeletonAnimation() override;

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

    AnimationState state;
    Skeleton skeleton;
    float timeScale = 1.0f;
    bool freeze = false;  // holds the pose: no time passes, no events
    bool unscaled = false;

    // Locked controls draw grey.
    void SetGrey(bool on) { grey_ = on; }
    bool grey() const { return grey_; }

    // For the art code: "" and 0 when the track is empty.
    const std::string& currentAnimation(int track = 0) const;
    float currentTime(int track = 0) const;
    const std::string& skin() const { return skeleton.skin(); }

    // Called by the AnimSystem once a frame.
    void Advance(Ticks scaledDelta, Ticks unscaledDelta);

private:
    std::shared_ptr<const SkeletonData> data_;
    bool grey_ = false;
};

}  // namespace engine
