#pragma once
// Poses the piggy bank opening from the SkeletonAnimation on the same widget: the skin picks the bank's picture
// (skin n is the bank bought to reach level n: "1" the first, "0" shows the first too), and "buy" shakes the bank,
// swells it, bursts it in a flash and throws its coins out. The parts are children named "glow", "body" and
// "coin1".."coin6", each stretched over the widget; any may be missing. Without an animation the bank rests.
#include <array>
#include <string>

#include "engine/core/Component.h"

class PigPose : public engine::Component {
public:
    static constexpr int kCoins = 6;
    struct Coin {
        float x = 0, y = 0;  // fractions of the widget's size from its centre
        float alpha = 0, turn = 0;
    };
    struct Pose {
        float scaleX = 1, scaleY = 1, wobble = 0, bodyAlpha = 1;
        float glow = 0, glowScale = 1;
        std::array<Coin, kCoins> coins{};
    };
    static Pose PoseAt(const std::string& animation, float time);
    // The bank picture a skin shows.
    static std::string SpriteOf(const std::string& skin);

    void LateUpdate() override;
    const Pose& pose() const { return pose_; }

private:
    Pose pose_;
    std::string skin_;
};
