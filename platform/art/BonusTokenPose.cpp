/*
 * Turns the state of a SkeletonAnimation into transforms and sprites each frame. PoseAt computes
 * the pose purely from animation name and time, while LateUpdate reads both from the component and
 * applies the result to the token and its children. Skeleton supplies the matching data, built
 * once and shared by all tokens. The only state kept between frames is the last skin applied.
 */
#include "platform/art/BonusTokenPose.h"

#include <cmath>
#include <numbers>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "platform/art/BonusTokenPictures.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRingTurnsPerLoop = 0.25f;  // a quarter turn a loop: the ring's marks read as turning
}  // namespace

BonusTokenPose::Pose BonusTokenPose::PoseAt(const std::string& animation, float t) {
    Pose p;
    // Any other name, the empty one included, gives the resting defaults of Pose.
    if (animation != kIdle) return p;
    // At 2.0 seconds the remainder is 0.4, so u is 0.25 and wave is 1: the ring stands at -22.5
    // degrees, the glow has scale 1.45 and alpha 0.6, and the icon is back at scale 1.
    const float u = std::fmod(t, kIdleSeconds) / kIdleSeconds;
    const float wave = std::sin(2 * kPi * u);
    p.ringTurn = -360 * kRingTurnsPerLoop * u;
    p.glowScale = 1.35f + 0.1f * wave;
    p.glowAlpha = 0.45f + 0.15f * wave;
    p.iconScale = 1 + 0.05f * std::sin(4 * kPi * u);
    return p;
}

std::shared_ptr<const engine::SkeletonData> BonusTokenPose::Skeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "bonus token";
        for (const char* skin : BonusTokenPictures::kSkins) d->AddSkin(skin);
        d->AddAnimation(kIdle, kIdleSeconds);
        return d;
    }();
    return data;
}

void BonusTokenPose::LateUpdate() {
    auto* anim = gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (!anim) return;
    const Pose pose = PoseAt(anim->currentAnimation(), anim->currentTime());
    engine::Transform* self = transform();
    const std::string& skin = anim->skin();
    // A skin whose ring picture is not registered yet does not count as new, so the check repeats
    // each frame until the picture exists.
    const bool newSkin = !skin.empty() && skin != skin_ && engine::Sprites::Has(BonusTokenPictures::RingName(skin));
    for (const char* name : {"ring", "glow"}) {
        engine::Transform* part = self->Find(name);
        if (!part) continue;
        auto* sr = part->gameObject()->GetComponent<engine::SpriteRenderer>();
        if (sr && newSkin) sr->sprite = engine::Sprites::Get(BonusTokenPictures::RingName(skin));
        const bool glow = std::string_view(name) == "glow";
        // The glow turns against the ring at half its speed.
        part->setLocalEulerAngles({0, 0, pose.ringTurn * (glow ? -0.5f : 1.0f)});
        if (glow) {
            part->setLocalScale({pose.glowScale, pose.glowScale, 1});
            if (sr) sr->color.a = pose.glowAlpha;
        }
    }
    // Stored after the loop so that both ring and glow see the change in the same frame.
    if (newSkin) skin_ = skin;
    // The children inherit this scale, so ring and glow bob along with the icon.
    self->setLocalScale({pose.iconScale, pose.iconScale, 1});
}
