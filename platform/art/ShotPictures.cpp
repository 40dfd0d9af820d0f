#include "platform/art/ShotPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "platform/art/Paint.h"

using namespace art;
namespace sd = art::sd;

namespace {

const Rgb kWhite{1, 1, 1};

// Layers a shape of the given distance function in colour with a soft darker edge of the same hue.
template <class Dist>
void Emblem(Canvas& canvas, Dist dist, Rgb fill, Rgb edge, float edgeWidth = 0.06f) {
    const float px = canvas.pixelSize();
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float d = dist(u, v);
        p.Over(edge, 0.8f * Coverage((d - edgeWidth) / px));
        p.Over(fill, Coverage(d / px));
    });
}

float Bolt(float u, float v, float s) {
    // A chunky zigzag bolt pointing down, about s tall.
    const float pts[][2] = {{0.18f, 0.62f},  {-0.22f, 0.02f},  {0.06f, 0.02f}, {-0.16f, -0.62f},
                            {0.26f, -0.06f}, {-0.02f, -0.06f}, {0.18f, 0.62f}};
    float best = 1e9f;
    bool inside = false;
    const int n = 6;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float xi = pts[i][0] * s, yi = pts[i][1] * s, xj = pts[j][0] * s, yj = pts[j][1] * s;
        best = std::min(best, sd::Segment(u, v, xi, yi, xj, yj));
        if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -best : best;
}

float Cloud(float u, float v) {
    return std::min({sd::Circle(u + 0.28f, v + 0.08f, 0.24f), sd::Circle(u - 0.02f, v - 0.1f, 0.32f),
                     sd::Circle(u - 0.32f, v + 0.05f, 0.22f), sd::Box(u, v + 0.16f, 0.5f, 0.14f, 0.14f)});
}

}  // namespace

engine::Bitmap ShotPictures::Shot(Look look, int pixels) {
    Canvas canvas(pixels, pixels);
    const float px = canvas.pixelSize();
    switch (look) {
        case Look::Multi:  // rainbow swirl round a white heart of light
            art::Sphere(canvas, [](float u, float v, float) {
                const float r = std::sqrt(u * u + v * v);
                const float h = std::atan2(v, u) / (2 * engine::kPi) + 0.55f * r;
                return Mix(art::Hue(h - std::floor(h)), kWhite, 0.12f + 0.6f * (1 - Smoothstep(0.0f, 0.35f, r)));
            });
            break;
        case Look::Destroyer:  // molten orange with a white-hot flame
            art::Sphere(canvas, [](float u, float v, float) {
                const float flame = std::sin(6 * std::atan2(v, u) + 7 * std::sqrt(u * u + v * v));
                return Mix(Mix(Hex(0xE8430C), Hex(0xFFB21E), 0.5f + 0.5f * flame), Hex(0xFFF3C0),
                           1 - Smoothstep(0.1f, 0.45f, std::sqrt(u * u + v * v)));
            });
            break;
        case Look::Piercing:  // brushed steel with a golden arrow along the flight
            art::Sphere(
                canvas,
                [](float u, float v, float) {
                    const float brush = 0.04f * std::sin(40 * v + 3 * u);
                    return Mix(Hex(0x8C9AAE), Hex(0xD5DEEA), 0.5f + 0.5f * v + brush);
                },
                0.5f);
            Emblem(
                canvas,
                [](float u, float v) {
                    return std::min(sd::Triangle(u, v - 0.32f, 0.3f) - 0.03f,
                                    sd::Box(u, v + 0.18f, 0.09f, 0.36f, 0.04f));
                },
                Hex(0xFFD54A), Hex(0x8A5A00));
            break;
        case Look::Bomb:         // round black bomb with a brass cap and a lit fuse
        case Look::SuperBomb: {  // crimson, with a golden band and star
            const bool super = look == Look::SuperBomb;
            art::Sphere(
                canvas,
                [super](float u, float v, float) {
                    const Rgb body = super ? Hex(0xB3122B) : Hex(0x2B2F3D);
                    if (!super) return body;
                    return std::fabs(v + 0.1f * u) < 0.12f ? Hex(0xFFC23A) : body;
                },
                0.55f);
            if (super)
                Emblem(
                    canvas, [](float u, float v) { return sd::Star(u, v + 0.02f, 0.34f, 0.5f); }, Hex(0xFFE27A),
                    Hex(0x9A5A00), 0.05f);
            Emblem(
                canvas, [](float u, float v) { return sd::Box(u - 0.32f, v - 0.52f, 0.17f, 0.12f, 0.05f); },
                Hex(0xE3B04B), Hex(0x7A4E10), 0.05f);
            canvas.Each([&](float u, float v, Canvas::Pixel& p) {
                // The fuse curls to the upper right; its spark glows over the marble's edge.
                const float fuse = sd::Segment(u, v, 0.36f, 0.6f, 0.5f, 0.76f) - 0.045f;
                p.Over(Hex(0x6B4A2A), Coverage(fuse / px));
                const float g = std::sqrt((u - 0.56f) * (u - 0.56f) + (v - 0.8f) * (v - 0.8f));
                p.Over(Hex(0xFF8A1C), 0.9f * (1 - Smoothstep(0.02f, 0.24f, g)));
                p.Over(Hex(0xFFF2B0), Coverage(sd::Star(u - 0.56f, v - 0.8f, 0.14f, 0.3f, 4) / px));
            });
            break;
        }
        case Look::Lightning:  // sunny yellow with a white bolt
            art::Sphere(canvas, [](float u, float v, float) {
                return Mix(Hex(0xFFE04A), Hex(0xFF9F1A), Smoothstep(-0.2f, 1.0f, std::sqrt(u * u + v * v) - v * 0.3f));
            });
            Emblem(
                canvas, [](float u, float v) { return Bolt(u, v, 1.0f); }, kWhite, Hex(0xC2560A), 0.07f);
            break;
        case Look::Dye:  // sky blue with a fluffy white cloud and a rainbow behind it
            art::Sphere(
                canvas,
                [](float u, float v, float) {
                    const float r = std::sqrt(u * u + (v + 0.2f) * (v + 0.2f));
                    Rgb sky = Mix(Hex(0x8FD3FF), Hex(0xC9B8FF), Smoothstep(-0.8f, 0.8f, -v));
                    if (v > -0.15f && r > 0.48f && r < 0.8f) sky = Mix(sky, art::Hue((0.8f - r) / 0.4f * 0.75f), 0.7f);
                    return sky;
                },
                0.35f);
            Emblem(
                canvas, [](float u, float v) { return Cloud(u, v + 0.12f); }, kWhite, Hex(0x6C8FD6), 0.05f);
            break;
        case Look::ColourClearing:  // a friendly red and cream target
            art::Sphere(
                canvas,
                [](float u, float v, float) {
                    const float r = std::sqrt(u * u + v * v);
                    return std::fmod(r + 0.02f, 0.36f) < 0.18f ? Hex(0xE2343A) : Hex(0xFFF4D6);
                },
                0.4f);
            break;
    }
    return canvas.ToBitmap();
}

