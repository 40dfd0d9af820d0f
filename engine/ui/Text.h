#pragma once
// A UTF-8 label laid out in its rect: explicit line breaks ("\n", also the two characters \ and n as tables write
// them), wrapping at spaces and between CJK characters, nine alignments, best fit (the largest size between min
// and max that fits the rect), line spacing and an outline drawn behind the glyphs.
//
// Sizes are in canvas units and rasterised at the canvas scale, so text stays sharp on any window; a panel's
// scale animation stretches the rasterised lines rather than re-rasterising every frame.
//
// A text may name a key instead of its words: keyResolver (set by the localisation layer; by default it returns
// the key) supplies the words, and RefreshAllKeys re-resolves every keyed text after a language change.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text();
    ~Text() override;

    std::string text;
    int fontSize = 14;
    bool bold = false;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;  // best fit bounds
    // Best-fit texts naming the same group take the smallest size any active one of them fits at.
    std::string fitGroup;
    float lineSpacing = 1;
    bool outline = false;
    Color outlineColor = Color::black();
    int outlineWidthPx = 2;

    const std::string& key() const { return key_; }
    // Sets the key and resolves it now; an empty key leaves text as it is and unbinds it.
    void SetKey(std::string key);
    static std::function<std::string(const std::string& key)> keyResolver;
    static void RefreshAllKeys();

    struct Line {
        std::string text;
        float x = 0, y = 0;  // window pixels from the rect's top-left corner (unscaled element)
        float width = 0;     // measured, window pixels
    };
    struct Layout {
        int fontSize = 0;  // canvas units, after best fit
        int sizePx = 0;    // rasterised size
        float lineHeightPx = 0;
        std::vector<Line> lines;
        bool fits = true;  // every line within the width and the block within the height
    };
    // The largest size the text fits at on its own (before its fit group), canvas units; valid after LayoutIn.
    int ownFitSize() const { return ownSize_; }
    // The layout in a rect of rectSize canvas units at scaleFactor window pixels per unit (cached).
    const Layout& LayoutIn(Vec2 rectSize, float scaleFactor);
    // Width and height the text needs unwrapped, in canvas units.
    Vec2 PreferredSize(float scaleFactor);

    void Populate(UiDrawContext& ctx) override;

private:
    std::string key_;
    Layout layout_;
    struct CacheKey {
        std::string text;
        int fontSize, minSize, maxSize;
        bool bold, wrap, bestFit;
        float lineSpacing, w, h, scale;
        Alignment alignment;
        bool operator==(const CacheKey&) const = default;
    };
    CacheKey cacheKey_{};
    bool cached_ = false;
    std::vector<std::string> paragraphs_;
    int ownSize_ = 0;     // best-fit size of this text alone
    int builtSize_ = -1;  // size layout_ was built at
};

}  // namespace engine
