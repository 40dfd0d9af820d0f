/*
 * Draws white or grey pictures for the play-field effects, registers them as named sprites and
 * assembles game objects that tint them. The builders call Register first, because they then look
 * the sprites up by name. Colour comes from MarbleColour or fixed warm tones at build time, so one
 * picture serves several colours. Burst and trail are handed back inactive and wait for the caller
 * to switch them on; the contact ring and the combo orb are left active. Built objects hang under
 * the parent passed in.
 */
#include "platform/art/EffectArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "platform/art/PixelCanvas.h"

using namespace art::px;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Common setup for the particle effects. World space leaves emitted particles where they were born
// when the emitter moves on, which is what draws a tail behind a shot or the orb. The sprite name
// must be registered before this is called.
engine::ParticleSystem* Particles(engine::GameObject* go, const char* sprite, int order) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->sprite = engine::Sprites::Get(sprite);
    ps->sortingOrder = order;
    ps->simulationSpace = engine::ParticleSystem::Space::World;
    return ps;
}

// Moves the channels towards 1 by the share t and keeps alpha: a red of 0.2 with t = 0.55 becomes
// 0.2 + 0.8 * 0.55 = 0.64.
engine::Color Lighter(engine::Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

}  // namespace

engine::Color EffectArt::MarbleColour(int colour) {
    static constexpr std::array<std::uint32_t, kColours> kRgb{0x0D7BEB, 0x4BB404, 0xF7E300, 0xDB1A23,
                                                              0xE0E0E0, 0xFB3FCD, 0x7A48EC};
    // Has to come before the lookup, since a negative index cast to size_t would become huge.
    if (colour < 0 || colour >= kColours) return engine::Color::white();
    // Packed as red, green, blue from the high byte down: 0x0D7BEB unpacks to 13, 123, 235.
    const std::uint32_t c = kRgb[static_cast<std::size_t>(colour)];
    return engine::Color::rgba8(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                static_cast<int>(c & 0xFF));
}

engine::Bitmap EffectArt::Spark() {
    Canvas c(kSparkPixels, kSparkPixels);
    // The faint glow goes first so that the star and its solid core stay crisp on top.
    c.Glow(32, 32, 31, Hex(0xFFFFFF, 0.7f), 1.6f);
    c.Star(32, 32, 30, 4, 0.28f, Hex(0xFFFFFF));
    c.Disc(32, 32, 7, Hex(0xFFFFFF));
    return c.ToBitmap();
}

engine::Bitmap EffectArt::Shard() {
    Canvas c(kShardPixels, kShardPixels);
    // A rounded diamond, light at the upper left, so a tint reads as a glassy chip of the marble.
    c.RoundRect(24, 24, 26, 26, 5, Hex(0xB0B0B0), kPi / 4);
    // The smaller white diamond sits three pixels up and left of the grey one, leaving a grey edge
    // at the lower right that turns into a darker shade of the tint.
    c.RoundRect(21, 21, 16, 16, 4, Hex(0xFFFFFF), kPi / 4);
    c.Disc(18, 17, 3.5f, Hex(0xFFFFFF));
    return c.ToBitmap();
}

engine::Bitmap EffectArt::Glow() {
    Canvas c(kGlowPixels, kGlowPixels);
    c.Glow(32, 32, 31, Hex(0xFFFFFF), 1.2f);
    c.Glow(32, 32, 14, Hex(0xFFFFFF), 1.0f);
    return c.ToBitmap();
}

engine::Bitmap EffectArt::Ring() {
    Canvas c(kRingPixels, kRingPixels);
    c.Glow(48, 48, 46, Hex(0xFFFFFF, 0.35f), 3.0f);
    c.Ring(48, 48, 40, 7, Hex(0xFFFFFF));
    // Same radius as the solid ring but twice as wide and mostly transparent, so it shows as a
    // soft halo on both sides.
    c.Ring(48, 48, 40, 14, Hex(0xFFFFFF, 0.35f), 4);
    return c.ToBitmap();
}

