/*
 * Estimates text size from character counts and fills bitmaps of that size with zeros; Rasterize()
 * builds on Measure(), so both agree.
 */
#include "engine/headless/HeadlessTextRasterizer.h"

#include <cmath>

#include "engine/render/Utf8.h"

namespace engine {

Vec2 HeadlessTextRasterizer::Measure(std::string_view utf8, int sizePx, bool bold) {
    double width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = Utf8::Next(utf8, i);
        width += Utf8::IsCjk(cp) ? 1.0 : 0.55;
    }
    // Rounded up at the end: one Latin character at 10 px is 5.5 wide and measures 6.
    width *= sizePx * (bold ? 1.05 : 1.0);
    return {static_cast<float>(std::ceil(width)), static_cast<float>(LineHeight(sizePx))};
}

int HeadlessTextRasterizer::LineHeight(int sizePx) { return static_cast<int>(std::lround(sizePx * 1.2)); }

bool HeadlessTextRasterizer::Rasterize(std::string_view utf8, int sizePx, bool bold, int outlinePx, Bitmap& out) {
    Vec2 m = Measure(utf8, sizePx, bold);
    int pad = outlinePx > 0 ? 2 * outlinePx : 0;
    out.width = static_cast<int>(m.x) + pad;
    out.height = static_cast<int>(m.y) + pad;
    // Compared with the padding, since an outline would give even empty text some width.
    if (out.width <= pad || out.height <= pad) return false;
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    return true;
}

}  // namespace engine
