/*
 * Shows hand-supplied sprite frames in step with a skeleton animation: the skeleton component
 * supplies the name and time, and the matching clip's frame goes to the sprite renderer.
 */
#include "platform/art/FrameAnimationArt.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

// Replaces a clip of the same name, so each name is held once.
void FrameAnimationArt::SetClip(std::string animation, std::vector<engine::SpritePtr> frames) {
    for (auto& clip : clips_)
        if (clip.first == animation) {
            clip.second = std::move(frames);
            return;
        }
    clips_.emplace_back(std::move(animation), std::move(frames));
}

int FrameAnimationArt::FrameAt(float time, float duration, int count) {
    if (count <= 0) return 0;
    if (duration <= 0) return 0;
    // With 4 frames over 1 s, time 0.5 gives frame 2; time 1 gives 4, clamped to the last frame,
    // 3.
    const int frame = static_cast<int>(std::floor(time / duration * static_cast<float>(count)));
    return std::clamp(frame, 0, count - 1);
}

void FrameAnimationArt::LateUpdate() {
    auto* anim = GetComponent<engine::SkeletonAnimation>();
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (!anim || !sr) return;
    const std::string& name = anim->currentAnimation();
    for (const auto& clip : clips_) {
        if (clip.first != name || clip.second.empty()) continue;
        const engine::SkeletonData::AnimationInfo* info =
            anim->skeletonData() ? anim->skeletonData()->FindAnimation(name) : nullptr;
        const int n = static_cast<int>(clip.second.size());
        const int frame = FrameAt(anim->currentTime(), info ? info->duration : 0, n);
        // A null frame leaves the previous sprite showing, as does an animation without a clip.
        if (const engine::SpritePtr& s = clip.second[static_cast<std::size_t>(frame)]; s) sr->sprite = s;
        return;
    }
}