engine::Bitmap ShotPictures::Beam(int frame) {
    Canvas canvas(kBeamWidth, kBeamHeight);
    // u spans about [-1, 1] across the width; the bolt wanders about the middle, differently in each frame.
    const float seed = static_cast<float>(((frame % kBeamFrames) + kBeamFrames) % kBeamFrames) * 1.7f + 0.3f;
    const float rows = static_cast<float>(kBeamHeight) / static_cast<float>(kBeamWidth);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float t = (v + rows) / (2 * rows);  // 0 at the foot, 1 at the far end
        const float wander = 0.28f * std::sin(t * 37 + seed) + 0.16f * std::sin(t * 91 + seed * 2.3f);
        const float d = std::fabs(u - wander);
        const float fade = 1 - Smoothstep(0.85f, 1.0f, t);
        p.Over(Hex(0x8FC8FF), 0.35f * fade * (1 - Smoothstep(0.0f, 1.0f, std::fabs(u))));
        p.Over(Hex(0xFFE86A), 0.85f * fade * (1 - Smoothstep(0.05f, 0.45f, d)));
        p.Over(kWhite, fade * (1 - Smoothstep(0.04f, 0.14f, d)));
    });
    return canvas.ToBitmap();
}

engine::Bitmap ShotPictures::Contact(int pixels) {
    Canvas canvas(pixels, pixels);
    canvas.Each([&](float u, float v, Canvas::Pixel& p) {
        const float r = std::sqrt(u * u + v * v);
        // A bright centre fading out, a soft ring and four twinkles: looks additive on any marble.
        p.Over(Hex(0xFFF6D0), 0.75f * (1 - Smoothstep(0.0f, 0.55f, r)));
        p.Over(kWhite, 0.8f * (1 - Smoothstep(0.0f, 0.12f, std::fabs(r - 0.72f))));
        const float star = sd::Star(u, v, 0.95f, 0.05f, 4);
        p.Over(kWhite, 0.7f * (1 - Smoothstep(-0.02f, 0.06f, star)) * (1 - Smoothstep(0.5f, 0.95f, r)));
    });
    return canvas.ToBitmap();
}
