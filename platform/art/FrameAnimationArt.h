#pragma once
// Draws a skeletal-animation stand-in as frame pictures: each frame it shows, on the object's sprite renderer, the
// frame of the playing animation's clip that matches the animation's time. Animations without a clip leave the
// sprite alone.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class FrameAnimationArt : public engine::Component {
public:
    void SetClip(std::string animation, std::vector<engine::SpritePtr> frames);
    // The frame index shown at time seconds into an animation of the given length with count frames.
    static int FrameAt(float time, float duration, int count);

    void LateUpdate() override;

private:
    std::vector<std::pair<std::string, std::vector<engine::SpritePtr>>> clips_;
};
