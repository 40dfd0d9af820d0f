#pragma once
// Small painting kit for the procedural art: colours, a float canvas with "over" blending, anti-aliased coverage
// from signed distances, and the 2D distance shapes the marble symbols and decorations are cut from.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace art {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb Hex(std::uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float k);
Rgb Hue(float h);  // h in [0, 1): red, yellow, green, cyan, blue, magenta
float Smoothstep(float edge0, float edge1, float x);
// How much of a pixel lies inside a shape, from the signed distance (negative inside) in pixels.
float Coverage(float distancePx);

// A square or rectangular picture in straight alpha; (u, v) coordinates run over [-1, 1] across the shorter side
// with v up, so shapes are drawn in the same units at any resolution.
class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    float pixelSize() const { return 2.0f / static_cast<float>(w_ < h_ ? w_ : h_); }  // in (u, v) units

    // Runs paint(u, v) for every pixel; paint blends onto the pixel through the given reference.
    template <class Paint>
    void Each(Paint paint) {
        const float half = static_cast<float>(w_ < h_ ? w_ : h_) / 2.0f;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float u = (static_cast<float>(x) + 0.5f - static_cast<float>(w_) / 2.0f) / half;
                const float v = (static_cast<float>(h_) / 2.0f - static_cast<float>(y) - 0.5f) / half;
                paint(u, v, px_[static_cast<std::size_t>(y * w_ + x)]);
            }
    }

    struct Pixel {
        Rgb c;
        float a = 0;
        void Over(Rgb top, float alpha);
    };

    engine::Bitmap ToBitmap() const;

private:
    int w_, h_;
    std::vector<Pixel> px_;
};

// A marble-sized disc filled with albedo(u, v, nz) (nz: how much the surface faces the viewer), deepened towards
// the rim by rim (0 .. 1); light and gloss are laid over it separately.
template <class Albedo>
void Sphere(Canvas& canvas, Albedo albedo, float rim = 0.45f, float radius = 1) {
    const float px = canvas.pixelSize();
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + v * v) / radius;
        const float cover = Coverage((r - 1) * radius / px);
        if (cover <= 0) return;
        const float nz = std::sqrt(r < 1 ? 1 - r * r : 0.0f);
        const Rgb c = albedo(u / radius, v / radius, nz);
        p.Over(Scale(c, 1 - rim * std::pow(1 - nz, 1.6f)), cover);
    });
}

// Signed distances in (u, v) units, negative inside.
namespace sd {
float Circle(float u, float v, float radius);
float Box(float u, float v, float halfW, float halfH, float corner = 0);
float Triangle(float u, float v, float radius);  // pointing up, centred on its area
float Diamond(float u, float v, float radius);
float Star(float u, float v, float outer, float inner, int points = 5);
float Cross(float u, float v, float arm, float thickness);  // a plus sign turned 45 degrees
float Heart(float u, float v, float size);
float Segment(float u, float v, float ax, float ay, float bx, float by);  // distance to the segment (>= 0)
}  // namespace sd

}  // namespace art
