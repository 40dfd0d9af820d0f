#pragma once
// Text metrics without fonts, the same on every machine: a Latin character is 0.55 of the size wide, a CJK one the
// full size (bold adds 5 %), a line 1.2 sizes high. Rasterising yields a transparent bitmap of the measured size.
#include "engine/render/TextRasterizer.h"

namespace engine {

class HeadlessTextRasterizer : public TextRasterizer {
public:
    Vec2 Measure(std::string_view utf8, int sizePx, bool bold) override;
    int LineHeight(int sizePx) override;
    bool Rasterize(std::string_view utf8, int sizePx, bool bold, int outlinePx, Bitmap& out) override;
};

}  // namespace engine
