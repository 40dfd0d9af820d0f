#pragma once
// Poses the key chest's parts from the SkeletonAnimation on the same widget, at the end of each frame: the closed
// chest rests ("jingzhi"), shakes and glints while it can be opened ("kekai"), throws its lid open in a burst of
// light ("baoxiangkai") and then glows open ("baoxiangxunhuan"). The parts are children of the widget named
// "glow", "base", "lid" and "glint1".."glint3", each stretched over it; any may be missing.
#include <array>
#include <string>

#include "engine/core/Component.h"

class ChestPose : public engine::Component {
public:
    struct Pose {
        float scaleX = 1, scaleY = 1;  // the whole chest, about its bottom
        float wobble = 0;              // degrees, the whole chest
        float lidLift = 0;             // fraction of the chest's height
        float lidTurn = 0;             // degrees, tipping back
        float glow = 0, glowScale = 1, glowTurn = 0;
        std::array<float, 3> glint{};  // alpha of each glint (its scale follows)
    };
    // The pose of an animation at a time; unknown or no animation is the rest pose.
    static Pose PoseAt(const std::string& animation, float time);

    void LateUpdate() override;
    const Pose& pose() const { return pose_; }

private:
    Pose pose_;
};
