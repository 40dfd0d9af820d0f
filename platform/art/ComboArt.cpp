/*
 * Draws a combo digit by measuring, for each pixel, how far it lies from the digit's centre lines.
 * Strokes gives those lines as polylines on a small grid, Distance finds the nearest segment, and
 * Digit turns the result into a shadow, a dark outline and a gradient fill, laid over each other
 * in that order. Nothing is kept between calls.
 */
#include "platform/art/ComboArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/art/PixelCanvas.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct P {
    float x, y;
};
using Stroke = std::vector<P>;

// Digits on a 10 x 14 grid (y down), as polylines; arcs are sampled.
void Arc(Stroke& s, float cx, float cy, float rx, float ry, float a0, float a1) {
    const int n = 18;
    for (int i = 0; i <= n; ++i) {
        // Angles are in degrees and run clockwise on screen, as y points down. They may pass 360
        // so that a sweep stays in one piece: 200 to 450 is 250 degrees.
        const float a = (a0 + (a1 - a0) * i / n) * kPi / 180;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

std::vector<Stroke> Strokes(int d) {
    std::vector<Stroke> out(1);
    Stroke& s = out[0];
    switch (d) {
        case 0:
            Arc(s, 5, 7, 3, 4.6f, 0, 360);
            break;
        case 1:
            s = {{3.2f, 4}, {5.6f, 2.4f}, {5.6f, 11.8f}};
            break;
        case 2:
            Arc(s, 5, 5.1f, 2.9f, 2.7f, 200, 360);
            s.push_back({7.4f, 7.2f});
            s.push_back({2.4f, 11.8f});
            s.push_back({8.2f, 11.8f});
            break;
        case 3:
            Arc(s, 5, 4.9f, 2.7f, 2.5f, 200, 450);
            Arc(s, 5, 9.1f, 3, 2.7f, 270, 520);
            break;
        case 4:
            s = {{6.8f, 11.8f}, {6.8f, 2.4f}, {2, 9}, {8.6f, 9}};
            break;
        case 5:
            s = {{7.8f, 2.4f}, {3.1f, 2.4f}, {2.8f, 6.4f}};
            Arc(s, 5, 8.6f, 3.1f, 3.2f, 225, 505);
            break;
        case 6:
            s = {{7.2f, 2.6f}, {4.2f, 4.6f}};
            Arc(s, 5.1f, 8.7f, 3, 3.1f, 215, 575);
            break;
        case 7:
            s = {{2, 2.4f}, {8.2f, 2.4f}, {4.2f, 11.8f}};
            break;
        case 8:
            Arc(s, 5, 4.8f, 2.5f, 2.4f, 0, 360);
            out.emplace_back();
            // Adding the second stroke may move the vector's storage, so s must not be used from
            // here on.
            Arc(out[1], 5, 9.2f, 3, 2.6f, 0, 360);
            break;
        case 9:
            // The loop starts and ends at 35 degrees, its lower right, where the tail carries on.
            Arc(s, 4.9f, 5.3f, 3, 3.1f, 35, 395);
            s.push_back({5.8f, 9.4f});
            s.push_back({2.8f, 11.6f});
            break;
        default:
            // Anything but 0 to 9 gives no strokes, and Digit then returns the blank canvas.
            out.clear();
            break;
    }
    return out;
}

float SegmentDistance(P p, P a, P b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float len2 = vx * vx + vy * vy;
    // Clamping keeps the nearest point on the segment instead of the endless line; a segment of
    // zero length counts as its point a and avoids a division by zero.
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(p.x - a.x - vx * t, p.y - a.y - vy * t);
}

float Distance(const std::vector<Stroke>& strokes, P p) {
    float best = 1e9f;
    for (const Stroke& s : strokes)
        for (std::size_t i = 0; i + 1 < s.size(); ++i) best = std::min(best, SegmentDistance(p, s[i], s[i + 1]));
    return best;
}

}  // namespace

engine::Bitmap ComboArt::Digit(int digit) {
    art::px::Canvas c(kWidth, kHeight);
    const std::vector<Stroke> strokes = Strokes(digit);
    if (strokes.empty()) return c.ToBitmap();
    // The factor 0.95 leaves 2.5% of the height free above and below the grid.
    const float scale = kHeight / 14.0f * 0.95f;  // pixels per grid unit
    const float ox = (kWidth - 10 * scale) / 2, oy = (kHeight - 14 * scale) / 2;
    const float fill = 1.15f * scale, outline = 0.55f * scale;  // half widths in pixels
    const art::px::Rgba top = art::px::Hex(0xFFF27A), bottom = art::px::Hex(0xFF9A1F), edge = art::px::Hex(0x5A2C00);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const P g{(x + 0.5f - ox) / scale, (y + 0.5f - oy) / scale};
            // Measured in grid units and scaled back, so it compares directly with the pixel
            // widths fill and outline.
            const float d = Distance(strokes, g) * scale;
            // The shadow sits down-right under the outline.
            const float ds = Distance(strokes, {g.x - 0.35f, g.y - 0.45f}) * scale;
            const float shadow = std::clamp(fill + outline - ds + 0.5f, 0.0f, 1.0f);
            c.Over(x, y, art::px::Hex(0x000000, 0.35f), shadow);
            // The 0.5 centres a one pixel soft edge on the outline: full cover half a pixel
            // inside, half cover on the border, none half a pixel outside.
            const float outer = std::clamp(fill + outline - d + 0.5f, 0.0f, 1.0f);
            c.Over(x, y, edge, outer);
            const float inner = std::clamp(fill - d + 0.5f, 0.0f, 1.0f);
            // Pixels outside the fill keep their shadow and outline and skip the colour work.
            if (inner <= 0) continue;
            art::px::Rgba col =
                art::px::Mix(top, bottom, art::px::Smooth(0.15f, 0.9f, static_cast<float>(y) / kHeight));
            // A glossy streak along the upper side of each stroke.
            const float gloss = Distance(strokes, {g.x + 0.3f, g.y + 0.45f}) * scale;
            if (gloss > d + 0.25f * scale) col = art::px::Mix(col, art::px::Hex(0xFFFFFF), 0.35f);
            c.Over(x, y, col, inner);
        }
    return c.ToBitmap();
}
