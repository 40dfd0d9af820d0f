/*
 * Paints the end cap, the guard marble, the scarab and the kiss bug into bitmaps, pixel by pixel,
 * from signed distance shapes. A picture starts on a fresh canvas and is built back to front,
 * because a later stroke covers an earlier one; reordering the strokes changes what hides what.
 * Bodies go through Blob, which adds rim and sheen, while thin parts such as legs, eyes and
 * antennae are painted directly. Distances are divided by the canvas pixel size before they become
 * coverage, so edges stay equally soft at any resolution. Animation depends on the frame number
 * alone, and nothing is kept between calls.
 */
#include "platform/art/CreaturePictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "platform/art/Paint.h"

using namespace art;
namespace sd = art::sd;

namespace {

// An approximate signed distance: k is 1 on the outline, so the result is negative inside and
// positive outside. It is exact along the shorter axis and too small along the longer one: with a
// = 0.44 and b = 0.5, the point (0, 0.6) has k = 1.2 and gives 0.088, not 0.1. That is enough for
// soft edges. Both radii must be above zero.
float Ellipse(float u, float v, float a, float b) {
    const float k = std::sqrt(u * u / (a * a) + v * v / (b * b));
    return (k - 1) * std::min(a, b);
}

// Draws a shape with a soft darker rim of its own hue and a gentle top-left sheen.
template <class Dist>
void Blob(Canvas& canvas, Dist dist, Rgb fill, float alpha = 1, float sheen = 0.35f) {
    const float px = canvas.pixelSize();
    // The rim is the fill darkened, not black, so the outline keeps the hue of the shape.
    const Rgb rim = art::Scale(fill, 0.55f);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float d = dist(u, v);
        const float cover = Coverage(d / px);
        if (cover <= 0) return;
        // Goes from 0 at a depth of 0.05 to 1 on the outline, so a shape thinner than about 0.1
        // never shows its pure fill colour.
        const float inner = Smoothstep(-0.05f, 0.0f, d);
        Rgb c = Mix(fill, rim, inner * 0.8f);
        // Two conditions multiplied: deep inside the shape, and towards larger v and smaller u.
        // The first keeps the sheen off the rim, the second puts it at the upper left.
        const float light = (1 - Smoothstep(-0.25f, 0.0f, d)) * Smoothstep(-0.3f, 0.6f, v - u);
        p.Over(Mix(c, Rgb{1, 1, 1}, sheen * light), alpha * cover);
    });
}

}  // namespace

engine::Bitmap CreaturePictures::BallEnd(int pixels) {
    Canvas canvas(pixels, pixels);
    // A golden cap with a crown of soft ridges and a cream jewel: the chain's friendly full stop.
    art::Sphere(
        canvas,
        [](float u, float v, float) {
            const float r = std::sqrt(u * u + v * v);
            // Twelve ridges around the cap. The factor has to be a whole number, or the pattern
            // would break where atan2 jumps from pi to -pi.
            const float ridge = 0.5f + 0.5f * std::cos(12 * std::atan2(v, u));
            Rgb gold = Mix(Hex(0xF2B632), Hex(0xFFE08A), ridge * Smoothstep(0.45f, 0.9f, r));
            // Replaces the ridges inside radius 0.5 with a smooth dish that darkens outwards, so
            // the jewel painted later appears to sit in a hollow.
            if (r < 0.5f) gold = Mix(Hex(0xFFD34F), Hex(0xE59A17), Smoothstep(0.38f, 0.5f, r));
            return gold;
        },
        0.5f);
    Blob(
        canvas, [](float u, float v) { return sd::Circle(u, v, 0.22f); }, Hex(0xFFF4D6));
    return canvas.ToBitmap();
}

engine::Bitmap CreaturePictures::Guard(int pixels) {
    Canvas canvas(pixels, pixels);
    art::Sphere(
        canvas,
        [](float u, float v, float) { return Mix(Hex(0xB9C6D8), Hex(0x7C8CA6), Smoothstep(-1.0f, 1.0f, u - v)); },
        0.5f);
    // The minimum of two distances is their union. The triangle gets v negated so that it points
    // down, and taking 0.02 off its distance swells it a little and rounds its corners.
    auto shield = [](float u, float v) {
        // Rounded top, pointed bottom: a box joined to a downward triangle.
        return std::min(sd::Box(u, v - 0.16f, 0.4f, 0.26f, 0.1f), sd::Triangle(u, -(v + 0.1f), 0.42f) - 0.02f);
    };
    // Taking 0.05 off the distance gives a larger shield in gold. The blue one painted next covers
    // the middle and leaves a gold border.
    Blob(
        canvas, [&](float u, float v) { return shield(u, v) - 0.05f; }, Hex(0xFFC23A), 1, 0.2f);
    Blob(canvas, shield, Hex(0x2F7FE0), 1, 0.4f);
    Blob(
        canvas, [](float u, float v) { return sd::Star(u, v - 0.04f, 0.2f, 0.45f); }, Hex(0xFFFFFF), 1, 0);
    return canvas.ToBitmap();
}

