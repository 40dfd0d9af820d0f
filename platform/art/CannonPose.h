#pragma once
// Poses the parts of a cannon skin from its SkeletonAnimation at the end of each frame: the animation playing and
// its time decide the barrel's recoil, the body's breathing, spin and squash, the muzzle flash and the dizzy stars.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

class CannonPose : public engine::Component {
public:
    static constexpr float kMuzzleX = 1.45f;  // where the flash is drawn, world units ahead of the centre

    struct Pose {
        float barrelX = 0;  // recoil along the barrel, world units (negative: back)
        float bodyScaleX = 1, bodyScaleY = 1;
        float bodyTurn = 0;  // degrees
        float wobble = 0;    // degrees, the whole skin
        float flash = 0;     // muzzle flash alpha
        float flashScale = 1;
        float stars = 0;      // dizzy stars alpha
        float starsTurn = 0;  // degrees
    };
    // The pose of an animation at a time; unknown or no animation is the rest pose.
    static Pose PoseAt(const std::string& animation, float time);

    engine::Handle<engine::GameObject> shadow, barrel, body, deco, flash, stars;
    engine::Vec3 shadowOffset{0.06f, -0.1f, 0};

    void LateUpdate() override;
    const Pose& pose() const { return pose_; }

private:
    Pose pose_;
};
