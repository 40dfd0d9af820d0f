/*
 * Turns the current animation's name and time into a Pose, then writes that pose onto the part
 * objects. PoseAt is a pure function of its arguments, so no motion builds up between frames and a
 * change of animation takes effect at once. LateUpdate overwrites the skin's own local rotation,
 * so aiming has to turn a parent instead.
 */
#include "platform/art/CannonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// An invisible part is switched off entirely. This component sits on the parent, so it keeps
// running and can switch the part on again.
void SetAlpha(engine::GameObject* go, float a) {
    if (!go) return;
    if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) sr->color.a = a;
    go->SetActive(a > 0.001f);
}

}  // namespace

CannonPose::Pose CannonPose::PoseAt(const std::string& animation, float t) {
    Pose p;
    if (animation == "daiji") {
        const float breath = std::sin(2 * kPi * t);
        p.bodyScaleX = 1 + 0.025f * breath;
        p.bodyScaleY = 1 + 0.035f * breath;
    } else if (animation == "fashe") {
        // Kick back fast, ease forward again; the flash is brightest at the shot and gone by 0.15 s.
        const float kick = t < 0.05f ? t / 0.05f : std::max(0.0f, 1 - (t - 0.05f) / 0.22f);
        // At 0.16 s the kick has eased to half, so the barrel is 0.1 units back.
        p.barrelX = -0.2f * kick;
        p.bodyScaleX = 1 - 0.07f * kick;
        p.bodyScaleY = 1 + 0.06f * kick;
        p.flash = std::max(0.0f, 1 - t / 0.15f);
        p.flashScale = 0.8f + 0.6f * std::min(1.0f, t / 0.15f);
    } else if (animation == "huanqiu") {
        const float u = std::clamp(t / 0.25f, 0.0f, 1.0f);
        // A full turn ends at the rest angle, so returning to idle shows no jump; the bounce is
        // also zero at both ends.
        p.bodyTurn = 360 * EaseOut(u);
        const float bounce = 0.14f * std::sin(kPi * u);
        p.bodyScaleX = p.bodyScaleY = 1 + bounce;
    } else if (animation == "xuanzhuan") {
        const float u = std::clamp(t, 0.0f, 1.0f);
        // Three swings, fading from 14 degrees towards 7.
        p.wobble = 14 * std::sin(6 * kPi * u) * (1 - 0.5f * u);
        // Fades in over the first eighth of a second and out over the last.
        p.stars = std::min(1.0f, std::min(u, 1 - u) * 8);
        p.starsTurn = 540 * u;
    }
    return p;
}

void CannonPose::LateUpdate() {
    auto* anim = gameObject()->GetComponent<engine::SkeletonAnimation>();
    pose_ = anim ? PoseAt(anim->currentAnimation(), anim->currentTime()) : Pose{};
    transform()->setLocalEulerAngles({0, 0, pose_.wobble});
    if (barrel) barrel->transform()->setLocalPosition({pose_.barrelX, 0, 0});
    for (engine::GameObject* part : {body.get(), deco.get()})
        if (part) {
            part->transform()->setLocalScale({pose_.bodyScaleX, pose_.bodyScaleY, 1});
            part->transform()->setLocalEulerAngles({0, 0, pose_.bodyTurn});
        }
    if (flash) {
        SetAlpha(flash.get(), pose_.flash);
        // The flash grows about the muzzle, not about the head's centre where its picture is pinned.
        flash->transform()->setLocalScale({pose_.flashScale, pose_.flashScale, 1});
        // At scale 1.4 the muzzle would move out to 2.03; the shift of -0.58 brings it back to
        // 1.45.
        flash->transform()->setLocalPosition({kMuzzleX * (1 - pose_.flashScale), 0, 0});
    }
    if (stars) {
        SetAlpha(stars.get(), pose_.stars);
        stars->transform()->setLocalEulerAngles({0, 0, pose_.starsTurn});
    }
    // The shadow stays down-right of the cannon whichever way the head turns.
    if (shadow) shadow->transform()->setPosition(transform()->position() + shadowOffset);
}
