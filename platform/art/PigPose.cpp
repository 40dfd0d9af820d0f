/*
 * Poses a piggy bank from code in place of a real skeleton. Skeleton supplies the animation names,
 * lengths and skins that a SkeletonAnimation plays; each LateUpdate reads the current name and
 * time back, PoseAt turns them into a Pose, and the result goes onto the child objects body, glow
 * and coin1 onwards. PoseAt depends on nothing but its arguments, so a pose can be computed for
 * any time in any order. The timing constants are shared by the lengths and the poses, so change
 * them together.
 */
#include "platform/art/PigPose.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kBanks = 4;       // lobby_pig_0 .. lobby_pig_3
constexpr float kBurst = 0.7f;  // the bank bursts here
// A gain: coin k starts falling at kGainLead + k * kGainStep and lands kGainFall later.
constexpr float kGainLead = 0.15f, kGainStep = 0.3f, kGainFall = 0.3f, kGainTail = 0.35f;
constexpr float kStandPeriod = 1.2f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Half a sine wave: 0 at both ends and outside them, 1 midway.
float Bump(float t, float from, float to) {
    if (t <= from || t >= to) return 0;
    return std::sin(kPi * (t - from) / (to - from));
}

void SetAlpha(engine::Transform* part, float a) {
    if (!part) return;
    if (auto* image = part->gameObject()->GetComponent<engine::Image>()) image->color.a = Clamp01(a);
    // A part that has faded out is switched off, and comes back on once its alpha rises again.
    part->gameObject()->SetActive(a > 0.001f);
}

}  // namespace

std::string PigPose::SpriteOf(const std::string& skin) {
    // Skins "0" and "1" both show bank 0, "4" shows bank 3, and text that is not a number counts
    // as 0.
    const int level = std::atoi(skin.c_str());
    return "lobby_pig_" + std::to_string(std::clamp(level - 1, 0, kBanks - 1));
}

// Skeleton registers names made here and PoseAt compares against them, so both must keep using
// this function.
std::string PigPose::GainAnimation(int stars) { return std::to_string(std::clamp(stars, 1, 3)) + "xing"; }

std::shared_ptr<const engine::SkeletonData> PigPose::Skeleton() {
    // Built on the first call and shared by all later callers.
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "piggy bank";
        for (const char* skin : {"0", "1", "2", "3", "4"}) d->AddSkin(skin);
        d->AddAnimation(kBuy, 1.8f);
        // One coin takes 0.15 + 0.3 + 0.35 = 0.8 seconds, three take 1.4. The tail leaves room for
        // the last dip of 0.25 seconds.
        for (int n = 1; n <= 3; ++n)
            d->AddAnimation(GainAnimation(n),
                            kGainLead + kGainStep * static_cast<float>(n - 1) + kGainFall + kGainTail);
        d->AddAnimation(kStand, kStandPeriod);
        return d;
    }();
    return data;
}

// The gain's coins fall from above the bank into its slot one after another; the bank dips as each lands.
PigPose::Pose PigPose::GainPoseAt(int coins, float t) {
    Pose p;
    float dip = 0;
    // The second bound protects the coin array from a larger count.
    for (int i = 0; i < coins && i < kCoins; ++i) {
        const float start = kGainLead + kGainStep * static_cast<float>(i);
        const float u = (t - start) / kGainFall;
        Coin& c = p.coins[static_cast<std::size_t>(i)];
        // Outside its flight a coin keeps the default Coin values.
        if (u > 0 && u < 1) {
            c.x = 0.05f;
            c.y = 0.95f - 0.75f * u * u;  // falling, faster and faster, to the slot on the bank's back
            c.alpha = u < 0.85f ? 1 : (1 - u) / 0.15f;
            c.turn = 90 * u;
        }
        // Takes the strongest dip rather than a sum, so landings moved closer together would not
        // squash the bank further.
        dip = std::max(dip, Bump(t, start + kGainFall, start + kGainFall + 0.25f));
    }
    p.scaleX = 1 + 0.08f * dip;
    p.scaleY = 1 - 0.1f * dip;
    return p;
}

