/*
 * Paints the boss, its bullet and its explosion in code and assembles the game objects that show
 * them. The painters work in world units round the boss's centre, and U, Px and Py convert to
 * pixels of whichever canvas they are given. Register turns the painters into named sprites;
 * Build, AddBullet and BuildBoom call it first because they fetch sprites by name. Build also
 * connects the parts to a BossPose and starts the "daiji" animation. A look number selects palette
 * and shapes throughout.
 */
#include "platform/art/BossArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "platform/art/BossPose.h"
#include "platform/art/EffectArt.h"
#include "platform/art/PixelCanvas.h"

using namespace art::px;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Each canvas is a little wider than what is painted on it. The flash glow reaches 0.65 on a half
// width of 0.7, the bullet glow 0.44 on 0.45 and the explosion glow 1.55 on 1.6; a larger radius
// needs a larger canvas or its edge is cut off.
constexpr float kBodyUnits = 2.6f;
constexpr float kMouthUnits = 0.9f;
constexpr float kFlashUnits = 1.4f;
constexpr float kBulletUnits = 0.9f;
constexpr float kBoomUnits = 3.2f;

// Everything measured in world units passes through here, so painted sizes follow kPixelsPerUnit.
float U(float units) { return units * BossArt::kPixelsPerUnit; }
// Boss-frame world units (y up) to pixels of a canvas centred on the boss.
float Px(const Canvas& c, float x) { return c.width() / 2.0f + U(x); }
// Canvas rows count downwards, so y is subtracted to keep positive values above the centre.
float Py(const Canvas& c, float y) { return c.height() / 2.0f - U(y); }

// Truncates to whole pixels. PartBitmap, SharedBitmap and Register all use it, which keeps the
// sizes announced for the sprites equal to those of the bitmaps.
int Side(float units) { return static_cast<int>(U(units)); }

struct Palette {
    Rgba body, dark, trim, eye, glow;
};

Palette PaletteOf(int look) {
    switch (look) {
        case 1:
            return {Hex(0x8C8F86), Hex(0x4E5A48), Hex(0x6DAA3C), Hex(0x7FF3FF), Hex(0x39D5FF)};
        case 2:
            return {Hex(0xB8322A), Hex(0x5C1410), Hex(0xFF9B2E), Hex(0xFFE26A), Hex(0xFF6A1A)};
        // Look 0 and any number without its own case share this palette; Body and Deco fall back
        // in the same way, so colours and shapes stay matched.
        default:
            return {Hex(0x8D52D9), Hex(0x4B2483), Hex(0xF2C230), Hex(0xFFFFFF), Hex(0xD27BFF)};
    }
}

void Eye(Canvas& c, float x, float y, float r, const Palette& p, int look) {
    if (look == 1) {
        // The golem's eyes are glowing slits in the stone.
        c.Glow(Px(c, x), Py(c, y), U(r * 1.9f), Mix(p.glow, Hex(0xFFFFFF), 0.1f), 1.4f);
        c.RoundRect(Px(c, x), Py(c, y), U(r * 1.6f), U(r * 0.7f), U(r * 0.3f), p.eye);
        return;
    }
    c.Disc(Px(c, x), Py(c, y), U(r), look == 2 ? p.eye : Hex(0xFFFFFF));
    // The pupil sits 0.3 of the radius below the eye's centre, and the small white highlight goes
    // up and to the left of it for both eyes.
    c.Disc(Px(c, x), Py(c, y - r * 0.3f), U(r * 0.5f), look == 2 ? Hex(0x4A0A05) : Hex(0x24123F));
    c.Disc(Px(c, x - r * 0.2f), Py(c, y - r * 0.1f), U(r * 0.17f), Hex(0xFFFFFF));
    // A grumpy brow slanting down towards the middle.
    const float side = x < 0 ? 1.0f : -1.0f;
    c.RoundRect(Px(c, x), Py(c, y + r * 1.05f), U(r * 2.1f), U(r * 0.38f), U(r * 0.18f), p.dark, side * 0.35f);
}

