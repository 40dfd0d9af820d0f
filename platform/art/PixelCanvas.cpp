#include "platform/art/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace art::px {

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Factors up to 1 scale towards black; above 1 they blend towards white, so no channel that starts
// within 0 to 1 overshoots. With f = 1.2, a channel of 0.5 becomes 0.5 + 0.5 * 0.2 = 0.6, and from
// f = 2 the colour is white.
Rgba Shade(Rgba c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    const float t = std::min(1.0f, f - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

namespace {

// Hashes a grid point to a repeatable value from 0 to 1. The arithmetic is unsigned, so overflow
// and negative coordinates simply wrap.
float Lattice(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

}  // namespace

// Blends the values of the four surrounding grid points, so the result also stays within 0 to 1. A
// positive periodX makes the pattern repeat after that many columns.
float Noise(float x, float y, int seed, int periodX) {
    const float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = x0 + 1;
    if (periodX > 0) {
        // The second modulo handles negative columns: with period 8, column -1 becomes 7 and its
        // right neighbour 0, which joins the pattern at the seam.
        x0 = ((x0 % periodX) + periodX) % periodX;
        x1 = ((x1 % periodX) + periodX) % periodX;
    }
    // The fractions use the unwrapped floor, since x0 may have been moved into the period.
    const float tx = Smooth(0, 1, x - fx), ty = Smooth(0, 1, y - fy);
    const float a = Lattice(x0, y0, seed), b = Lattice(x1, y0, seed);
    const float c = Lattice(x0, y0 + 1, seed), d = Lattice(x1, y0 + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width * height)) {}

void Canvas::Over(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Past this point oa is above zero, so the division below is defined.
    if (sa <= 0) return;
    Rgba& d = at(x, y);
    const float oa = sa + d.a * (1 - sa);
    // The old colour counts only by its own alpha: on an empty pixel the result is the new colour
    // unchanged, while half-covering white over opaque black gives 0.5.
    auto ch = [&](float s, float dv) { return (s * sa + dv * d.a * (1 - sa)) / oa; };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), oa};
}

template <class Coverage>
void Canvas::Fill(float x0, float y0, float x1, float y1, Rgba c, Coverage cov) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1))),
              iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            Rgba col = c;
            float k = cov(x + 0.5f, y + 0.5f, col);
            if (k > 0) Over(x, y, col, k);
        }
}

void Canvas::Disc(float cx, float cy, float r, Rgba c, float soft) {
    Fill(cx - r - soft, cy - r - soft, cx + r + soft, cy + r + soft, c, [&](float x, float y, Rgba&) {
        // The edge ramp is soft pixels wide and centred on r: with soft 6, coverage is 1 at r - 3,
        // a half at r and 0 at r + 3. A soft of zero would divide by zero.
        return std::clamp((r - std::hypot(x - cx, y - cy)) / soft + 0.5f, 0.0f, 1.0f);
    });
}

void Canvas::Ball(float cx, float cy, float r, Rgba base, float soft) {
    Fill(cx - r - soft, cy - r - soft, cx + r + soft, cy + r + soft, base, [&](float x, float y, Rgba& col) {
        const float d = std::hypot(x - cx, y - cy);
        // Lit from the upper left: brighter there, darker at the lower right rim.
        const float lx = (x - cx) / r + 0.45f, ly = (y - cy) / r + 0.45f;
        // Light is 1 at a point 0.45 r left of and above the centre and reaches 0 at 1.6 r from
        // it, so the shade factor runs from 1.22 down to 0.72.
        const float light = 1 - std::min(1.0f, std::sqrt(lx * lx + ly * ly) / 1.6f);
        col = Shade(base, 0.72f + 0.5f * light);
        // Only the outer 18 percent of the radius darkens, by up to 60 percent of the way to the
        // deeper shade.
        const float rim = Smooth(0.82f, 1.0f, d / r);
        col = Mix(col, Shade(base, 0.62f), rim * 0.6f);
        return std::clamp((r - d) / soft + 0.5f, 0.0f, 1.0f);
    });
}

