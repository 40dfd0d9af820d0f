/*
 * Paints the cannon's parts in code, registers them as sprites and assembles them into a game
 * object. Every painter works in world units around the head's centre, which is also the centre of
 * its square picture, so parts stacked at the same position line up without offsets. Register
 * queues one bitmap request per skin and part, each calling PartBitmap, which picks the painter.
 * Build registers first, then creates one child per part and hands the moving ones to CannonPose.
 * SpriteName ties the two together, since both look sprites up by its result.
 */
#include "platform/art/CannonArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "platform/art/CannonPose.h"
#include "platform/art/PixelCanvas.h"

using namespace art::px;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Head-frame world units (x forward along the barrel, y up) to pixels of a canvas centred on the head.
float Px(const Canvas& c, float x) { return c.width() / 2.0f + x * CannonArt::kPixelsPerUnit; }
// Flipped because canvas rows grow downwards: on a 276 pixel picture y = 0.75 lands on row 138 -
// 90 = 48.
float Py(const Canvas& c, float y) { return c.height() / 2.0f - y * CannonArt::kPixelsPerUnit; }
float U(float units) { return units * CannonArt::kPixelsPerUnit; }

// World units each part's square picture spans: enough for the part, so the pictures stay small.
float PartSize(CannonArt::Part part) {
    switch (part) {
        case CannonArt::Part::Barrel:
            return 2.9f;
        case CannonArt::Part::Flash:
            // The picture is centred on the head, not on the muzzle, so half of it must reach past
            // the flash: 1.45 + 0.65 = 2.1 units, while the glow ends at 1.45 + 0.62 = 2.07.
            // Enlarging the glow means enlarging this margin too.
            return 2 * (CannonPose::kMuzzleX + 0.65f);
        default:
            return 2.3f;
    }
}

struct Palette {
    Rgba base, body, barrel, trim, accent;
};

// Any skin other than 1 and 2 gets the colours of skin 0.
Palette PaletteOf(int skin) {
    switch (skin) {
        case 1:
            return {Hex(0x8F8A7C), Hex(0x4FB88A), Hex(0xA7A08E), Hex(0xE8B84A), Hex(0xD9F5E4)};
        case 2:
            return {Hex(0x5D6673), Hex(0xB7C2CE), Hex(0x8D98A6), Hex(0xF2B632), Hex(0x6FE3FF)};
        default:
            return {Hex(0x7E5A2E), Hex(0xD0913E), Hex(0xB8782F), Hex(0xF6D27A), Hex(0x9BD44A)};
    }
}

void Shadow(Canvas& c) { c.Disc(Px(c, 0), Py(c, 0), U(0.9f), Hex(0x000000, 0.35f), U(0.12f)); }

void Base(Canvas& c, int skin) {
    const Palette p = PaletteOf(skin);
    c.Ball(Px(c, 0), Py(c, 0), U(0.88f), p.base);
    c.Ring(Px(c, 0), Py(c, 0), U(0.79f), U(0.05f), Shade(p.base, 1.25f));
    // Feet or bolts around the rim.
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees and stepping by 60 keeps the barrel's axis, at 0 degrees, free of
        // a foot.
        const float a = i * 2 * kPi / 6 + kPi / 6;
        const float x = 0.75f * std::cos(a), y = 0.75f * std::sin(a);
        if (skin == 0)
            c.Ball(Px(c, x), Py(c, y), U(0.13f), Shade(p.body, 0.85f));
        else
            c.Ball(Px(c, x), Py(c, y), U(0.07f), skin == 2 ? p.trim : Shade(p.base, 1.3f));
    }
}

