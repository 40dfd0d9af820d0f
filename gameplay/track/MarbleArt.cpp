#include "gameplay/track/MarbleArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/BallColor.h"

namespace {

bool Registered(const std::string& name, const std::function<engine::Bitmap()>& draw) {
    return engine::Sprites::FromBitmapIfMissing(name, draw, MarbleArt::kPixelsPerUnit) != nullptr;
}

struct Rgb {
    float r, g, b;
};

// Base colours by code; the orange marble is drawn orange even though its score text is grey.
constexpr Rgb kBase[BallCode::kColorCount] = {
    {0.05f, 0.48f, 0.92f}, {0.29f, 0.71f, 0.02f}, {0.97f, 0.89f, 0.0f}, {0.86f, 0.10f, 0.14f},
    {0.98f, 0.55f, 0.10f}, {0.98f, 0.25f, 0.80f}, {0.48f, 0.28f, 0.93f},
};

std::uint32_t Pack(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

engine::Bitmap Blank(int size) {
    engine::Bitmap bmp;
    bmp.width = bmp.height = size;
    bmp.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    return bmp;
}

// Shaded sphere lit from the upper left; nx, ny in [-1, 1] with y up. Returns false outside the disc.
bool Sphere(Rgb base, float nx, float ny, float& r, float& g, float& b) {
    float rr = nx * nx + ny * ny;
    if (rr > 1) return false;
    float nz = std::sqrt(1 - rr);
    float light = std::max(0.0f, (-0.45f * nx + 0.55f * ny + 0.70f * nz));
    float shade = 0.35f + 0.75f * light;
    float shine = std::pow(light, 24.0f) * 0.6f;
    r = base.r * shade + shine;
    g = base.g * shade + shine;
    b = base.b * shade + shine;
    return true;
}

// Whether (x, y) in [-1, 1] (y up) lies inside the symbol shape of a colour.
bool InSymbol(int colorIndex, float x, float y) {
    float ax = std::fabs(x), ay = std::fabs(y);
    switch (colorIndex) {
        case 0: return x * x + y * y <= 0.36f;                                      // disc
        case 1: return y >= -0.5f && y <= 0.6f && ax <= (0.6f - y) * 0.6f;          // triangle
        case 2: return ax <= 0.5f && ay <= 0.5f;                                    // square
        case 3: return ax + ay <= 0.65f;                                            // diamond
        case 4: return (ax <= 0.16f && ay <= 0.6f) || (ay <= 0.16f && ax <= 0.6f);  // plus
        case 5: return std::fabs(ax - ay) <= 0.2f && ax <= 0.55f;                   // cross
        case 6: {                                                                   // ring
            float d = x * x + y * y;
            return d <= 0.36f && d >= 0.12f;
        }
        default: return false;
    }
}

}  // namespace

std::string MarbleArt::FrameName(int colorIndex, int frame) {
    return "ball_" + std::to_string(colorIndex) + "_" + std::to_string(frame);
}

std::string MarbleArt::SymbolName(int colorIndex) { return "symbol_" + std::to_string(colorIndex); }

engine::Bitmap MarbleArt::MarbleBitmap(int colorIndex, int frame) {
    engine::Bitmap bmp = Blank(kPixels);
    bool ordinary = colorIndex >= 0 && colorIndex < BallCode::kColorCount;
    Rgb base = ordinary                            ? kBase[colorIndex]
               : colorIndex == BallCode::kScarab ? Rgb{0.62f, 0.45f, 0.12f}
                                                 : Rgb{0.75f, 0.72f, 0.65f};
    // The band is a great circle turning about the marble's x axis as it rolls up the sprite.
    float phase = 2 * engine::kPi * static_cast<float>(frame) / kFrames;
    float half = kPixels / 2.0f;
    for (int py = 0; py < kPixels; ++py) {
        for (int px = 0; px < kPixels; ++px) {
            float nx = (px + 0.5f - half) / half, ny = (half - py - 0.5f) / half;
            float r, g, b;
            if (!Sphere(base, nx, ny, r, g, b)) continue;
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            // Distance from the band's plane, whose normal is (0, sin, cos) of the phase.
            float d = ny * std::cos(phase) - nz * std::sin(phase);
            if (std::fabs(d) < 0.14f) {
                r = r * 0.55f + 0.45f;
                g = g * 0.55f + 0.45f;
                b = b * 0.55f + 0.45f;
            }
            float edge = std::clamp((1 - std::sqrt(nx * nx + ny * ny)) * half, 0.0f, 1.0f);  // soft rim
            bmp.rgba[static_cast<std::size_t>(py * kPixels + px)] = Pack(r, g, b, edge);
        }
    }
    return bmp;
}

engine::Bitmap MarbleArt::SymbolBitmap(int colorIndex) {
    engine::Bitmap bmp = Blank(kPixels);
    float half = kPixels / 2.0f;
    for (int py = 0; py < kPixels; ++py) {
        for (int px = 0; px < kPixels; ++px) {
            float x = (px + 0.5f - half) / half, y = (half - py - 0.5f) / half;
            if (InSymbol(colorIndex, x, y))
                bmp.rgba[static_cast<std::size_t>(py * kPixels + px)] = Pack(1, 1, 1, 0.9f);
            else if (InSymbol(colorIndex, x * 0.85f, y * 0.85f))  // dark outline keeps it readable on light marbles
                bmp.rgba[static_cast<std::size_t>(py * kPixels + px)] = Pack(0.1f, 0.1f, 0.1f, 0.8f);
        }
    }
    return bmp;
}

engine::Bitmap MarbleArt::ShadowBitmap() {
    engine::Bitmap bmp = Blank(kPixels);
    float half = kPixels / 2.0f;
    for (int py = 0; py < kPixels; ++py) {
        for (int px = 0; px < kPixels; ++px) {
            float x = (px + 0.5f - half) / half, y = (half - py - 0.5f) / half;
            float d = std::sqrt(x * x + y * y);
            if (d < 1) bmp.rgba[static_cast<std::size_t>(py * kPixels + px)] = Pack(0, 0, 0, 0.45f * (1 - d * d));
        }
    }
    return bmp;
}

bool MarbleArt::RegisterPlaceholders() {
    // Every marble instantiation asks: once the whole set is in (the last sprite of the set still being the one
    // made here), answer without looking up each name again.
    static std::weak_ptr<engine::Sprite> s_last;
    auto last = s_last.lock();
    if (last && engine::Sprites::Has(kScarabName) && engine::Sprites::Get(kScarabName) == last) return true;
    bool ok = true;
    for (int code = 0; code < BallCode::kColorCount; ++code) {
        for (int f = 0; f < kFrames; ++f)
            ok = Registered(FrameName(code, f), [&] { return MarbleBitmap(code, f); }) && ok;
        ok = Registered(SymbolName(code), [&] { return SymbolBitmap(code); }) && ok;
    }
    ok = Registered(kShadowName, [] { return ShadowBitmap(); }) && ok;
    ok = Registered(kBallEndName, [] { return MarbleBitmap(BallCode::kBallEnd, 0); }) && ok;
    ok = Registered(kGuardName, [] { return MarbleBitmap(BallCode::kGuard, 4); }) && ok;
    ok = Registered(kScarabName, [] { return MarbleBitmap(BallCode::kScarab, 8); }) && ok;
    if (!ok) engine::Log::Error("MarbleArt: could not make the placeholder marble sprites");
    if (ok) s_last = engine::Sprites::Get(kScarabName);
    return ok;
}

std::vector<engine::SpritePtr> MarbleArt::Frames(int colorIndex) {
    std::vector<engine::SpritePtr> frames;
    if (colorIndex < 0 || colorIndex >= BallCode::kColorCount) return frames;
    frames.reserve(kFrames);
    for (int f = 0; f < kFrames; ++f) frames.push_back(engine::Sprites::Get(FrameName(colorIndex, f)));
    return frames;
}

engine::SpritePtr MarbleArt::Symbol(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= BallCode::kColorCount) return nullptr;
    return engine::Sprites::Get(SymbolName(colorIndex));
}