// Paints from back to front: drop shadow, main mass, details, then the eyes, which all looks share
// at x = -0.36 and 0.36. The mouth is a picture of its own, so it can move separately.
void Body(Canvas& c, int look) {
    const Palette p = PaletteOf(look);
    switch (look) {
        case 1: {
            // A block of stone with moss and cracks.
            c.RoundRect(Px(c, 0.05f), Py(c, -0.07f), U(1.9f), U(1.75f), U(0.45f), Hex(0x000000, 0.25f));
            c.RoundRect(Px(c, 0), Py(c, 0), U(1.9f), U(1.75f), U(0.45f), p.dark);
            // Smaller than the dark block and shifted up and to the left, so the dark edge is
            // uneven like a shaded side: 0.09 wide on the right against 0.03 on the left.
            c.RoundRect(Px(c, -0.03f), Py(c, 0.05f), U(1.78f), U(1.62f), U(0.4f), p.body);
            for (int i = 0; i < 7; ++i) {
                // Seven clumps run from x = -0.7 to 0.68. Noise is fed from the index alone, so
                // height and size vary along the row without a random generator.
                const float x = -0.7f + 0.23f * i, y = 0.62f + 0.1f * Noise(i * 1.7f, 0, 5);
                c.Disc(Px(c, x), Py(c, y), U(0.13f + 0.05f * Noise(i * 0.9f, 1, 7)), p.trim);
            }
            c.RoundRect(Px(c, 0.55f), Py(c, -0.25f), U(0.05f), U(0.5f), U(0.02f), p.dark, 0.4f);
            c.RoundRect(Px(c, -0.6f), Py(c, 0.1f), U(0.04f), U(0.36f), U(0.02f), p.dark, -0.3f);
            c.RoundRect(Px(c, 0), Py(c, 0.36f), U(1.2f), U(0.16f), U(0.07f), p.dark);
            break;
        }
        case 2: {
            c.Disc(Px(c, 0.05f), Py(c, -0.08f), U(0.82f), Hex(0x000000, 0.25f), U(0.05f));
            c.Ball(Px(c, 0), Py(c, 0), U(0.8f), p.body);
            // Pointed ears and a flame tuft.
            for (float s : {-1.0f, 1.0f}) {
                // The factor s mirrors both position and tilt, so one pair of calls serves both
                // ears.
                c.RoundRect(Px(c, s * 0.45f), Py(c, 0.78f), U(0.3f), U(0.55f), U(0.12f), p.dark, s * 0.45f);
                c.RoundRect(Px(c, s * 0.45f), Py(c, 0.76f), U(0.14f), U(0.36f), U(0.06f), p.trim, s * 0.45f);
            }
            c.Glow(Px(c, 0), Py(c, 0.7f), U(0.3f), p.glow, 1.5f);
            c.Glow(Px(c, -0.3f), Py(c, 0.35f), U(0.25f), Hex(0xFFFFFF, 0.35f), 1.6f);
            break;
        }
        default: {
            // A round slime with drips along its foot.
            c.Disc(Px(c, 0.05f), Py(c, -0.1f), U(0.95f), Hex(0x000000, 0.25f), U(0.06f));
            c.Ball(Px(c, 0), Py(c, 0), U(0.92f), p.body);
            for (int i = 0; i < 5; ++i) {
                const float x = -0.6f + 0.3f * i;
                // The remainder of i lowers every second drip by 0.06, which gives the foot a wavy
                // edge.
                c.Ball(Px(c, x), Py(c, -0.72f - 0.06f * (i % 2)), U(0.16f), p.body);
            }
            c.Glow(Px(c, -0.35f), Py(c, 0.4f), U(0.3f), Hex(0xFFFFFF, 0.45f), 1.6f);
            break;
        }
    }
    const float eyeY = look == 1 ? 0.12f : 0.16f;
    Eye(c, -0.36f, eyeY, 0.2f, p, look);
    Eye(c, 0.36f, eyeY, 0.2f, p, look);
}

