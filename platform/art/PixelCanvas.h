#pragma once
// A small float canvas in pixel coordinates (y down) for the field art: straight-alpha colours composited source-over,
// soft shapes with anti-aliased edges and a tileable value noise, turned into an engine bitmap at the end.
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace art::px {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB.
Rgba Hex(std::uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // factor < 1 darker, > 1 lighter (towards white)
float Smooth(float edge0, float edge1, float x);
// Value noise in [0, 1]; periodX > 0 makes it repeat every periodX units along x.
float Noise(float x, float y, int seed, int periodX = 0);

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    Rgba& at(int x, int y) { return px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + x]; }
    const Rgba& at(int x, int y) const { return px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + x]; }
    // Source-over; coverage scales the colour's alpha.
    void Over(int x, int y, Rgba c, float coverage = 1);

    // Shapes in pixel coordinates (y down), edges softened over `soft` pixels.
    void Disc(float cx, float cy, float r, Rgba c, float soft = 1.2f);
    // A disc lit from the upper left: light at the top-left, dark towards the bottom-right.
    void Ball(float cx, float cy, float r, Rgba base, float soft = 1.2f);
    void Ring(float cx, float cy, float r, float thickness, Rgba c, float soft = 1.2f);
    // A glow: alpha falls from the centre to zero at r.
    void Glow(float cx, float cy, float r, Rgba c, float power = 2);
    // A rounded rectangle, rotated by angle radians about its centre.
    void RoundRect(float cx, float cy, float w, float h, float radius, Rgba c, float angle = 0, float soft = 1.2f);
    // Four- or more-pointed star (sparkle).
    void Star(float cx, float cy, float r, int points, float inner, Rgba c, float angle = 0);

    engine::Bitmap ToBitmap() const;

private:
    template <class Coverage>
    void Fill(float x0, float y0, float x1, float y1, Rgba c, Coverage cov);

    int w_, h_;
    std::vector<Rgba> px_;
};

}  // namespace art::px