// Passes the drawing functions with the picture sizes instead of finished bitmaps. In the later
// steps the call stands before "&& ok", so one failure doesn't stop the remaining sprites from
// being registered.
bool EffectArt::Register() {
    using engine::Sprites;
    const engine::Vec2 centre{0.5f, 0.5f};
    auto square = [](int side) { return engine::PictureSize{side, side}; };
    bool ok = Sprites::FromBitmapIfMissing("eff_spark", Spark, kPixelsPerUnit, centre, square(kSparkPixels)) != nullptr;
    ok =
        Sprites::FromBitmapIfMissing("eff_shard", Shard, kPixelsPerUnit, centre, square(kShardPixels)) != nullptr && ok;
    ok = Sprites::FromBitmapIfMissing("eff_glow", Glow, kPixelsPerUnit, centre, square(kGlowPixels)) != nullptr && ok;
    // The ring picture is registered under two names at different scales: 96 pixels at 100 per
    // unit make eff_ring 0.96 units wide, while shot_contact below uses 96 / 0.9 pixels per unit
    // and comes out 0.9 wide.
    ok = Sprites::FromBitmapIfMissing("eff_ring", Ring, kPixelsPerUnit, centre, square(kRingPixels)) != nullptr && ok;
    // The shot's contact effect: the white ring, a marble wide.
    ok = Sprites::FromBitmapIfMissing("shot_contact", Ring, kRingPixels / 0.9f, centre, square(kRingPixels)) !=
             nullptr &&
         ok;
    if (!ok) engine::Log::Error("EffectArt: could not make the effect sprites");
    return ok;
}

// Three particle systems on child objects, stacked by sorting order: flash at the back, shards
// above it, sparks in front. Their continuous rate is zero, so particles come from the listed
// bursts. A late spark can live until 0.08 + 0.45 = 0.53 s.
engine::GameObject* EffectArt::BuildBurst(engine::Transform* parent, int colour, int order) {
    Register();
    const engine::Color tint = MarbleColour(colour);
    const engine::Color light = Lighter(tint, 0.55f);
    auto* go = engine::GameObject::Create("burst " + std::to_string(colour), parent);

    auto* flash = engine::GameObject::Create("flash", go->transform());
    auto* flashPs = Particles(flash, "eff_glow", order);
    flashPs->loop = false;
    flashPs->duration = 0.3f;
    flashPs->rateOverTime = 0;
    flashPs->bursts = {{0, 1}};
    // One motionless particle, which grows from 1.1 to 1.9 while it fades.
    flashPs->startSpeedMin = flashPs->startSpeedMax = 0;
    flashPs->startLifetimeMin = flashPs->startLifetimeMax = 0.25f;
    flashPs->startSize = 1.1f;
    flashPs->endSize = 1.9f;
    flashPs->startColor = {light.r, light.g, light.b, 0.9f};
    // Keeps the tint's channels and drops just the alpha to 0, so the flash fades out in colour
    // instead of darkening towards black.
    flashPs->endColor = {tint.r, tint.g, tint.b, 0};

    auto* shards = engine::GameObject::Create("shards", go->transform());
    auto* shardPs = Particles(shards, "eff_shard", order + 1);
    shardPs->loop = false;
    shardPs->duration = kBurstSeconds;
    shardPs->rateOverTime = 0;
    shardPs->bursts = {{0, 9}};
    shardPs->coneAngle = 360;
    shardPs->startSpeedMin = 2.2f;
    shardPs->startSpeedMax = 4.0f;
    shardPs->gravity = 6;
    shardPs->startLifetimeMin = 0.3f;
    shardPs->startLifetimeMax = 0.45f;
    shardPs->startRotationMin = 0;
    shardPs->startRotationMax = 360;
    shardPs->angularVelocity = 420;
    shardPs->startSize = 0.3f;
    shardPs->endSize = 0.12f;
    shardPs->startColor = tint;
    shardPs->endColor = {tint.r, tint.g, tint.b, 0};

    auto* sparks = engine::GameObject::Create("sparks", go->transform());
    auto* sparkPs = Particles(sparks, "eff_spark", order + 2);
    sparkPs->loop = false;
    sparkPs->duration = kBurstSeconds;
    sparkPs->rateOverTime = 0;
    // Eight sparks at once and four more 0.08 s later, so the burst crackles instead of ending in
    // one pop.
    sparkPs->bursts = {{0, 8}, {0.08f, 4}};
    sparkPs->coneAngle = 360;
    sparkPs->radius = 0.15f;
    sparkPs->startSpeedMin = 0.8f;
    sparkPs->startSpeedMax = 2.4f;
    sparkPs->startLifetimeMin = 0.25f;
    sparkPs->startLifetimeMax = 0.45f;
    sparkPs->startRotationMax = 45;
    sparkPs->startSize = 0.6f;
    sparkPs->endSize = 0.15f;
    sparkPs->startColor = light;
    sparkPs->endColor = {tint.r, tint.g, tint.b, 0};

    // Switches off the parent of the three systems, so one SetActive(true) on the returned object
    // starts them together.
    go->SetActive(false);
    return go;
}