// Uses the same centre and units as Body, so the two pictures line up when both objects sit at the
// same origin.
void Deco(Canvas& c, int look) {
    const Palette p = PaletteOf(look);
    switch (look) {
        case 1:
            // Two boulders for shoulders.
            for (float s : {-1.0f, 1.0f}) {
                // The boulders reach 1.05 + 0.34 = 1.39 from the centre, past the 1.3 that the
                // body canvas offers; hence the wider canvas for this part.
                c.Ball(Px(c, s * 1.05f), Py(c, -0.25f), U(0.34f), Shade(p.body, 0.9f));
                c.Disc(Px(c, s * 1.0f), Py(c, -0.08f), U(0.1f), p.trim);
            }
            break;
        case 2:
            // Wings: three ribs and a webbing on each side.
            for (float s : {-1.0f, 1.0f}) {
                for (int k = 0; k < 3; ++k) {
                    // On the right side the ribs tilt by 0.5, 0.85 and 1.2 radians while stepping
                    // outwards, down and to a lighter shade; s mirrors this on the left.
                    const float a = s * (0.5f + 0.35f * k);
                    c.RoundRect(Px(c, s * (0.95f + 0.1f * k)), Py(c, 0.1f - 0.18f * k), U(0.85f), U(0.34f), U(0.15f),
                                Shade(p.dark, 1.0f + 0.15f * k), a);
                }
                c.RoundRect(Px(c, s * 0.9f), Py(c, 0.22f), U(0.7f), U(0.08f), U(0.04f), p.trim, s * 0.5f);
            }
            break;
        default:
            // A gold crown with three points and gems.
            c.RoundRect(Px(c, 0), Py(c, 0.8f), U(0.9f), U(0.26f), U(0.06f), Shade(p.trim, 0.85f));
            for (int k = -1; k <= 1; ++k) {
                c.Star(Px(c, 0.32f * k), Py(c, 1.0f), U(0.2f), 3, 0.35f, p.trim, kPi / 2);
                c.Ball(Px(c, 0.32f * k), Py(c, 1.12f), U(0.06f), Shade(p.trim, 1.2f));
            }
            // Painted after the points so that it covers their feet, and before the gems that sit
            // on it.
            c.RoundRect(Px(c, 0), Py(c, 0.82f), U(0.86f), U(0.18f), U(0.05f), p.trim);
            for (int k = -1; k <= 1; ++k)
                c.Ball(Px(c, 0.28f * k), Py(c, 0.82f), U(0.055f), k == 0 ? Hex(0xE8344A) : Hex(0x3FA7FF));
            break;
    }
}

void Mouth(Canvas& c, int look) {
    const Palette p = PaletteOf(look);
    // Drawn about the mouth's own centre, not the boss's; Build moves the object to the right
    // height on the face.
    c.RoundRect(Px(c, 0), Py(c, 0), U(0.62f), U(0.36f), U(0.17f), Hex(0x2A0A14));
    c.RoundRect(Px(c, 0), Py(c, -0.08f), U(0.4f), U(0.12f), U(0.06f), Hex(0xD8405A));
    // Fangs at the top corners.
    for (float s : {-1.0f, 1.0f})
        c.RoundRect(Px(c, s * 0.16f), Py(c, 0.12f), U(0.09f), U(0.14f), U(0.04f), look == 1 ? p.body : Hex(0xFFFFFF));
}

// Takes no look, as all bosses share this one picture.
void Shadow(Canvas& c) { c.Disc(Px(c, 0), Py(c, 0), U(0.85f), Hex(0x000000, 0.28f), U(0.2f)); }

