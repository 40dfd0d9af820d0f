#pragma once
// A sprite: a region of a texture with a pivot and a pixels-per-unit scale. Sprites are looked up by name; the
// art code registers them (rasterised SVG, PNG or procedural images).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct Sprite {
    std::string name;
    TextureId texture = 0;
    Rect rect;               // pixels within the texture (x, y from top-left)
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from bottom-left
    float pixelsPerUnit = 100;
    // Size of the whole texture, for uvs (0: the renderer asks the back end).
    int textureWidth = 0, textureHeight = 0;
    // Bitmap pixels per source pixel (an SVG rasterised for the window's scale); source size = rect / rasterScale.
    float rasterScale = 1;
    // Nine-slice borders in pixels (left, bottom, right, top) for sliced interface images.
    float border[4] = {0, 0, 0, 0};
    std::shared_ptr<Sprite> grey;  // grey variant for locked controls (made on first request)
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
