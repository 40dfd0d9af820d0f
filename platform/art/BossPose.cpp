/*
 * Turns an animation's name and time into a Pose and puts it on the boss's objects. LateUpdate
 * reads both from the SkeletonAnimation on the same object, and PoseAt works from them alone, so
 * equal inputs give an equal pose whatever played before. Without a SkeletonAnimation the rest
 * pose is applied, and a part whose handle is empty is passed over.
 */
#include "platform/art/BossPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void SetAlpha(engine::GameObject* go, float a) {
    if (!go) return;
    if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) sr->color.a = a;
    // A fully faded object is also switched off, and comes back on once its alpha passes 0.001.
    go->SetActive(a > 0.001f);
}

}  // namespace

BossPose::Pose BossPose::PoseAt(const std::string& animation, float t) {
    Pose p;
    if (animation == "daiji") {
        const float u = 2 * kPi * t / 1.6f;
        p.lift = 0.12f * std::sin(u);
        p.scaleX = 1 + 0.03f * std::sin(2 * u);
        p.scaleY = 1 - 0.03f * std::sin(2 * u);
    } else if (animation == "fashe") {
        // Draws in (0 - 0.25 s), spits at 0.3 s with the mouth wide and the flash, then settles.
        const float gather = std::clamp(t / 0.25f, 0.0f, 1.0f);
        // Jumps to 1 at 0.25 s and falls to 0 by 0.6 s; at 0.425 s it is 0.5, so scaleX is 1 +
        // 0.04 - 0.03 = 1.01.
        const float spit = t < 0.25f ? 0.0f : std::max(0.0f, 1 - (t - 0.25f) / 0.35f);
        p.scaleX = 1 + 0.08f * gather * (1 - spit) - 0.06f * spit;
        p.scaleY = 1 - 0.08f * gather * (1 - spit) + 0.1f * spit;
        p.lift = 0.1f * gather * (1 - spit) - 0.12f * spit;
        p.mouth = t < 0.25f ? 0.3f * gather : spit;
        p.flash = t < 0.25f ? 0.0f : std::max(0.0f, 1 - (t - 0.25f) / 0.2f);
    } else if (animation == "siwang") {
        const float u = std::clamp(t / 1.2f, 0.0f, 1.0f);
        p.shakeX = 0.12f * std::sin(40 * u) * (1 - u);
        p.turn = 200 * u * u;
        p.scaleX = p.scaleY = 1 - 0.75f * u * u;
        p.mouth = 1;
        // Stays opaque until u is 0.6 (0.72 s), then fades to 0 at 1.2 s.
        p.alpha = 1 - std::max(0.0f, (u - 0.6f) / 0.4f);
    }
    return p;
}

void BossPose::LateUpdate() {
    auto* anim = gameObject()->GetComponent<engine::SkeletonAnimation>();
    pose_ = anim ? PoseAt(anim->currentAnimation(), anim->currentTime()) : Pose{};
    if (engine::GameObject* a = art.get()) {
        a->transform()->setLocalPosition({pose_.shakeX, pose_.lift, 0});
        a->transform()->setLocalScale({pose_.scaleX, pose_.scaleY, 1});
        a->transform()->setLocalEulerAngles({0, 0, pose_.turn});
        // The flash is left out because its alpha comes from pose_.flash below.
        for (engine::Transform* part : a->transform()->children())
            if (auto* sr = part->gameObject()->GetComponent<engine::SpriteRenderer>();
                sr && part->gameObject() != flash.get())
                sr->color.a = pose_.alpha;
    }
    if (engine::GameObject* m = mouth.get()) m->transform()->setLocalScale({1, 0.35f + 0.65f * pose_.mouth, 1});
    SetAlpha(flash.get(), pose_.flash);
    if (engine::GameObject* s = shadow.get()) {
        // The shadow shrinks as the boss rises: a lift of 0.12 gives k = 0.94.
        const float k = 1 - 0.5f * pose_.lift;
        s->transform()->setLocalScale({k * pose_.scaleX, k * 0.45f, 1});
        s->transform()->setLocalPosition({0.1f, -1.5f, 0});
        if (auto* sr = s->GetComponent<engine::SpriteRenderer>()) sr->color.a = pose_.alpha;
    }
}