void Barrel(Canvas& c, int skin) {
    const Palette p = PaletteOf(skin);
    const float len = 1.02f, w = skin == 0 ? 0.62f : 0.56f;
    // The barrel runs from x = 0.25 to 1.27, so cx is 0.76. Its rear end lies under the body,
    // which Build draws in front of it.
    const float cx = 0.25f + len / 2;
    // The 4 and 6 here are plain pixels, so unlike the other measures this shadow offset doesn't
    // follow kPixelsPerUnit.
    c.RoundRect(Px(c, cx) + 4, Py(c, 0) + 6, U(len), U(w), U(0.12f), Hex(0x000000, 0.25f));
    c.RoundRect(Px(c, cx), Py(c, 0), U(len), U(w), U(0.12f), Shade(p.barrel, 0.8f));
    // Each layer is narrower, brighter and a little higher than the one beneath, which makes the
    // flat barrel look round; the order of the calls matters.
    c.RoundRect(Px(c, cx), Py(c, 0.06f), U(len - 0.04f), U(w * 0.55f), U(0.1f), p.barrel);
    c.RoundRect(Px(c, cx), Py(c, 0.13f), U(len - 0.2f), U(0.07f), U(0.035f), Shade(p.barrel, 1.3f));
    // Bands along the barrel, and the muzzle ring the loaded marble sits in.
    for (float x : {0.58f, 0.9f})
        c.RoundRect(Px(c, x), Py(c, 0), U(0.09f), U(w + 0.04f), U(0.04f), skin == 1 ? p.body : p.trim);
    const float mx = 0.25f + len;
    c.RoundRect(Px(c, mx - 0.06f), Py(c, 0), U(0.18f), U(w + 0.16f), U(0.08f), Shade(p.trim, 0.85f));
    c.RoundRect(Px(c, mx - 0.08f), Py(c, 0.03f), U(0.12f), U(w + 0.08f), U(0.06f), p.trim);
    if (skin == 2)
        for (float x : {0.42f, 0.7f}) c.RoundRect(Px(c, x), Py(c, 0), U(0.05f), U(w * 0.5f), U(0.02f), Hex(0x2B3038));
}

void Body(Canvas& c, int skin) {
    const Palette p = PaletteOf(skin);
    c.Disc(Px(c, 0.04f), Py(c, -0.06f), U(0.7f), Hex(0x000000, 0.25f), U(0.06f));
    if (skin == 1) {
        // A carved octagon of jade with a gold band.
        for (int i = 0; i < 8; ++i) {
            // Bars 1.26 long and 0.52 wide, crossed at 45 degree steps, outline an octagon,
            // because the side of an octagon 1.26 across is about 0.52. The 22.5 degree start
            // points a corner, not a flat side, along the barrel.
            const float a = i * kPi / 4 + kPi / 8;
            c.RoundRect(Px(c, 0), Py(c, 0), U(1.26f), U(0.52f), U(0.14f), Shade(p.body, 0.85f), a);
        }
        c.Ball(Px(c, 0), Py(c, 0), U(0.6f), p.body);
        c.Ring(Px(c, 0), Py(c, 0), U(0.53f), U(0.07f), p.trim);
    } else {
        c.Ball(Px(c, 0), Py(c, 0), U(0.68f), p.body);
        if (skin == 2) {
            c.Ring(Px(c, 0), Py(c, 0), U(0.6f), U(0.06f), p.trim);
            for (int i = 0; i < 8; ++i) {
                const float a = i * kPi / 4;
                c.Ball(Px(c, 0.6f * std::cos(a)), Py(c, 0.6f * std::sin(a)), U(0.045f), Shade(p.trim, 1.15f));
            }
        } else {
            // Bronze spots on the frog's back.
            for (int i = 0; i < 5; ++i) {
                // The spots step back to front from x = -0.4 to 0.32 and alternate between the two
                // flanks, which leaves the middle clear for the socket.
                const float x = -0.4f + 0.18f * i, y = (i % 2 ? 0.36f : -0.38f);
                c.Disc(Px(c, x), Py(c, y), U(0.06f + 0.02f * Noise(i * 1.3f, 0, 3)), Shade(p.body, 0.8f));
            }
        }
    }
    // The socket where the next marble waits (0.26 units ahead of the centre).
    c.Disc(Px(c, 0.26f), Py(c, 0), U(0.25f), Shade(p.body, 0.55f));
    c.Ring(Px(c, 0.26f), Py(c, 0), U(0.25f), U(0.05f), Shade(p.trim, 0.9f));
    c.Glow(Px(c, 0.22f), Py(c, 0.04f), U(0.2f), Hex(0x000000, 0.35f));
    // Highlight towards the upper left.
    c.Glow(Px(c, -0.25f), Py(c, 0.28f), U(0.22f), Hex(0xFFFFFF, 0.35f), 1.6f);
}

