/*
 * Computes the chest's pose from the animation's name and time, then applies it to child widgets
 * looked up by name each frame. PoseAt keeps no state, and a name without a branch, such as
 * "jingzhi", gives the rest pose. Lengths in a Pose are fractions of the chest's height, which
 * LateUpdate multiplies by the widget's real height, so the motion suits any size.
 */
#include "platform/art/ChestPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
// 0 -> 1 -> 0 over [from, to].
float Bump(float t, float from, float to) {
    // Also covers an empty span, where the division below would be by zero.
    if (t <= from || t >= to) return 0;
    return std::sin(kPi * (t - from) / (to - from));
}
// A glint that flashes once per period, each glint at its own phase.
float Twinkle(float t, float period, float phase) {
    // Only the fraction of the cycle counts, and the flash fills its first 35 percent. With period
    // 1.4 and phase 0.5, a glint starts at 0.7 s and peaks at about 0.95 s.
    const float u = std::fmod(t / period + phase, 1.0f);
    return Bump(u, 0.0f, 0.35f);
}

void Place(engine::Transform* part, float x, float y, float turn, float sx, float sy) {
    if (!part) return;
    part->setLocalPosition({x, y, 0});
    part->setLocalEulerAngles({0, 0, turn});
    part->setLocalScale({sx, sy, 1});
}

void SetAlpha(engine::Transform* part, float a) {
    if (!part) return;
    if (auto* image = part->gameObject()->GetComponent<engine::Image>()) image->color.a = Clamp01(a);
    part->gameObject()->SetActive(a > 0.001f);
}

}  // namespace

ChestPose::Pose ChestPose::PoseAt(const std::string& animation, float t) {
    Pose p;
    // The rattle makes three swings that die out by 0.45 s. The lid uses its absolute value, so it
    // hops up on swings to either side and never sinks into the base.
    if (animation == "kekai") {
        // Every 1.4 s loop: a quick rattle with the lid jumping, then the chest breathes and its glints flash.
        const float rattle = t < 0.45f ? std::sin(6 * kPi * t / 0.45f) * (1 - t / 0.45f) : 0;
        p.wobble = 7 * rattle;
        p.lidLift = 0.06f * std::abs(rattle);
        p.lidTurn = 6 * std::abs(rattle);
        const float breath = std::sin(2 * kPi * t / 1.4f);
        p.scaleX = 1 + 0.02f * breath;
        p.scaleY = 1 - 0.02f * breath;
        p.glow = 0.35f + 0.2f * breath;
        p.glowTurn = 40 * t;
        for (int i = 0; i < 3; ++i) p.glint[static_cast<std::size_t>(i)] = Twinkle(t, 1.4f, 0.5f + 0.2f * i);
    } else if (animation == "baoxiangkai") {
        // Crouch, burst up as the lid flies back, settle; the light floods out as the lid clears.
        const float crouch = Bump(t, 0.0f, 0.3f);
        const float jump = Bump(t, 0.3f, 0.55f);
        p.scaleX = 1 + 0.12f * crouch - 0.06f * jump;
        p.scaleY = 1 - 0.14f * crouch + 0.1f * jump;
        p.wobble = t < 0.3f ? 5 * std::sin(8 * kPi * t / 0.3f) : 0;
        const float open = EaseOut(Clamp01((t - 0.3f) / 0.25f));
        // The lid dips by up to 0.06 after landing open, then returns to 0.42.
        p.lidLift = 0.42f * open - 0.06f * Bump(t, 0.55f, 0.8f);
        p.lidTurn = 28 * open;
        const float light = Clamp01((t - 0.35f) / 0.25f);
        p.glow = light;
        p.glowScale = 0.6f + 0.8f * light + 0.25f * Bump(t, 0.5f, 0.9f);
        p.glowTurn = 90 * t;
        for (int i = 0; i < 3; ++i) p.glint[static_cast<std::size_t>(i)] = Bump(t, 0.45f + 0.1f * i, 0.85f + 0.1f * i);
    } else if (animation == "baoxiangxunhuan") {
        const float breath = std::sin(2 * kPi * t / 1.6f);
        p.lidLift = 0.42f + 0.02f * breath;
        p.lidTurn = 28;
        p.glow = 0.85f + 0.15f * breath;
        p.glowScale = 1.4f + 0.08f * breath;
        // The loop takes over from the opening pose at 1 s: lid at 0.42 and 28 degrees, light at
        // scale 1.4 and turned 90 degrees. Change these values in both branches.
        p.glowTurn = 90 * 1.0f + 45 * t;
        for (int i = 0; i < 3; ++i) p.glint[static_cast<std::size_t>(i)] = Twinkle(t, 1.6f, 0.33f * i);
    }
    return p;
}

void ChestPose::LateUpdate() {
    auto* anim = gameObject()->GetComponent<engine::SkeletonAnimation>();
    pose_ = anim ? PoseAt(anim->currentAnimation(), anim->currentTime()) : Pose{};
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    // Without a RectTransform a height of 100 stands in.
    const float h = rect ? rect->rect().h : 100;
    engine::Transform* self = transform();
    // Squash about the chest's bottom: a part stretched over the widget scales about the centre, so shift it down.
    const float drop = -(1 - pose_.scaleY) * h * 0.5f;
    Place(self->Find("base"), 0, drop, pose_.wobble, pose_.scaleX, pose_.scaleY);
    Place(self->Find("lid"), 0, drop + pose_.lidLift * h, pose_.wobble + pose_.lidTurn, pose_.scaleX, pose_.scaleY);
    if (engine::Transform* glow = self->Find("glow")) {
        // The light ignores the squash and the wobble, and is centred a little above the chest's
        // middle.
        Place(glow, 0, h * 0.12f, pose_.glowTurn, pose_.glowScale, pose_.glowScale);
        SetAlpha(glow, pose_.glow);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Transform* glint = self->Find("glint" + std::to_string(i + 1));
        if (!glint) continue;
        const float a = pose_.glint[static_cast<std::size_t>(i)];
        // Position is left alone, so each glint stays where the layout put it.
        glint->setLocalScale({0.4f + 0.6f * a, 0.4f + 0.6f * a, 1});
        glint->setLocalEulerAngles({0, 0, 45 * a});
        SetAlpha(glint, a);
    }
}
