#pragma once
// Text through SDL2_ttf: DejaVu Sans, and WenQuanYi Micro Hei for any line holding a CJK character (it covers
// Latin too, so a mixed line is drawn in one font). Fonts are opened per size, bold and outline.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/TextRasterizer.h"
#include "engine/sdl/SdlFontconfig.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRasterizer : public TextRasterizer {
public:
    static constexpr const char* kLatinFamily = "DejaVu Sans";
    static constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

    // Fails, with a message naming the Debian package to install, when a font is missing or unreadable.
    static std::unique_ptr<SdlTextRasterizer> Create(const FontLookup& lookup, std::string& error);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    Vec2 Measure(std::string_view utf8, int sizePx, bool bold) override;
    int LineHeight(int sizePx) override;
    bool Rasterize(std::string_view utf8, int sizePx, bool bold, int outlinePx, Bitmap& out) override;

private:
    struct Face {
        FontFile regular, bold;
        std::map<std::tuple<int, bool, int>, TTF_Font*> open;  // (size, bold, outline)
    };
    SdlTextRasterizer() = default;
    TTF_Font* font(Face& face, int sizePx, bool bold, int outlinePx);
    Face& faceFor(std::string_view utf8);

    Face latin_, cjk_;
};

}  // namespace engine
