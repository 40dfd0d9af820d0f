/*
 * Paints the end hole as one square bitmap, in one of three looks chosen by skin number. Hole
 * makes the canvas and passes its centre to one painter, which lays shapes from back to front:
 * later calls cover earlier ones, so their order is part of the picture. The three painters share
 * Vortex for the pit and add their own rim, shadow and highlights in fixed pixel sizes, so kSize
 * cannot change alone.
 */
#include "platform/art/HoleArt.h"

#include <cmath>
#include <numbers>

#include "platform/art/PixelCanvas.h"

using namespace art::px;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A dark pit whose colour spirals towards the centre.
void Vortex(Canvas& c, float cx, float cy, float r, Rgba outer, Rgba inner, float twist) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = std::hypot(dx, dy);
            // Only an early out: the coverage below already reaches 0 at r + 0.5.
            if (d > r + 1) continue;
            const float a = std::atan2(dy, dx);
            // Three arms, from the factor 3 on the angle. The phase gains twist full cycles from
            // rim to centre, so with twist 1.2 an arm winds 1.2 / 3 = 0.4 of a turn.
            const float arm = 0.5f + 0.5f * std::sin(3 * a + twist * (1 - d / r) * 2 * kPi);
            Rgba col = Mix(inner, outer, Smooth(0.0f, 1.0f, d / r));
            col = Shade(col, 0.8f + 0.35f * arm * Smooth(0.1f, 0.6f, d / r));
            c.Over(x, y, col, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        }
}

void GoldenVortex(Canvas& c, float m) {
    const Rgba gold = Hex(0xF2B632), goldDark = Hex(0xA8641E);
    c.Disc(m + 5, m + 7, 84, Hex(0x000000, 0.3f), 6);
    c.Ball(m, m, 84, gold);
    // Rim studs.
    for (int i = 0; i < 12; ++i) {
        const float a = i * 2 * kPi / 12;
        c.Ball(m + 74 * std::cos(a), m + 74 * std::sin(a), 6, Shade(gold, 1.2f));
    }
    c.Ring(m, m, 63, 5, goldDark);
    Vortex(c, m, m, 60, Hex(0x6B3A12), Hex(0x120804), 1.2f);
    c.Glow(m, m, 26, Hex(0x000000, 0.85f));
    c.Ring(m - 2, m - 2, 80, 4, Hex(0xFFF2B8, 0.55f));
}

void StoneWell(Canvas& c, float m) {
    const Rgba stone = Hex(0xB3A796), mortar = Hex(0x6F6456);
    c.Disc(m + 5, m + 7, 86, Hex(0x000000, 0.3f), 6);
    c.Disc(m, m, 86, mortar);
    // Two courses of blocks around the rim, lit from the upper left.
    for (int ring = 0; ring < 2; ++ring) {
        const int n = ring == 0 ? 14 : 11;
        const float rr = ring == 0 ? 74.0f : 58.0f;
        for (int i = 0; i < n; ++i) {
            // The inner course starts half a block round, so its joints do not begin in line with
            // the outer ones.
            const float a = (i + 0.5f * ring) * 2 * kPi / n;
            const float x = m + rr * std::cos(a), y = m + rr * std::sin(a);
            const float light =
                0.95f + 0.18f * (-std::cos(a) - std::sin(a)) * 0.5f + 0.1f * Noise(i * 1.3f, ring * 3.0f, 41);
            // The extra quarter turn lays the long side of a block along the rim instead of
            // pointing it at the centre.
            c.RoundRect(x, y, ring == 0 ? 30 : 24, 16, 5, Shade(stone, light), a + kPi / 2);
        }
    }
    Vortex(c, m, m, 46, Hex(0x1F4A5A), Hex(0x050E14), 0.35f);
    c.Ring(m - 10, m - 12, 20, 3, Hex(0x9FE3F0, 0.35f));  // a glint on the water
    c.Glow(m, m, 22, Hex(0x000000, 0.7f));
}

void GlowingPortal(Canvas& c, float m) {
    const Rgba teal = Hex(0x38C6B4), violet = Hex(0x7A48EC), white = Hex(0xFFFFFF);
    c.Glow(m, m, 95, Mix(teal, white, 0.3f), 1.4f);
    c.Ring(m, m, 72, 14, Mix(violet, teal, 0.4f));
    c.Ring(m, m, 72, 6, Mix(teal, white, 0.5f));
    for (int i = 0; i < 8; ++i) {
        const float a = i * 2 * kPi / 8 + 0.2f;
        c.Star(m + 72 * std::cos(a), m + 72 * std::sin(a), 11, 4, 0.2f, white, a);
    }
    Vortex(c, m, m, 64, violet, Hex(0x140A30), 1.6f);
    c.Glow(m, m, 30, Hex(0xFFFFFF, 0.45f), 2.5f);
    c.Glow(m, m, 16, Hex(0x000000, 0.6f));
}

}  // namespace

engine::Bitmap HoleArt::Hole(int skin) {
    Canvas c(kSize, kSize);
    const float m = kSize / 2.0f;
    switch (skin) {
        case 1:
            StoneWell(c, m);
            break;
        case 2:
            GlowingPortal(c, m);
            break;
        // Skin 0 and every number without a case of its own end here.
        default:
            GoldenVortex(c, m);
            break;
    }
    return c.ToBitmap();
}
