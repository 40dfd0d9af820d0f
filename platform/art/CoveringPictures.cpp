#include "platform/art/CoveringPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "platform/art/Paint.h"

using namespace art;
namespace sd = art::sd;

int CoveringPictures::CanvasPixels(int pixels) {
    const int n = static_cast<int>(std::lround(static_cast<float>(pixels) * kOversize));
    return n + (n & 1);
}

engine::Bitmap CoveringPictures::Ice(int layers, int pixels) {
    layers = std::clamp(layers, 1, kLayers);
    const int n = CanvasPixels(pixels);
    Canvas canvas(n, n);
    const float k = static_cast<float>(n) / static_cast<float>(pixels);  // canvas units per marble radius
    const float px = canvas.pixelSize() * k;
    const float L = static_cast<float>(layers);
    const float shell = 1.0f + 0.05f * L;  // the shell stands off the marble a little more each layer
    canvas.Each([&](float u0, float v0, Canvas::Pixel& p) {
        const float u = u0 * k, v = v0 * k;
        const float r = std::sqrt(u * u + v * v);
        const float cover = Coverage((r - shell) / px);
        if (cover <= 0) return;
        const float nz = std::sqrt(std::max(0.0f, 1 - (r / shell) * (r / shell)));
        // Clear blue glass, frostier towards the rim and with every layer.
        const float frost = engine::Mathf::Clamp01(0.15f * L + (0.25f + 0.15f * L) * std::pow(1 - nz, 2.0f));
        p.Over(Mix(Hex(0xBFE9FF), Hex(0xF4FBFF), frost), cover * (0.22f + 0.13f * L + 0.35f * frost));
        // Crystal facets: soft angular light bands.
        const float facet = std::fabs(std::sin(5 * std::atan2(v, u) + 2.5f * r));
        p.Over(Hex(0xFFFFFF), cover * (0.06f + 0.05f * L) * Smoothstep(0.85f, 1.0f, facet) * r);
        // Frosted rim line and the glint at the upper left.
        p.Over(Hex(0xFFFFFF), cover * 0.75f * Smoothstep(shell - 0.12f, shell - 0.02f, r));
        const float glint = std::sqrt((u + 0.4f) * (u + 0.4f) / 0.09f + (v - 0.45f) * (v - 0.45f) / 0.025f);
        p.Over(Hex(0xFFFFFF), cover * 0.8f * (1 - Smoothstep(0.5f, 1.0f, glint)));
        // Fewer layers left, more cracks: jagged white lines from an impact point.
        if (layers < kLayers) {
            float crack = 1e9f;
            const int lines = layers == 1 ? 5 : 3;
            for (int i = 0; i < lines; ++i) {
                const float a = 0.6f + 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(lines);
                const float mx = 0.25f + 0.45f * std::cos(a + 0.3f), my = 0.15f + 0.45f * std::sin(a + 0.3f);
                const float ex = 0.25f + 0.95f * std::cos(a), ey = 0.15f + 0.95f * std::sin(a);
                crack = std::min({crack, sd::Segment(u, v, 0.25f, 0.15f, mx, my), sd::Segment(u, v, mx, my, ex, ey)});
            }
            const float w = layers == 1 ? 0.035f : 0.025f;
            p.Over(Hex(0xFFFFFF), cover * 0.9f * Coverage((crack - w) / px));
            p.Over(Hex(0x5E9EC8),
                   cover * 0.35f * Coverage((crack - w - 0.03f) / px) * (1 - Coverage((crack - w) / px)));
        }
        // Thick ice sparkles.
        if (layers == kLayers) {
            const float star = sd::Star(u - 0.45f, v + 0.35f, 0.16f, 0.15f, 4);
            p.Over(Hex(0xFFFFFF), cover * Coverage(star / px));
        }
    });
    return canvas.ToBitmap();
}

engine::Bitmap CoveringPictures::Vine(int layers, int pixels) {
    layers = std::clamp(layers, 1, kLayers);
    const int n = CanvasPixels(pixels);
    Canvas canvas(n, n);
    const float k = static_cast<float>(n) / static_cast<float>(pixels);
    const float px = canvas.pixelSize() * k;
    // Each wrap is a tendril across the sphere: a wavy arc tilted a little further round than the last.
    const float tilts[kLayers] = {0.55f, -0.6f, 1.6f};
    const Rgb dark = Hex(0x2E6B12), mid = Hex(0x4F9E1E), light = Hex(0x9BD651);
    canvas.Each([&](float u0, float v0, Canvas::Pixel& p) {
        const float u = u0 * k, v = v0 * k;
        for (int w = 0; w < layers; ++w) {
            const float ca = std::cos(tilts[w]), sa = std::sin(tilts[w]);
            const float x = u * ca + v * sa, y = -u * sa + v * ca;
            if (std::fabs(x) > 1.08f) continue;
            // The tendril bulges like a line of latitude on the sphere and wanders gently.
            const float path = 0.16f * std::sin(3.2f * x + static_cast<float>(w)) + 0.2f * (1 - x * x) - 0.1f;
            const float d = std::fabs(y - path);
            const float edge = 1 - Smoothstep(0.95f, 1.08f, std::fabs(x));
            p.Over(dark, edge * Coverage((d - 0.085f) / px));
            p.Over(mid, edge * Coverage((d - 0.06f) / px));
            p.Over(light, edge * 0.8f * Coverage((std::fabs(y - path - 0.025f) - 0.015f) / px));
            // Leaves on alternate sides along the tendril, each a pointed oval with a midrib.
            for (int leaf = 0; leaf < 3; ++leaf) {
                const float lx = -0.6f + 0.6f * static_cast<float>(leaf) + 0.1f * static_cast<float>(w);
                const float side = (leaf + w) % 2 ? 1.0f : -1.0f;
                const float ly = 0.16f * std::sin(3.2f * lx + static_cast<float>(w)) + 0.2f * (1 - lx * lx) - 0.1f;
                const float qx = x - lx - 0.1f * side, qy = y - ly - 0.15f * side;
                const float rx = qx * 0.8f + qy * 0.6f * side, ry = -qx * 0.6f * side + qy * 0.8f;
                const float leafD = std::max(sd::Circle(rx, ry - 0.12f, 0.2f), sd::Circle(rx, ry + 0.12f, 0.2f));
                p.Over(dark, Coverage((leafD - 0.02f) / px));
                p.Over(Mix(mid, light, Smoothstep(-0.1f, 0.1f, ry - rx)), Coverage(leafD / px));
                p.Over(dark, 0.7f * Coverage(leafD / px) * Coverage((std::fabs(ry) - 0.012f) / px));
            }
        }
    });
    return canvas.ToBitmap();
}