engine::Bitmap CreaturePictures::Scarab(int frame, int pixels) {
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    // The double modulo wraps negative frames too: frame -1 gives -1, then 7, then 7, which is 7/8
    // of a walking cycle.
    const float step =
        2 * engine::kPi * static_cast<float>(((frame % kScarabFrames) + kScarabFrames) % kScarabFrames) / kScarabFrames;
    const Rgb leg = Hex(0x3B2A1A);
    // Six legs in two tripods swinging in turn.
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        // Collects the nearest distance over the six legs so they are painted in one go; separate
        // strokes would blend twice where they overlap at the joints.
        float d = 1e9f;
        for (int i = 0; i < 3; ++i) {
            const float y0 = 0.22f - 0.3f * static_cast<float>(i);
            for (int side = -1; side <= 1; side += 2) {
                // Legs with an even i + (side > 0) swing in phase: front left, middle right and
                // rear left. The other three are half a cycle behind, which makes the two tripods.
                const float swing = 0.12f * std::sin(step + ((i + (side > 0)) % 2 ? engine::kPi : 0.0f));
                const float sx = static_cast<float>(side);
                // The hip end stays fixed, while the swing moves the knee. The lower segment below
                // uses the same offset at both ends, so the leg stays joined.
                d = std::min(d, sd::Segment(u, v, 0.3f * sx, y0, 0.62f * sx, y0 + 0.1f + swing) - 0.045f);
                d = std::min(d,
                             sd::Segment(u, v, 0.62f * sx, y0 + 0.1f + swing, 0.74f * sx, y0 - 0.06f + swing) - 0.04f);
            }
        }
        p.Over(leg, Coverage(d / px));
        // Antennae with little round tips.
        const float wave = 0.04f * std::sin(step * 2);
        float a = std::min(sd::Segment(u, v, -0.1f, 0.6f, -0.28f + wave, 0.86f),
                           sd::Segment(u, v, 0.1f, 0.6f, 0.28f - wave, 0.86f)) -
                  0.03f;
        // The tips take the same wave offset as the upper ends of the antennae, and must keep
        // doing so to stay attached.
        a = std::min(
            {a, sd::Circle(u + 0.28f - wave, v - 0.86f, 0.06f), sd::Circle(u - 0.28f + wave, v - 0.86f, 0.06f)});
        p.Over(leg, Coverage(a / px));
    });
    // The body goes on after the legs to hide their roots, and runs from head to tail so that the
    // neck plate overlaps the head and the wing cases overlap the plate.
    Blob(
        canvas, [](float u, float v) { return Ellipse(u, v - 0.5f, 0.26f, 0.18f); }, Hex(0x2E6B5E));  // head
    Blob(
        canvas, [](float u, float v) { return Ellipse(u, v - 0.3f, 0.34f, 0.14f); }, Hex(0x2A8C78));  // neck plate
    Blob(
        canvas, [](float u, float v) { return Ellipse(u, v + 0.16f, 0.44f, 0.5f); }, Hex(0x2FB59A), 1, 0.5f);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        // The split between the wing cases, a golden sheen spot on each, and two bright eyes.
        const float inBody = Coverage(Ellipse(u, v + 0.16f, 0.44f, 0.5f) / px);
        // Clipped to the body ellipse, whose lower end is at v = -0.66; the fade between -0.5 and
        // -0.62 ends the line before the tail.
        p.Over(Hex(0x17594B), inBody * Coverage((std::fabs(u) - 0.018f) / px) * Smoothstep(-0.62f, -0.5f, v));
        for (int side = -1; side <= 1; side += 2)
            p.Over(Hex(0xFFE9A0),
                   0.55f * Coverage(Ellipse(u - 0.2f * static_cast<float>(side), v - 0.02f, 0.08f, 0.13f) / px));
        for (int side = -1; side <= 1; side += 2) {
            const float ex = u - 0.13f * static_cast<float>(side), ey = v - 0.56f;
            p.Over(Hex(0xFFFFFF), Coverage(sd::Circle(ex, ey, 0.065f) / px));
            p.Over(Hex(0x1B1B2A), Coverage(sd::Circle(ex, ey - 0.015f, 0.035f) / px));
        }
    });
    return canvas.ToBitmap();
}

