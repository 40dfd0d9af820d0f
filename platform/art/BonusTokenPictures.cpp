/*
 * Paints the bonus token pictures in code and registers them as sprites. Each painter walks the
 * pixels of a Canvas in marble units, with the centre at 0 and v pointing up, and lays colours
 * over one another from back to front. Shapes are signed distances, negative inside; dividing by
 * the pixel size turns them into pixels for Coverage, which keeps edges equally sharp at any
 * resolution. Register ties each painter to its sprite name, and Icon draws on Glyph or hands over
 * to Firefly.
 */
#include "platform/art/BonusTokenPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Sprites.h"
#include "platform/art/MarblePictures.h"
#include "platform/art/Paint.h"

using namespace art;
namespace sd = art::sd;

namespace {

// The glyph of a kind in marble units, negative inside.
float Glyph(int kind, float u, float v) {
    // The shapes combine by distance: min joins two of them, max keeps their overlap, and max with
    // a negated distance cuts one out of the other.
    switch (kind) {
        case 0:  // stop: a pause sign
            return std::min(sd::Box(u - 0.15f, v, 0.08f, 0.3f, 0.04f), sd::Box(u + 0.15f, v, 0.08f, 0.3f, 0.04f));
        case 1: {  // slow: a snail shell spiral on a foot
            const float r = std::sqrt(u * u + (v - 0.06f) * (v - 0.06f));
            const float a = std::atan2(v - 0.06f, u) + engine::kPi;
            // Subtracting an amount that grows with the angle shifts the radius, and fmod folds
            // the result into bands 0.09 wide. Each band carries a line reaching 0.018 to either
            // side of its middle, which reads as a spiral.
            const float spiral = std::fabs(std::fmod(r - a * 0.045f + 0.2f, 0.09f) - 0.045f) - 0.018f;
            // The max trims the spiral to a disc of radius 0.26; the foot is joined on afterwards,
            // so it is not trimmed.
            return std::min(std::max(spiral, r - 0.26f), sd::Box(u + 0.02f, v + 0.27f, 0.34f, 0.05f, 0.05f));
        }
        case 2: {  // reverse: an arrow bending back round
            const float r = std::sqrt(u * u + v * v);
            const float a = std::atan2(v, u);
            // The band runs from radius 0.18 to 0.30. Angles below -2.1 radians, about 60 degrees
            // at the lower left, get the distance 1 and so stay empty, leaving a gap for the
            // arrowhead.
            const float ring = std::max(std::fabs(r - 0.24f) - 0.06f, a < -2.1f ? 1.0f : -1.0f);
            return std::min(ring, sd::Triangle(-(u + 0.17f) * 1.0f, (v + 0.2f) * 1.0f, 0.14f));
        }
        case 4: {  // aiming line: crosshair
            const float ring = std::fabs(sd::Circle(u, v, 0.26f)) - 0.045f;
            const float bars = std::min(sd::Box(u, v, 0.04f, 0.38f), sd::Box(u, v, 0.38f, 0.04f));
            // The bars are cut away within 0.1 of the centre, so the aiming point stays open.
            return std::min(ring, std::max(bars, -sd::Circle(u, v, 0.1f)));
        }
        case 5: {  // extra time: a clock face with a plus
            const float ring = std::fabs(sd::Circle(u + 0.05f, v + 0.03f, 0.26f)) - 0.05f;
            // A segment has no width of its own; taking 0.035 off its distance makes a rounded
            // hand of that radius. Both hands start at the clock's centre, (-0.05, -0.03).
            const float hands = std::min(sd::Segment(u, v, -0.05f, -0.03f, -0.05f, 0.15f),
                                         sd::Segment(u, v, -0.05f, -0.03f, 0.07f, -0.03f)) -
                                0.035f;
            const float plus =
                std::min(sd::Box(u - 0.3f, v - 0.3f, 0.12f, 0.04f), sd::Box(u - 0.3f, v - 0.3f, 0.04f, 0.12f));
            return std::min({ring, hands, plus});
        }
        default:
            // A distance of 1 counts as outside everywhere, so a kind without a glyph gets a bare
            // coin. The firefly kind does not come this way, as Icon branches off first.
            return 1;
    }
}

}  // namespace

std::string BonusTokenPictures::IconName(int kind) {
    return kind == kFireflyKind ? "bonus_firefly" : "bonus_" + std::to_string(kind);
}

std::string BonusTokenPictures::RingName(const std::string& skin) { return "bonus_ring_" + skin; }

