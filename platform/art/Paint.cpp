/*
 * Implements the painting kit: colour arithmetic, blending onto float pixels, packing into a
 * bitmap, and signed distances for simple shapes. A painter typically takes a distance at a pixel,
 * turns it into an alpha with Coverage or Smoothstep, and blends a colour with Pixel::Over.
 * Colours stay in straight alpha until ToBitmap clamps and packs them. The shape functions hold no
 * state and work in the canvas's (u, v) units, so Coverage needs their result divided by pixelSize
 * first.
 */
#include "platform/art/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace art {

Rgb Hex(std::uint32_t rgb) {
    auto ch = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
    return {ch(16), ch(8), ch(0)};
}

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// The three channels are the same trapezoid wave, shifted: at h = 1/3 the green wave is at its
// peak and the other two are 0.
Rgb Hue(float h) {
    auto ch = [h](float offset) { return engine::Mathf::Clamp01(std::fabs(std::fmod(h * 6 + offset, 6.0f) - 3) - 1); };
    return {ch(0), ch(4), ch(2)};
}

// The edges must differ, since their gap is the divisor.
float Smoothstep(float edge0, float edge1, float x) {
    const float t = engine::Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A one-pixel ramp centred on the outline: 1 at half a pixel inside, 0.5 on the edge, 0 at half a
// pixel outside.
float Coverage(float distancePx) { return engine::Mathf::Clamp01(0.5f - distancePx); }

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Canvas::Pixel::Over(Rgb top, float alpha) {
    alpha = engine::Mathf::Clamp01(alpha);
    // Also keeps out above 0 for the division below.
    if (alpha <= 0) return;
    const float out = alpha + a * (1 - alpha);
    const float keep = a * (1 - alpha);
    // Dividing by the new alpha keeps the colour straight: half-opaque white over half-opaque
    // black gives alpha 0.75 and grey 0.5 / 0.75 = 0.67.
    c = {(top.r * alpha + c.r * keep) / out, (top.g * alpha + c.g * keep) / out, (top.b * alpha + c.b * keep) / out};
    a = out;
}

engine::Bitmap Canvas::ToBitmap() const {
    engine::Bitmap bmp;
    bmp.width = w_;
    bmp.height = h_;
    bmp.rgba.resize(px_.size());
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Pixel& p = px_[i];
        // Red sits in the lowest byte and alpha in the highest, so opaque red packs to 0xFF0000FF.
        bmp.rgba[i] = p.a <= 0 ? 0 : byte(p.c.r) | (byte(p.c.g) << 8) | (byte(p.c.b) << 16) | (byte(p.a) << 24);
    }
    return bmp;
}

namespace sd {

float Circle(float u, float v, float radius) { return std::sqrt(u * u + v * v) - radius; }

float Box(float u, float v, float halfW, float halfH, float corner) {
    // Measures to a box shrunk by corner; taking corner off the result grows it back to full size
    // with rounded corners.
    const float qx = std::fabs(u) - (halfW - corner), qy = std::fabs(v) - (halfH - corner);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - corner;
}

float Triangle(float u, float v, float radius) {
    const float k = std::sqrt(3.0f);
    // radius is half the side length. The shift puts the right-hand corner at the origin with the
    // base along y = 0, and the fold below maps the slanted side onto that base.
    float x = std::fabs(u) - radius, y = v + radius / k;
    if (x + k * y > 0) {
        const float nx = (x - k * y) / 2, ny = (-k * x - y) / 2;
        x = nx;
        y = ny;
    }
    x -= std::clamp(x, -2 * radius, 0.0f);
    const float len = std::sqrt(x * x + y * y);
    return y > 0 ? -len : len;
}

float Diamond(float u, float v, float radius) {
    const float c = std::sqrt(0.5f);
    return Box((u + v) * c, (v - u) * c, radius * c, radius * c, radius * 0.12f);
}

float Star(float u, float v, float outer, float inner, int points) {
    // Five-point star by folding into one wedge; inner sets how deep the notches go (0 .. 1 of outer).
    const float an = engine::kPi / static_cast<float>(points);
    // inner 0 gives m = 2, a plain polygon; larger values turn the edges inwards and deepen the
    // notches.
    const float m = 2 + inner * (static_cast<float>(points) - 2);
    const float en = engine::kPi / m;
    const float acx = std::cos(an), acy = std::sin(an), ecx = std::cos(en), ecy = std::sin(en);
    // Adding two full turns keeps fmod's input positive. Angles count from straight up, so a tip
    // points upwards.
    float bn = std::fmod(std::atan2(u, v) + 4 * engine::kPi, 2 * an) - an;
    const float len = std::sqrt(u * u + v * v);
    float px = len * std::cos(bn), py = len * std::fabs(std::sin(bn));
    px -= outer * acx;
    py -= outer * acy;
    const float t = std::clamp(-(px * ecx + py * ecy), 0.0f, outer * acy / ecy);
    px += ecx * t;
    py += ecy * t;
    const float d = std::sqrt(px * px + py * py);
    return px > 0 ? d : -d;
}

float Cross(float u, float v, float arm, float thickness) {
    const float c = std::sqrt(0.5f);
    const float x = (u + v) * c, y = (v - u) * c;
    // The smaller distance joins the two bars into one shape.
    return std::min(Box(x, y, arm, thickness, thickness * 0.6f), Box(x, y, thickness, arm, thickness * 0.6f));
}

float Heart(float u, float v, float size) {
    // A heart of height about 1.1 with its tip at the origin, shifted so it sits centred.
    float x = std::fabs(u) / size, y = v / size + 0.55f;
    auto dot2 = [](float a, float b) { return a * a + b * b; };
    float d;
    // Above this diagonal the round lobe is nearest; below it, either the notch at (0, 1) or the
    // straight side along x = y.
    if (y + x > 1) {
        d = std::sqrt(dot2(x - 0.25f, y - 0.75f)) - std::sqrt(2.0f) / 4;
    } else {
        const float s = 0.5f * std::max(x + y, 0.0f);
        d = std::sqrt(std::min(dot2(x, y - 1), dot2(x - s, y - s)));
        if (x - y < 0) d = -d;
    }
    return d * size;
}

float Segment(float u, float v, float ax, float ay, float bx, float by) {
    const float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
    // The floor on the divisor makes a zero-length segment act as a point.
    const float h = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-9f), 0.0f, 1.0f);
    const float ex = px - dx * h, ey = py - dy * h;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace sd

}  // namespace art