void Flash(Canvas& c) {
    c.Glow(Px(c, 0), Py(c, 0), U(0.65f), Hex(0xFF7BE8, 0.9f), 1.2f);
    c.Star(Px(c, 0), Py(c, 0), U(0.5f), 6, 0.35f, Hex(0xFFE3FA));
    c.Glow(Px(c, 0), Py(c, 0), U(0.25f), Hex(0xFFFFFF), 1.0f);
}

void Bullet(Canvas& c) {
    c.Glow(Px(c, 0), Py(c, 0), U(0.44f), Hex(0xFF3FD0, 0.85f), 1.5f);
    // The solid ball has exactly kBulletRadius; the glow around it is only decoration and reaches
    // further.
    c.Ball(Px(c, 0), Py(c, 0), U(BossArt::kBulletRadius), Hex(0xB52BE0));
    c.Star(Px(c, 0), Py(c, 0), U(0.2f), 4, 0.4f, Hex(0xFFD9F8));
    c.Glow(Px(c, -0.06f), Py(c, 0.07f), U(0.12f), Hex(0xFFFFFF), 1.0f);
}

void Boom(Canvas& c) {
    c.Glow(Px(c, 0), Py(c, 0), U(1.55f), Hex(0xFFB23A, 0.9f), 1.3f);
    c.Glow(Px(c, 0), Py(c, 0), U(1.0f), Hex(0xFFF0B0), 1.1f);
    c.Star(Px(c, 0), Py(c, 0), U(1.2f), 8, 0.35f, Hex(0xFFFFFF, 0.85f));
}

const char* PartText(BossArt::Part part) {
    // Indexed by the value of the part, so the order must follow the enum. The words become part
    // of the sprite names.
    static constexpr std::array<const char*, BossArt::kParts> kNames{"shadow", "body", "mouth", "deco"};
    return kNames[static_cast<std::size_t>(part)];
}

float PartUnits(BossArt::Part part) {
    switch (part) {
        case BossArt::Part::Mouth:
            return kMouthUnits;
        // Wider than the body, as wings and boulders stick out at the sides.
        case BossArt::Part::Deco:
            return 3.4f;
        default:
            return kBodyUnits;
    }
}

// Sets up a one-shot emitter with no steady flow: nothing appears until the caller adds bursts. In
// world space, particles already emitted stay where they are if the object moves.
engine::ParticleSystem* Particles(engine::GameObject* go, const char* sprite, int order) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->sprite = engine::Sprites::Get(sprite);
    ps->sortingOrder = order;
    ps->simulationSpace = engine::ParticleSystem::Space::World;
    ps->loop = false;
    ps->rateOverTime = 0;
    ps->coneAngle = 360;
    return ps;
}

engine::SpriteRenderer* Picture(engine::GameObject* go, const std::string& sprite, int order) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(sprite));
    sr->sortingOrder = order;
    return sr;
}

}  // namespace

std::string BossArt::SpriteName(int look, Part part) {
    // The look is ignored here, so each boss finds the one shadow picture that Register makes.
    // Other parts carry it: look 2 with the mouth gives "boss_2_mouth".
    if (part == Part::Shadow) return "boss_shadow";
    return "boss_" + std::to_string(look) + "_" + PartText(part);
}

std::shared_ptr<const engine::SkeletonData> BossArt::Skeleton() {
    // Built on the first call and shared as const by all bosses. It holds only animation lengths
    // and skin names; the movement itself is not described here.
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "boss";
        d->AddAnimation("daiji", 1.6f);
        d->AddAnimation("fashe", 0.6f);
        d->AddAnimation("siwang", 1.2f);
        for (int s = 0; s < kLooks; ++s) d->AddSkin(SkinName(s));
        return d;
    }();
    return data;
}