engine::Bitmap BonusTokenPictures::Icon(int kind, int pixels) {
    if (kind == kFireflyKind) return Firefly(pixels);
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float d = Glyph(kind, u, v);
        // A cream coin behind the glyph keeps it readable on any marble colour.
        const float coin = sd::Circle(u, v, 0.52f);
        // The dark disc reaches 0.52 and the cream one 0.47, so a rim 0.05 wide remains visible.
        p.Over(Hex(0xA8641E), 0.9f * Coverage(coin / px));
        p.Over(art::Mix(Hex(0xFFF4D6), Hex(0xF6DFA8), Smoothstep(0.5f, -0.5f, v)), Coverage((coin + 0.05f) / px));
        p.Over(Hex(0xD9542B), Coverage(d / px));
    });
    return canvas.ToBitmap();
}

engine::Bitmap BonusTokenPictures::Firefly(int pixels) {
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + (v + 0.15f) * (v + 0.15f));
        p.Over(Hex(0xFFF27A), 0.8f * (1 - Smoothstep(0.0f, 0.7f, r)));
        for (int side = -1; side <= 1; side += 2) {
            // The loop runs for -1 and 1 only, placing a wing at u = -0.2 and one at 0.2. They are
            // painted before the body, which covers their roots.
            const float wx = u - 0.2f * static_cast<float>(side), wy = v - 0.2f;
            // The scaled radius minus 1 is zero on the ellipse's edge; the factor 0.2 brings it
            // back to roughly marble units, so that the edge softens over about a pixel.
            p.Over(Hex(0xE8F6FF), 0.7f * Coverage((std::sqrt(wx * wx / 0.04f + wy * wy / 0.06f) - 1) * 0.2f / px));
        }
        p.Over(Hex(0x5A3A22), Coverage(sd::Circle(u, v - 0.12f, 0.13f) / px));
        p.Over(Hex(0xFFE94A),
               Coverage((std::sqrt(u * u / 0.02f + (v + 0.16f) * (v + 0.16f) / 0.04f) - 1) * 0.14f / px));
    });
    return canvas.ToBitmap();
}

engine::Bitmap BonusTokenPictures::Ring(int skinIndex, int pixels) {
    Canvas canvas(pixels, pixels);
    // The index chooses the tint here and the name in Register, so kSkins and the colours of
    // MarblePictures::Base must keep the same order.
    const Rgb c = art::Mix(MarblePictures::Base(skinIndex), Rgb{1, 1, 1}, 0.35f);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + v * v);
        // A wide tinted halo, fading out 0.1 to either side of radius 0.86, lies under a white
        // core only 0.03 wide to either side.
        p.Over(c, 0.8f * (1 - Smoothstep(0.0f, 0.1f, std::fabs(r - 0.86f))));
        p.Over(Rgb{1, 1, 1}, 0.9f * (1 - Smoothstep(0.0f, 0.03f, std::fabs(r - 0.86f))));
    });
    return canvas.ToBitmap();
}

engine::Bitmap BonusTokenPictures::ScoreBall(int pixels) {
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + v * v);
        p.Over(Hex(0xFFD54A), 0.5f * (1 - Smoothstep(0.5f, 0.95f, r)));
        p.Over(Hex(0xB86E12), Coverage(sd::Circle(u, v, 0.56f) / px));
        p.Over(art::Mix(Hex(0xFFE9A0), Hex(0xF2A81D), Smoothstep(0.5f, -0.5f, v)),
               Coverage((sd::Circle(u, v, 0.5f)) / px));
        // A star on the coin.
        const float a = std::atan2(v, u) + engine::kPi / 2;
        // The star's edge moves between radius 0.12 and 0.32 five times in a turn. This is a
        // radial difference, not a true distance, which is near enough for edge smoothing.
        const float star = r - (0.22f + 0.1f * std::cos(5 * a));
        p.Over(Hex(0xFFFFFF), Coverage(star / px));
        p.Over(Hex(0xFFFFFF), 0.7f * Coverage(sd::Circle(u + 0.22f, v - 0.25f, 0.07f) / px));
    });
    return canvas.ToBitmap();
}

