#pragma once
// Poses the piggy bank opening from the SkeletonAnimation on the same widget: the skin picks the bank's picture
// (skin n is the bank bought to reach level n: "1" the first, "0" shows the first too), and "buy" shakes the bank,
// swells it, bursts it in a flash and throws its coins out; "1xing", "2xing" and "3xing" (a win's piggy gain) drop
// that many coins into the bank's slot, the bank bobbing as each lands, and "stand" keeps it breathing. The parts are
// children named "glow", "body" and "coin1".."coin6", each stretched over the widget; any may be missing. Without an
// animation the bank rests.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
struct SkeletonData;
}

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
    // The piggy bank's skeleton: skins "0".."4", the opening "buy", the gains "1xing".."3xing" and "stand".
    static std::shared_ptr<const engine::SkeletonData> Skeleton();
    static constexpr const char* kBuy = "buy";
    static constexpr const char* kStand = "stand";
    // "1xing" .. "3xing" for 1 to 3 stars (clamped).
    static std::string GainAnimation(int stars);
    // The bank picture a skin shows.
    static std::string SpriteOf(const std::string& skin);

    void LateUpdate() override;
    const Pose& pose() const { return pose_; }

private:
    static Pose GainPoseAt(int coins, float time);
    Pose pose_;
    std::string skin_;
};