engine::Bitmap CreaturePictures::KissBug(bool flying, int frame, int pixels) {
    const int size = pixels * kKissCanvas;
    Canvas canvas(size, size);
    const float px = canvas.pixelSize();
    // Canvas units: the marble is the disc of radius 0.5 in the middle; the bug sits on its upper right.
    const int count = flying ? kKissFlyFrames : kKissIdleFrames;
    // Frames wrap as in the scarab. t stays below 1: the last of eight flying frames has t =
    // 0.875, so the bug is nearly, not fully, faded.
    const float t = static_cast<float>(((frame % count) + count) % count) / static_cast<float>(count);
    const float rise = flying ? t : 0.0f;
    // Climbs steadily while the sideways motion speeds up, giving a curved path: from (0.2, 0.22)
    // at t = 0 to about (0.71, 0.75) at t = 0.875.
    const float cx = 0.2f + 0.55f * rise * rise + 0.1f * rise, cy = 0.22f + 0.6f * rise;
    const float s = 0.25f * (1 - 0.35f * rise);
    const float alpha = flying ? 1 - Smoothstep(0.55f, 1.0f, t) : 1.0f;
    const float flap = flying ? std::sin(t * 6 * engine::kPi) : 0.0f;
    // Over four idle frames this is 0, 0.04, 0, -0.04 in the bug's own units, or at most 0.01
    // canvas units once scaled by s = 0.25.
    const float bob = flying ? 0.0f : 0.04f * std::sin(t * 2 * engine::kPi);
    // Turns canvas coordinates into the bug's own, where one unit is s canvas units. A distance
    // measured there must be multiplied by s before it is divided by px, or edges would change
    // softness as the bug shrinks.
    auto local = [&](float u, float v, float& x, float& y) {
        x = (u - cx) / s;
        y = (v - cy - bob * s) / s;
    };
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        float x, y;
        local(u, v, x, y);
        if (flying) {
            // Translucent wings fanning out from under the shell.
            for (int side = -1; side <= 1; side += 2) {
                const float wx = x - 0.75f * static_cast<float>(side), wy = y - 0.35f - 0.25f * flap;
                p.Over(Hex(0xE8F6FF), 0.6f * alpha * Coverage(Ellipse(wx, wy, 0.55f, 0.9f) * s / px));
            }
        }
        // Hearts trailing the flight.
        if (flying)
            for (int k = 1; k <= 2; ++k) {
                // The hearts lie behind the bug, down and to the left, and are placed in canvas
                // units, so they keep their size while the bug shrinks.
                const float back = 0.18f * static_cast<float>(k);
                const float hx = u - (cx - back * 0.8f), hy = v - (cy - back);
                p.Over(Hex(0xFF6FAE), alpha * 0.85f * Coverage(sd::Heart(hx, hy, 0.09f) / px));
            }
    });
    auto shell = [&](float u, float v) {
        float x, y;
        local(u, v, x, y);
        return Ellipse(x, y, 0.95f, 0.85f) * s;
    };
    auto head = [&](float u, float v) {
        float x, y;
        local(u, v, x, y);
        return Ellipse(x, y - 0.85f, 0.55f, 0.42f) * s;
    };
    Blob(canvas, head, Hex(0x4A2840), alpha, 0.3f);
    Blob(canvas, shell, Hex(0xF0384B), alpha, 0.55f);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        float x, y;
        local(u, v, x, y);
        // The shell function already includes the factor s, so here it is divided by px alone. The
        // mask keeps spots and split from spilling over the outline.
        const float inShell = Coverage(shell(u, v) / px);
        // Plum spots and the wing split, soft instead of black.
        float spots = std::min({sd::Circle(x - 0.45f, y - 0.1f, 0.2f), sd::Circle(x + 0.45f, y - 0.1f, 0.2f),
                                sd::Circle(x - 0.3f, y + 0.45f, 0.16f), sd::Circle(x + 0.3f, y + 0.45f, 0.16f)});
        p.Over(Hex(0x5A1838), alpha * inShell * Coverage(spots * s / px));
        // The edges are given in falling order on purpose: the factor is 1 below y = 0.5 and 0
        // above 0.7, so the split ends before the head.
        p.Over(Hex(0x8E1B33), alpha * inShell * Coverage((std::fabs(x) - 0.04f) * s / px) * Smoothstep(0.7f, 0.5f, y));
        // A happy face: big eyes with a shine and rosy cheeks.
        for (int side = -1; side <= 1; side += 2) {
            const float ex = x - 0.22f * static_cast<float>(side), ey = y - 0.95f;
            p.Over(Hex(0xFFFFFF), alpha * Coverage(sd::Circle(ex, ey, 0.16f) * s / px));
            p.Over(Hex(0x24142A), alpha * Coverage(sd::Circle(ex, ey - 0.03f, 0.09f) * s / px));
            p.Over(Hex(0xFFFFFF), alpha * Coverage(sd::Circle(ex + 0.04f, ey + 0.02f, 0.035f) * s / px));
        }
        // Antennae.
        const float a =
            std::min(sd::Segment(x, y, -0.15f, 1.15f, -0.4f, 1.5f), sd::Segment(x, y, 0.15f, 1.15f, 0.4f, 1.5f)) -
            0.05f;
        p.Over(Hex(0x4A2840), alpha * Coverage(a * s / px));
    });
    return canvas.ToBitmap();
}