engine::Bitmap BonusTokenPictures::Boom(int pixels) {
    Canvas canvas(pixels, pixels);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + v * v);
        const float a = std::atan2(v, u);
        // The ray length swings between 0.3 and 0.9, eight times in a turn. The factor of the
        // angle has to be a whole number, or a seam would show where atan2 jumps from pi to -pi.
        const float rays = 0.6f + 0.3f * std::cos(8 * a);
        p.Over(Hex(0xFF9A1F), 0.9f * (1 - Smoothstep(rays - 0.1f, rays + 0.1f, r)));
        p.Over(Hex(0xFFF3B0), 1 - Smoothstep(0.2f, 0.45f, r));
    });
    return canvas.ToBitmap();
}

engine::Bitmap BonusTokenPictures::Sandstorm(int pixels) {
    Canvas canvas(pixels, pixels);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + v * v);
        // Taking three times the angle from the radius term bends the bands into three spiral
        // arms. Opacity then varies from 0.35 to 0.7 before the outer fade.
        const float swirl = 0.5f + 0.5f * std::sin(10 * r - 3 * std::atan2(v, u));
        p.Over(Hex(0xD9A860), (0.35f + 0.35f * swirl) * (1 - Smoothstep(0.6f, 0.98f, r)));
    });
    return canvas.ToBitmap();
}

engine::Bitmap BonusTokenPictures::Scorpion(int pixels) {
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        // Facing up: body, two claws ahead, a curled tail behind.
        const float body = (std::sqrt(u * u / 0.05f + v * v / 0.11f) - 1) * 0.2f;
        const float clawL = sd::Circle(u + 0.22f, v - 0.38f, 0.1f);
        const float clawR = sd::Circle(u - 0.22f, v - 0.38f, 0.1f);
        const float armL = sd::Segment(u, v, -0.08f, 0.15f, -0.22f, 0.36f) - 0.04f;
        const float armR = sd::Segment(u, v, 0.08f, 0.15f, 0.22f, 0.36f) - 0.04f;
        const float tail = std::fabs(sd::Circle(u, v + 0.45f, 0.14f)) - 0.045f;
        // Starting at 1, well outside, lets the first pair of legs win the min. The pairs begin at
        // heights 0.08, -0.02 and -0.12.
        float legs = 1;
        for (int i = 0; i < 3; ++i) {
            const float y = 0.08f - 0.1f * static_cast<float>(i);
            legs = std::min({legs, sd::Segment(u, v, -0.1f, y, -0.32f, y - 0.05f) - 0.02f,
                             sd::Segment(u, v, 0.1f, y, 0.32f, y - 0.05f) - 0.02f});
        }
        const float shape = std::min({body, clawL, clawR, armL, armR, tail, legs});
        // The same shape grown by 0.03 is painted first in the dark colour, which leaves an
        // outline round the whole figure.
        p.Over(Hex(0x2A160C), Coverage((shape - 0.03f) / px));
        p.Over(art::Mix(Hex(0xC0622A), Hex(0x7A2E12), Smoothstep(0.4f, -0.4f, v)), Coverage(shape / px));
    });
    return canvas.ToBitmap();
}

bool BonusTokenPictures::Register() {
    bool ok = true;
    const float ppu = MarblePictures::kPixelsPerUnit;
    // The call stands to the left of "&& ok" here and below, so one failure does not keep the
    // later sprites from being registered.
    ok = engine::Sprites::FromBitmapIfMissing(
             ScoreBallName(), [] { return ScoreBall(); }, ppu) != nullptr &&
         ok;
    ok = engine::Sprites::FromBitmapIfMissing(
             BoomName(), [] { return Boom(); }, ppu) != nullptr &&
         ok;
    // A sixth of the usual pixels per unit makes each pixel six times as large: 256 pixels cover
    // the width of 1536 ordinary ones.
    ok = engine::Sprites::FromBitmapIfMissing(
             SandstormName(), [] { return Sandstorm(); }, ppu / 6) != nullptr &&
         ok;
    ok = engine::Sprites::FromBitmapIfMissing(
             ScorpionName(), [] { return Scorpion(); }, ppu) != nullptr &&
         ok;
    for (int kind = 0; kind < kKinds; ++kind)
        ok = engine::Sprites::FromBitmapIfMissing(
                 IconName(kind), [kind] { return Icon(kind); }, MarblePictures::kPixelsPerUnit) != nullptr &&
             ok;
    for (int s = 0; s < static_cast<int>(std::size(kSkins)); ++s)
        ok = engine::Sprites::FromBitmapIfMissing(
                 RingName(kSkins[s]), [s] { return Ring(s); }, MarblePictures::kPixelsPerUnit) != nullptr &&
             ok;
    return ok;
}