void Canvas::Ring(float cx, float cy, float r, float t, Rgba c, float soft) {
    // The radius r is the middle of the band: r = 63 with t = 5 covers 60.5 to 65.5.
    const float outer = r + t / 2;
    Fill(cx - outer - soft, cy - outer - soft, cx + outer + soft, cy + outer + soft, c, [&](float x, float y, Rgba&) {
        return std::clamp((t / 2 - std::fabs(std::hypot(x - cx, y - cy) - r)) / soft + 0.5f, 0.0f, 1.0f);
    });
}

void Canvas::Glow(float cx, float cy, float r, Rgba c, float power) {
    Fill(cx - r, cy - r, cx + r, cy + r, c, [&](float x, float y, Rgba&) {
        const float t = 1 - std::hypot(x - cx, y - cy) / r;
        // Without this test, points in the corners of the box would raise a negative number to a
        // fractional power, which gives NaN. A higher power draws the light in towards the centre.
        return t <= 0 ? 0.0f : std::pow(t, power);
    });
}

void Canvas::RoundRect(float cx, float cy, float w, float h, float radius, Rgba c, float angle, float soft) {
    // Half the diagonal covers the rectangle at any angle.
    const float reach = std::hypot(w, h) / 2 + soft;
    const float ca = std::cos(angle), sa = std::sin(angle);
    Fill(cx - reach, cy - reach, cx + reach, cy + reach, c, [&](float x, float y, Rgba&) {
        const float dx = x - cx, dy = y - cy;
        // The offset is turned into the rectangle's own axes and measured from a core shrunk by
        // radius on each side; the distance beyond that core then rounds the corners.
        const float u = std::fabs(dx * ca + dy * sa) - (w / 2 - radius);
        const float v = std::fabs(-dx * sa + dy * ca) - (h / 2 - radius);
        const float outside = std::hypot(std::max(u, 0.0f), std::max(v, 0.0f)) + std::min(std::max(u, v), 0.0f);
        return std::clamp((radius - outside) / soft + 0.5f, 0.0f, 1.0f);
    });
}

void Canvas::Star(float cx, float cy, float r, int points, float inner, Rgba c, float angle) {
    Fill(cx - r, cy - r, cx + r, cy + r, c, [&](float x, float y, Rgba&) {
        const float dx = x - cx, dy = y - cy;
        const float d = std::hypot(dx, dy);
        const float a = std::atan2(dy, dx) - angle;
        // Radius of the star outline at this angle: cosine lobes between the tips and the inner radius.
        const float lobe = std::pow(std::fabs(std::cos(a * points / 2.0f)), 3.0f);
        // With r = 11 and inner = 0.2 the outline swings between 2.2 and 11 pixels.
        const float edge = r * (inner + (1 - inner) * lobe);
        return std::clamp((edge - d) / 1.2f + 0.5f, 0.0f, 1.0f);
    });
}

engine::Bitmap Canvas::ToBitmap() const {
    // Clear pixels take the colour of their drawn neighbours, so filtering at an edge blends towards the art's own
    // colour instead of darkening it with the black of empty pixels.
    std::vector<Rgba> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Neighbours are read from the untouched picture and results go to the copy, so colour
            // spreads by one pixel only.
            if (at(x, y).a > 0) continue;
            float r = 0, g = 0, b = 0;
            int n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h_ - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(w_ - 1, x + 1); ++nx) {
                    const Rgba& p = at(nx, ny);
                    if (p.a <= 0) continue;
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    ++n;
                }
            // Alpha stays 0, so the pixel remains invisible; one with no drawn neighbour keeps its
            // own value.
            if (n > 0) out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + x] = {r / n, g / n, b / n, 0};
        }
    engine::Bitmap bmp;
    bmp.width = w_;
    bmp.height = h_;
    bmp.rgba.resize(out.size());
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Rgba& p = out[i];
        // Red goes in the lowest byte and alpha in the highest.
        bmp.rgba[i] = byte(p.r) | (byte(p.g) << 8) | (byte(p.b) << 16) | (byte(p.a) << 24);
    }
    return bmp;
}

}  // namespace art::px
