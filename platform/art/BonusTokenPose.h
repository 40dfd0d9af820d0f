#pragma once
// Poses the bonus token from the SkeletonAnimation on the same object: the skin (one per marble colour,
// BonusTokenPictures::kSkins) picks the ring and glow pictures, and the looping "idle" turns the ring slowly, breathes
// the glow and bobs the icon. The parts are the children "ring" and "glow" and the token's own sprite; any may be
// missing. Without an animation the token rests, its ring as it was.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
struct SkeletonData;
}

class BonusTokenPose : public engine::Component {
public:
    static constexpr const char* kIdle = "idle";
    static constexpr float kIdleSeconds = 1.6f;

    struct Pose {
        float ringTurn = 0;  // degrees
        float glowScale = 1.35f, glowAlpha = 0.45f;
        float iconScale = 1;
    };
    static Pose PoseAt(const std::string& animation, float time);
    // Skins "blue" … "violet" and the looping "idle".
    static std::shared_ptr<const engine::SkeletonData> Skeleton();

    void LateUpdate() override;

private:
    std::string skin_;
};