// Paints an eye from back to front: lid, white, pupil, glint. Every size and offset is a fraction
// of r, so the eye scales as a whole. The pupil is moved by 0.2 r towards +x, which makes the eye
// look along the barrel; with r = 0.22 that is 0.044 units.
void Eye(Canvas& c, float x, float y, float r, Rgba lid) {
    c.Ball(Px(c, x), Py(c, y), U(r), lid);
    c.Disc(Px(c, x), Py(c, y), U(r * 0.72f), Hex(0xFFFFFF));
    c.Disc(Px(c, x + r * 0.2f), Py(c, y), U(r * 0.42f), Hex(0x2A1A0C));
    c.Disc(Px(c, x + r * 0.05f), Py(c, y + r * 0.2f), U(r * 0.16f), Hex(0xFFFFFF));
}

void Deco(Canvas& c, int skin) {
    const Palette p = PaletteOf(skin);
    switch (skin) {
        case 1:
            // The idol's calm face on the back of the head: brows, closed eyes, a gold gem.
            for (float y : {0.22f, -0.22f}) {
                // Faces look along +x, so left and right are mirrored in y and the brow, at x =
                // -0.28, lies behind the eye at -0.18.
                c.RoundRect(Px(c, -0.28f), Py(c, y), U(0.08f), U(0.22f), U(0.04f), Shade(p.body, 0.6f));
                c.RoundRect(Px(c, -0.18f), Py(c, y), U(0.05f), U(0.16f), U(0.025f), p.accent);
            }
            c.Ball(Px(c, -0.42f), Py(c, 0), U(0.09f), p.trim);
            c.Ball(Px(c, -0.42f), Py(c, 0), U(0.04f), Hex(0xE14B3B));
            break;
        case 2:
            // A visor with two glowing lenses.
            c.RoundRect(Px(c, -0.25f), Py(c, 0), U(0.2f), U(0.62f), U(0.09f), Hex(0x2B3038));
            for (float y : {0.15f, -0.15f}) {
                c.Glow(Px(c, -0.25f), Py(c, y), U(0.14f), p.accent, 1.5f);
                c.Disc(Px(c, -0.25f), Py(c, y), U(0.055f), Mix(p.accent, Hex(0xFFFFFF), 0.5f));
            }
            break;
        default:
            // The frog's big friendly eyes on top of its head.
            for (float y : {0.45f, -0.45f}) Eye(c, -0.14f, y, 0.22f, Shade(p.body, 1.1f));
            c.Disc(Px(c, -0.48f), Py(c, 0.42f), U(0.08f), Hex(0xFF9E9E, 0.5f));
            c.Disc(Px(c, -0.48f), Py(c, -0.42f), U(0.08f), Hex(0xFF9E9E, 0.5f));
            break;
    }
}

void Flash(Canvas& c) {
    // Uses the same constant as PartSize, so moving the muzzle resizes the picture with it.
    const float x = CannonPose::kMuzzleX;
    c.Glow(Px(c, x), Py(c, 0), U(0.62f), Hex(0xFFD66B, 0.95f), 1.1f);
    c.Star(Px(c, x), Py(c, 0), U(0.55f), 6, 0.3f, Hex(0xFFF6D0));
    c.Glow(Px(c, x), Py(c, 0), U(0.3f), Hex(0xFFFFFF), 1.0f);
}

void Stars(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        // Three stars 120 degrees apart around the picture's centre, so turning the part makes
        // them circle the head. Their glow reaches 0.8 + 0.28 = 1.08 units, inside the half width
        // of 1.15.
        const float a = i * 2 * kPi / 3;
        const float x = 0.8f * std::cos(a), y = 0.8f * std::sin(a);
        c.Glow(Px(c, x), Py(c, y), U(0.28f), Hex(0xFFE34A, 0.6f));
        c.Star(Px(c, x), Py(c, y), U(0.22f), 5, 0.45f, Hex(0xFFE34A), a);
    }
}

const char* PartText(CannonArt::Part part) {
    // Indexed by the value of Part, so the order must match the enum. A part added to the enum and
    // to kParts without a name here would yield a null pointer.
    static constexpr std::array<const char*, CannonArt::kParts> kNames{"shadow", "base",  "barrel", "body",
                                                                       "deco",   "flash", "stars"};
    return kNames[static_cast<std::size_t>(part)];
}

}  // namespace