PigPose::Pose PigPose::PoseAt(const std::string& animation, float t) {
    if (animation == kStand) {
        Pose p;
        // One full wave per kStandPeriod, which is also the animation's length, so the loop has no
        // jump. Width and height move in opposite directions.
        const float breath = 0.02f * std::sin(2 * kPi * t / kStandPeriod);
        p.scaleX = 1 + breath;
        p.scaleY = 1 - breath;
        return p;
    }
    for (int n = 1; n <= 3; ++n)
        if (animation == GainAnimation(n)) return GainPoseAt(n, t);
    Pose p;
    if (animation != kBuy) return p;
    // Shake harder and harder while swelling, then burst: a flash, the bank gone, its coins thrown up and out.
    const float build = Clamp01(t / kBurst);
    // Five shakes a second. At 0.7 seconds the sine is at sin(7 pi) = 0, so the wobble ends
    // without a snap; another kBurst may lose that.
    p.wobble = t < kBurst ? 10 * build * std::sin(10 * kPi * t) : 0;
    // Both branches meet at 0.18 at the burst. The swelling then runs on for the same 0.12 seconds
    // in which the body fades.
    const float swell = t < kBurst ? 0.18f * build * build : 0.18f + 0.25f * Clamp01((t - kBurst) / 0.12f);
    p.scaleX = 1 + swell;
    p.scaleY = 1 + swell * 0.8f + (t < kBurst ? 0.04f * std::sin(10 * kPi * t) : 0);
    p.bodyAlpha = 1 - Clamp01((t - kBurst) / 0.12f);
    p.glow = Clamp01(build * 0.6f) * (t < kBurst ? 1 : 0) + Bump(t, kBurst - 0.05f, kBurst + 0.6f);
    p.glowScale = 0.6f + 0.4f * build + 0.5f * Clamp01((t - kBurst) / 0.4f);
    for (int i = 0; i < kCoins; ++i) {
        // Coins leave 0.04 seconds apart, and u runs from 0 to 1 over each coin's 0.65-second
        // flight.
        const float u = Clamp01((t - kBurst - 0.04f * static_cast<float>(i)) / 0.65f);
        if (u <= 0) continue;
        // Fan the coins from up-left to up-right, each on its own arc falling back under gravity.
        const float angle = kPi * (0.12f + 0.76f * static_cast<float>(i) / (kCoins - 1));
        // Alternate reaches of 0.95 and 1.15 keep neighbours off one common arc.
        const float reach = 0.95f + 0.2f * static_cast<float>(i % 2);
        Coin& c = p.coins[static_cast<std::size_t>(i)];
        c.x = std::cos(angle) * reach * u;
        // The squared term wins late in the flight: coin 0 leaves at 21.6 degrees and ends at 0.45
        // - 0.9 + 0.05 = -0.4, below the bank's centre.
        c.y = std::sin(angle) * reach * 1.3f * u - 0.9f * u * u + 0.05f;
        c.alpha = u < 0.75f ? 1 : 1 - (u - 0.75f) / 0.25f;
        c.turn = 360 * u * (i % 2 ? 1 : -1);
    }
    return p;
}

void PigPose::LateUpdate() {
    auto* anim = gameObject()->GetComponent<engine::SkeletonAnimation>();
    pose_ = anim ? PoseAt(anim->currentAnimation(), anim->currentTime()) : Pose{};
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    // Coin offsets are fractions of this size; without a RectTransform it counts as 100 by 100.
    const float w = rect ? rect->rect().w : 100, h = rect ? rect->rect().h : 100;
    engine::Transform* self = transform();
    if (engine::Transform* body = self->Find("body")) {
        const std::string skin = anim ? anim->skin() : std::string("0");
        if (skin != skin_)
            if (auto* image = body->gameObject()->GetComponent<engine::Image>()) {
                image->SetSprite(SpriteOf(skin), "piggy opening");
                // Remembered only once an Image has been given the sprite, so a body without one
                // is tried again next frame.
                skin_ = skin;
            }
        body->setLocalEulerAngles({0, 0, pose_.wobble});
        body->setLocalScale({pose_.scaleX, pose_.scaleY, 1});
        SetAlpha(body, pose_.bodyAlpha);
    }
    if (engine::Transform* glow = self->Find("glow")) {
        glow->setLocalScale({pose_.glowScale, pose_.glowScale, 1});
        SetAlpha(glow, pose_.glow);
    }
    for (int i = 0; i < kCoins; ++i) {
        // Coin objects are numbered from 1, and a missing one is skipped.
        engine::Transform* coin = self->Find("coin" + std::to_string(i + 1));
        if (!coin) continue;
        const Coin& c = pose_.coins[static_cast<std::size_t>(i)];
        coin->setLocalPosition({c.x * w, c.y * h, 0});
        coin->setLocalEulerAngles({0, 0, c.turn});
        SetAlpha(coin, c.alpha);
    }
}
