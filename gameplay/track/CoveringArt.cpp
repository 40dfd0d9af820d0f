#include "gameplay/track/CoveringArt.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/MarbleArt.h"

namespace {

std::uint32_t Pack(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

// Every pixel of the marble's disc painted by shade(nx, ny, alpha&) (y up); outside the disc transparent.
template <class Shade>
engine::Bitmap Disc(Shade shade) {
    const int size = MarbleArt::kPixels;
    engine::Bitmap bmp;
    bmp.width = bmp.height = size;
    bmp.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float nx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float ny = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2;
            if (nx * nx + ny * ny > 1) continue;
            bmp.rgba[static_cast<std::size_t>(y * size + x)] = shade(nx, ny);
        }
    }
    return bmp;
}

}  // namespace

std::string CoveringArt::IceName(int layers) { return "cover_ice_" + std::to_string(layers); }
std::string CoveringArt::CirrusName(int layers) { return "cover_cirrus_" + std::to_string(layers); }

// Thicker ice is whiter and more opaque, with cracks fewer as layers grow.
engine::Bitmap CoveringArt::IceBitmap(int layers) {
    const float alpha = 0.25f + 0.18f * static_cast<float>(layers);
    return Disc([=](float nx, float ny) {
        const bool crack = std::fabs(nx - 0.4f * ny) < 0.03f * static_cast<float>(4 - layers);
        const float light = 0.75f + 0.25f * ny;
        return crack ? Pack(1, 1, 1, 0.9f) : Pack(0.70f * light, 0.88f * light, 1, alpha);
    });
}

// Vine strands wrapped round the marble, one more strand per layer.
engine::Bitmap CoveringArt::CirrusBitmap(int layers) {
    return Disc([=](float nx, float ny) {
        for (int k = 0; k < layers; ++k) {
            const float offset = -0.5f + 0.5f * static_cast<float>(k);
            if (std::fabs(ny - offset - 0.25f * std::sin(4 * nx + static_cast<float>(k))) < 0.09f)
                return Pack(0.18f, 0.55f, 0.12f, 0.95f);
        }
        return std::uint32_t{0};
    });
}

CoveringArt::Set CoveringArt::Sprites() {
    Set set;
    for (int k = 1; k <= kLayers; ++k) {
        engine::SpritePtr ice = engine::Sprites::FromBitmapIfMissing(
            IceName(k), [k] { return IceBitmap(k); }, MarbleArt::kPixelsPerUnit);
        engine::SpritePtr vine = engine::Sprites::FromBitmapIfMissing(
            CirrusName(k), [k] { return CirrusBitmap(k); }, MarbleArt::kPixelsPerUnit);
        if (!ice || !vine) {
            engine::Log::Warning("CoveringArt: the covering overlays cannot be made without a render system");
            return {};
        }
        set.ice.push_back(ice);
        set.cirrus.push_back(vine);
    }
    return set;
}