engine::GameObject* EffectArt::BuildTrail(engine::Transform* parent, int colour, int order) {
    Register();
    const engine::Color tint = MarbleColour(colour);
    auto* go = engine::GameObject::Create("tail " + std::to_string(colour), parent);
    auto* ps = Particles(go, "eff_glow", order);
    // With a lifetime of 0.2 s this keeps about 120 * 0.2 = 24 particles alive. They have no speed
    // of their own, so the tail is as long as the distance the shot covers in 0.2 s.
    ps->rateOverTime = 120;
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startLifetimeMin = ps->startLifetimeMax = 0.2f;
    // Sizes are scaled by the shot's own scale; these give a tail about a marble wide at its head.
    ps->startSize = 1.1f;
    ps->endSize = 0.35f;
    ps->startColor = {tint.r, tint.g, tint.b, 0.6f};
    ps->endColor = {tint.r, tint.g, tint.b, 0};
    go->SetActive(false);
    return go;
}

engine::GameObject* EffectArt::BuildContact(engine::Transform* parent, int order, float seconds) {
    Register();
    auto* go = engine::GameObject::Create("eff_collider", parent);
    // The animation scales this child, not the outer object, so the pop multiplies whatever scale
    // the caller sets there.
    auto* ring = engine::GameObject::Create("ring", go->transform());
    auto* sr = ring->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get("shot_contact"));
    sr->sortingOrder = order;
    engine::AnimationClip pop;
    pop.name = "pop";
    pop.length = seconds;
    // Key times are shares of the given duration: for 0.4 s the ring reaches 1.15 at 0.2 s and
    // 1.35 at the end. The duration must be above zero, or the keys would fall on the same
    // instant.
    pop.scale.AddKey(0, 0.45f).AddKey(seconds * 0.5f, 1.15f).AddKey(seconds, 1.35f);
    pop.alpha.AddKey(0, 1.0f).AddKey(seconds * 0.35f, 0.9f).AddKey(seconds, 0.0f);
    auto* anim = ring->AddComponent<engine::Animation>();
    anim->AddClip(pop);
    // The callback captures a handle instead of the raw pointer and tests it before writing, as it
    // may be called when the renderer no longer exists.
    engine::Handle<engine::SpriteRenderer> held = sr;
    anim->BindAlpha([held](float a) {
        if (held) held->color.a = a;
    });
    // Must match the name given to the clip above.
    anim->playOnEnable = "pop";
    return go;
}

engine::GameObject* EffectArt::BuildComboOrb(engine::Transform* parent, int order) {
    Register();
    auto* go = engine::GameObject::Create("eff_combo", parent);
    auto* core = engine::GameObject::Create("orb", go->transform());
    // The glow is 0.64 units wide, so this makes it about 0.9. The ring below comes to about 0.67
    // and the star to 0.48, so the three nest inside one another.
    core->transform()->setLocalScale({1.4f, 1.4f, 1});
    auto* sr = core->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get("eff_glow"));
    sr->sortingOrder = order + 1;
    sr->color = engine::Color::rgba8(255, 176, 40);
    auto* ring = engine::GameObject::Create("ring", go->transform());
    ring->transform()->setLocalScale({0.7f, 0.7f, 1});
    auto* ringSr = ring->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get("eff_ring"));
    ringSr->sortingOrder = order + 1;
    ringSr->color = engine::Color::rgba8(255, 236, 150);
    auto* star = engine::GameObject::Create("star", go->transform());
    star->transform()->setLocalScale({0.75f, 0.75f, 1});
    auto* starSr = star->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get("eff_spark"));
    starSr->sortingOrder = order + 2;
    starSr->color = engine::Color::rgba8(255, 250, 220);
    // Sits on the outer object, which the caller moves, so sparks are shed along the flight path.
    // Its sorting order is the lowest of the parts, keeping the tail behind the orb.
    auto* ps = Particles(go, "eff_spark", order);
    ps->rateOverTime = 40;
    ps->coneAngle = 360;
    ps->startSpeedMin = 0.2f;
    ps->startSpeedMax = 0.8f;
    ps->startLifetimeMin = 0.2f;
    ps->startLifetimeMax = 0.4f;
    ps->startSize = 0.35f;
    ps->endSize = 0.05f;
    ps->startColor = engine::Color::rgba8(255, 240, 170);
    ps->endColor = engine::Color{1.0f, 0.6f, 0.2f, 0};
    return go;
}