// Whole-number division puts twenty levels on one look: 20 to 39 give 0 and 40 to 59 give 1,
// starting over after kLooks. Below level 20 the difference is -1, and adding kLooks before the
// second remainder turns it into the last look instead of a negative index.
int BossArt::LookFor(int levelNumber) { return ((levelNumber / 20 - 1) % kLooks + kLooks) % kLooks; }

engine::Bitmap BossArt::PartBitmap(int look, Part part) {
    const int side = Side(PartUnits(part));
    Canvas c(side, side);
    switch (part) {
        case Part::Shadow:
            Shadow(c);
            break;
        case Part::Body:
            Body(c, look);
            break;
        case Part::Mouth:
            Mouth(c, look);
            break;
        case Part::Deco:
            Deco(c, look);
            break;
    }
    return c.ToBitmap();
}

engine::Bitmap BossArt::SharedBitmap(const char* name) {
    const std::string n = name;
    // Names are compared by content through std::string, not by pointer. Whatever is neither flash
    // nor bullet is drawn as the explosion, both here and in the choice below.
    const float units = n == kFlash ? kFlashUnits : n == kBullet ? kBulletUnits : kBoomUnits;
    Canvas c(Side(units), Side(units));
    if (n == kFlash)
        Flash(c);
    else if (n == kBullet)
        Bullet(c);
    else
        Boom(c);
    return c.ToBitmap();
}

bool BossArt::Register() {
    EffectArt::Register();
    // Collects all requests before handing them over in one call. Each carries a function that
    // paints the picture, its scale, its pivot in the middle and its pixel size.
    std::vector<engine::Sprites::BitmapRequest> set;
    for (int look = 0; look < kLooks; ++look)
        for (int p = 1; p < kParts; ++p) {
            const auto part = static_cast<Part>(p);
            const int side = Side(PartUnits(part));
            // The lambdas capture by value, since the loop variables are gone by the time the
            // requests are used.
            set.push_back({SpriteName(look, part),
                           [look, part] { return PartBitmap(look, part); },
                           kPixelsPerUnit,
                           {0.5f, 0.5f},
                           {side, side}});
        }
    set.push_back({SpriteName(0, Part::Shadow),
                   [] { return PartBitmap(0, Part::Shadow); },
                   kPixelsPerUnit,
                   {0.5f, 0.5f},
                   {Side(kBodyUnits), Side(kBodyUnits)}});
    for (const char* name : {kBullet, kFlash, kBoom}) {
        const int side = Side(std::string(name) == kFlash    ? kFlashUnits
                              : std::string(name) == kBullet ? kBulletUnits
                                                             : kBoomUnits);
        set.push_back({name, [name] { return SharedBitmap(name); }, kPixelsPerUnit, {0.5f, 0.5f}, {side, side}});
    }
    const bool ok = engine::Sprites::FromBitmapsIfMissing(set);
    if (!ok) engine::Log::Error("BossArt: could not make the boss sprites");
    return ok;
}

engine::GameObject* BossArt::Build(engine::Transform* parent, int look, int order) {
    Register();
    // Any integer is accepted: -1 becomes the last look and kLooks becomes 0, so the sprite names
    // below match registered ones.
    look = ((look % kLooks) + kLooks) % kLooks;
    auto* go = engine::GameObject::Create("boss art", parent);
    auto* anim = go->AddComponent<engine::SkeletonAnimation>(Skeleton());
    anim->skeleton.SetSkin(SkinName(look));
    anim->state.SetAnimation(0, "daiji", true);
    auto* pose = go->AddComponent<BossPose>();
    auto* shadow = engine::GameObject::Create("shadow", go->transform());
    // One boss takes up five sorting orders, from order - 1 for the shadow to order + 3 for the
    // flash. Bosses that overlap need base orders at least five apart to keep their parts from
    // mixing.
    Picture(shadow, SpriteName(look, Part::Shadow), order - 1);
    pose->shadow = shadow;
    // Holds all parts except the shadow, so moving or scaling it leaves the shadow on its place.
    auto* art = engine::GameObject::Create("art", go->transform());
    pose->art = art;
    auto* deco = engine::GameObject::Create("deco", art->transform());
    // Lies under the body, which therefore hides the inner ends of the wings and boulders.
    Picture(deco, SpriteName(look, Part::Deco), order);
    auto* body = engine::GameObject::Create("body", art->transform());
    Picture(body, SpriteName(look, Part::Body), order + 1);
    auto* mouth = engine::GameObject::Create("mouth", art->transform());
    // The picture's centre sits 0.12 above kMouthY, the height at which the flash is placed.
    mouth->transform()->setLocalPosition({0, kMouthY + 0.12f, 0});
    Picture(mouth, SpriteName(look, Part::Mouth), order + 2);
    pose->mouth = mouth;
    auto* flash = engine::GameObject::Create("flash", art->transform());
    flash->transform()->setLocalPosition({0, kMouthY, 0});
    Picture(flash, kFlash, order + 3);
    pose->flash = flash;
    return go;
}

