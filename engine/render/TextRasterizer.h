#pragma once
// Text as the renderer draws it: single lines rasterised to textures, and metrics for layout. The SDL back end
// shapes with SDL2_ttf (DejaVu Sans; WenQuanYi Micro Hei for CJK); the headless one only measures.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Size in pixels of one line of UTF-8 text.
    virtual Vec2 Measure(std::string_view utf8, int sizePx, bool bold) = 0;
    virtual int LineHeight(int sizePx) = 0;
    // White glyphs on transparent (tinted by the vertex colour); outlinePx > 0 rasterises the outline ring only.
    virtual bool Rasterize(std::string_view utf8, int sizePx, bool bold, int outlinePx, Bitmap& out) = 0;
};

}  // namespace engine
