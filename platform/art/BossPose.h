#pragma once
// Poses the parts of a boss from its SkeletonAnimation at the end of each frame: hover and breathing while idle, a
// squash with the mouth open and the muzzle flash while firing, a shake, spin and shrink while dying.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

class BossPose : public engine::Component {
public:
    struct Pose {
        float lift = 0;  // world units up
        float scaleX = 1, scaleY = 1;
        float turn = 0;  // degrees
        float shakeX = 0;
        float mouth = 0;  // 0 shut, 1 wide open
        float flash = 0;  // muzzle flash alpha
        float alpha = 1;
    };
    // The pose of an animation at a time; unknown or none is the rest pose.
    static Pose PoseAt(const std::string& animation, float time);

    engine::Handle<engine::GameObject> art, shadow, mouth, flash;

    void LateUpdate() override;
    const Pose& pose() const { return pose_; }

private:
    Pose pose_;
};