std::string CannonArt::SpriteName(int skin, Part part) {
    // These three look the same for every skin, so their names leave the skin out.
    if (part == Part::Flash || part == Part::Stars || part == Part::Shadow)
        return std::string("cannon_") + PartText(part);
    return "cannon_" + std::to_string(skin) + "_" + PartText(part);
}

std::shared_ptr<const engine::SkeletonData> CannonArt::Skeleton() {
    // Built on the first call and then shared by every cannon; it is const because a change would
    // show in all of them.
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->name = "cannon";
        // Just names and lengths in seconds are set here; the movement itself is computed by
        // CannonPose from the playing animation's name and time.
        d->AddAnimation("fashe", 0.3f);
        d->AddAnimation("daiji", 1.0f);
        d->AddAnimation("huanqiu", 0.25f);
        d->AddAnimation("xuanzhuan", 1.0f);
        for (int s = 0; s < kSkins; ++s) d->AddSkin(SkinName(s));
        return d;
    }();
    return data;
}

// The product is cut to a whole number: 2.3 units at 120 pixels each give 276.
int CannonArt::PartPixels(Part part) { return static_cast<int>(PartSize(part) * kPixelsPerUnit); }

engine::Bitmap CannonArt::PartBitmap(int skin, Part part) {
    const int size = PartPixels(part);
    Canvas c(size, size);
    switch (part) {
        case Part::Shadow:
            Shadow(c);
            break;
        case Part::Base:
            Base(c, skin);
            break;
        case Part::Barrel:
            Barrel(c, skin);
            break;
        case Part::Body:
            Body(c, skin);
            break;
        case Part::Deco:
            Deco(c, skin);
            break;
        case Part::Flash:
            Flash(c);
            break;
        case Part::Stars:
            Stars(c);
            break;
    }
    return c.ToBitmap();
}

bool CannonArt::Register() {
    std::vector<engine::Sprites::BitmapRequest> set;
    for (int skin = 0; skin < kSkins; ++skin)
        for (int p = 0; p < kParts; ++p) {
            const auto part = static_cast<Part>(p);
            const int side = PartPixels(part);
            // The shared parts are queued once per skin under the same name, so 21 requests carry
            // 15 names; the repeats are harmless since their pictures don't depend on the skin.
            // The lambda copies skin and part because it is called after the loop has moved on.
            set.push_back({SpriteName(skin, part),
                           [skin, part] { return PartBitmap(skin, part); },
                           kPixelsPerUnit,
                           {0.5f, 0.5f},
                           {side, side}});
        }
    const bool ok = engine::Sprites::FromBitmapsIfMissing(set);
    if (!ok) engine::Log::Error("CannonArt: could not make the cannon sprites");
    return ok;
}

engine::GameObject* CannonArt::Build(engine::Transform* parent, int skin, int order) {
    // Must come before the Sprites::Get calls below, which look the parts up by name. A failure is
    // logged and building goes on.
    Register();
    auto* go = engine::GameObject::Create("cannon " + std::to_string(skin), parent);
    auto* anim = go->AddComponent<engine::SkeletonAnimation>(Skeleton());
    anim->skeleton.SetSkin(SkinName(skin));
    anim->state.SetAnimation(0, "daiji", true);
    auto* pose = go->AddComponent<CannonPose>();
    auto part = [&](Part p, int partOrder) {
        auto* child = engine::GameObject::Create(PartText(p), go->transform());
        child->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(SpriteName(skin, p)))->sortingOrder =
            partOrder;
        return child;
    };
    pose->shadow = part(Part::Shadow, order - 1);
    // The base gets no handle because CannonPose has none for it: it has no movement of its own.
    part(Part::Base, order);
    pose->barrel = part(Part::Barrel, order + 1);
    pose->body = part(Part::Body, order + 2);
    pose->deco = part(Part::Deco, order + 3);
    pose->flash = part(Part::Flash, order + 4);
    // The dizzy stars circle above everything near the cannon.
    pose->stars = part(Part::Stars, order + 300);
    // One cannon takes the sorting orders from order - 1 to order + 4, plus order + 300, so
    // neighbours need that much room to avoid interleaving.
    return go;
}