void BossArt::AddBullet(engine::GameObject* go, int order) {
    Register();
    Picture(go, kBullet, order);
}

// Layers one flash emitter under three emitters of flying pieces, one for each tint. All of them
// fire in bursts from the moment they start and do not loop.
engine::GameObject* BossArt::BuildBoom(engine::Transform* parent, int order) {
    Register();
    auto* go = engine::GameObject::Create("eff_boom", parent);
    auto* flash = engine::GameObject::Create("flash", go->transform());
    auto* flashPs = Particles(flash, kBoom, order);
    flashPs->duration = 0.5f;
    // Two single pictures, the second 0.15 seconds after the first. Each lives 0.45 seconds, so
    // the flash is over after 0.6.
    flashPs->bursts = {{0, 1}, {0.15f, 1}};
    flashPs->startSpeedMin = flashPs->startSpeedMax = 0;
    flashPs->startLifetimeMin = flashPs->startLifetimeMax = 0.45f;
    flashPs->startSize = 1.2f;
    // Each picture grows to three times its starting size while fading from white to a transparent
    // orange.
    flashPs->endSize = 3.6f;
    flashPs->startColor = {1, 1, 1, 1};
    flashPs->endColor = {1, 0.55f, 0.2f, 0};
    const std::array<engine::Color, 3> tints{{{1, 0.85f, 0.3f, 1}, {1, 0.45f, 0.2f, 1}, {0.8f, 0.5f, 1, 1}}};
    for (std::size_t k = 0; k < tints.size(); ++k) {
        auto* part = engine::GameObject::Create("sparks " + std::to_string(k), go->transform());
        // The middle tint uses shards, which are smaller and fall faster than the sparks. Neither
        // sprite is among the requests built in Register itself.
        auto* ps = Particles(part, k == 1 ? "eff_shard" : "eff_spark", order + 1 + static_cast<int>(k));
        ps->duration = kBoomSeconds;
        // That makes 22 pieces per tint and 66 in all. The last can live until 0.12 + 0.85 = 0.97
        // seconds, which matters when choosing how long to keep the object.
        ps->bursts = {{0, 14}, {0.12f, 8}};
        ps->radius = 0.4f;
        ps->startSpeedMin = 2.5f;
        ps->startSpeedMax = 6.5f;
        ps->gravity = k == 1 ? 5.0f : 1.0f;
        ps->startLifetimeMin = 0.45f;
        ps->startLifetimeMax = 0.85f;
        ps->startRotationMin = 0;
        ps->startRotationMax = 360;
        ps->angularVelocity = 300;
        ps->startSize = k == 1 ? 0.45f : 0.6f;
        ps->endSize = 0.1f;
        ps->startColor = tints[k];
        // Same colour with alpha 0, so the pieces fade out without shifting towards black.
        ps->endColor = {tints[k].r, tints[k].g, tints[k].b, 0};
    }
    return go;
}
