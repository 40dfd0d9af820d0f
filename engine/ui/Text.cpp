/*
 * Turns strings into positioned lines and then into textured quads. A string is cut into
 * paragraphs, each paragraph into break units, and Wrapper packs those into lines, while
 * BuildLayout measures the outcome at one font size. LayoutIn caches its result, searches over
 * sizes for best fit and settles the size shared by a fit group; Populate draws the lines it
 * returns. Two static lists connect the labels: one for refreshing keys, one for comparing sizes
 * within groups.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/headless/HeadlessTextRasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Utf8.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

std::function<std::string(const std::string&)> Text::keyResolver = [](const std::string& key) { return key; };

namespace {

// A function-local static is built on first use, so a Text constructed during static
// initialisation still finds its list ready.
std::vector<Text*>& Registry() {
    static std::vector<Text*> r;
    return r;
}

// Texts with a fit group, for the group's shared size.
std::vector<Text*>& Grouped() {
    static std::vector<Text*> r;
    return r;
}

// Metrics from the render system's cache; without one, the same deterministic metrics the headless build uses.
struct Metrics {
    // Looked up again for each Metrics, which lives for a single layout call, so a render system
    // created later is picked up.
    TextCache* cache = RenderSystem::instance() ? &RenderSystem::instance()->textCache() : nullptr;
    float Width(std::string_view s, int px, bool bold) {
        if (s.empty()) return 0;
        return cache ? cache->Measure(s, px, bold).x : Fallback().Measure(s, px, bold).x;
    }
    int LineHeight(int px) { return cache ? cache->LineHeight(px) : Fallback().LineHeight(px); }
    static HeadlessTextRasterizer& Fallback() {
        static HeadlessTextRasterizer r;
        return r;
    }
};

// Characters a line must not start with (closing punctuation stays with what it closes).
bool NoBreakBefore(char32_t cp) {
    static constexpr std::u32string_view kSet =
        U"!),.:;?]}\u3001\u3002\u300D\u300F\u3009\u300B\u3011\uFF01\uFF09\uFF0C"
        U"\uFF0E\uFF1A\uFF1B\uFF1F\u2026";
    return kSet.find(cp) != std::u32string_view::npos;
}

// Only these two allow a break as spaces; a no-break space does not count as one.
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t'; }

// The view points into the paragraph being wrapped, so that string must outlive the token and stay
// unchanged.
struct Token {
    std::string_view s;
    bool space;
};

// Break units: runs of spaces, words, and single CJK characters (with any closing punctuation after them).
void Tokenize(std::string_view p, std::vector<Token>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < p.size()) {
        std::size_t start = i;
        char32_t cp = Utf8::Next(p, i);
        if (IsSpace(cp)) {
            std::size_t j = i;
            while (j < p.size()) {
                std::size_t k = j;
                // k reads one character ahead and j moves only when it is accepted, so a token
                // ends on a character boundary.
                if (!IsSpace(Utf8::Next(p, k))) break;
                j = k;
            }
            i = j;
            out.push_back({p.substr(start, i - start), true});
            continue;
        }
        bool cjk = Utf8::IsCjk(cp);
        while (i < p.size()) {
            std::size_t k = i;
            char32_t next = Utf8::Next(p, k);
            if (IsSpace(next)) break;
            bool glue = NoBreakBefore(next);
            // A CJK character on either side permits a break, unless the next character is closing
            // punctuation. "ab漢字。cd" becomes "ab", "漢", "字。" and "cd".
            if (!glue && (cjk || Utf8::IsCjk(next))) break;
            i = k;
        }
        out.push_back({p.substr(start, i - start), false});
    }
}

// Starts with one empty paragraph, so even empty text yields a line, and "a\n" yields two.
// Carriage returns are dropped, so CRLF counts as one break. Scanning by byte is sound because
// UTF-8 never uses ASCII values inside a longer character.
std::vector<std::string> Paragraphs(const std::string& s) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char ch = s[i];
        if (ch == '\n') {
            out.emplace_back();
        } else if (ch == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out.emplace_back();
            ++i;
        } else if (ch != '\r') {
            out.back().push_back(ch);
        }
    }
    return out;
}

struct Wrapper {
    Metrics& m;
    int px;
    bool bold;
    float maxW;  // < 0: no wrapping
    std::vector<std::string>& lines;

    // The small slack keeps float rounding from wrapping a line that exactly fills the width.
    bool Fits(std::string_view s) { return maxW < 0 || m.Width(s, px, bold) <= maxW + 0.01f; }

    // Packs greedily: each word joins the current line if the whole candidate still fits, else it
    // starts the next. With room for five equal-width characters, "aa bb cc" gives "aa bb" and
    // "cc". Spaces after a word are held back until the next word joins, so they vanish at a wrap
    // and at the paragraph's end.
    void Paragraph(std::string_view p, std::vector<Token>& tokens) {
        Tokenize(p, tokens);
        std::string line;
        std::string_view spaces;
        bool continuation = false;
        for (const Token& t : tokens) {
            if (t.space) {
                if (line.empty() && continuation) continue;
                spaces = t.s;
                // Spaces that open a paragraph are kept as an indent.
                if (line.empty()) {
                    line.assign(spaces);
                    spaces = {};
                }
                continue;
            }
            std::string candidate = line + std::string(spaces) + std::string(t.s);
            spaces = {};
            if (Fits(candidate)) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
                continuation = true;
            }
            // A word wider than the line stays whole (and the layout does not fit): words never break inside.
            line.assign(t.s);
        }
        // Pushed even when empty, so a blank paragraph keeps its height.
        lines.push_back(line);
    }
};

}  // namespace

Text::Text() { Registry().push_back(this); }

// Both lists hold raw pointers, so a destroyed label has to leave them before RefreshAllKeys or
// another label's LayoutIn walks them.
Text::~Text() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    auto& g = Grouped();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void Text::SetKey(std::string key) {
    key_ = std::move(key);
    // The key stays bound, so words assigned to text by hand afterwards are replaced at the next
    // RefreshAllKeys. With no resolver set, the key itself is shown.
    if (!key_.empty()) text = keyResolver ? keyResolver(key_) : key_;
}

void Text::RefreshAllKeys() {
    for (Text* t : Registry())
        if (!t->key_.empty()) t->text = t->keyResolver ? t->keyResolver(t->key_) : t->key_;
}

namespace {

// The lines of the paragraphs at one size, wrapped to wPx when wrapLines; fits when every line is within wPx and
// the block within hPx. Returns the block's height.
float BuildLayout(const std::vector<std::string>& paragraphs, int size, bool wrapLines, bool bold, float lineSpacing,
                  float wPx, float hPx, float scale, Text::Layout& out) {
    Metrics m;
    std::vector<Token> tokens;
    out = Text::Layout{};
    out.fontSize = size;
    // Rasterising needs whole pixels: size 14 at scale 1.5 gives 21, and tiny scales stop at 1.
    out.sizePx = std::max(1, static_cast<int>(std::lround(size * scale)));
    out.lineHeightPx = m.LineHeight(out.sizePx) * lineSpacing;
    std::vector<std::string> lines;
    Wrapper w{m, out.sizePx, bold, wrapLines ? wPx : -1.0f, lines};
    for (const std::string& p : paragraphs) w.Paragraph(p, tokens);
    float blockH = (static_cast<float>(lines.size()) - 1) * out.lineHeightPx + m.LineHeight(out.sizePx);
    out.fits = blockH <= hPx + 0.5f;
    for (std::string& l : lines) {
        Text::Line line;
        line.width = m.Width(l, out.sizePx, bold);
        // Checked even after wrapping, because a single word wider than the rect is left whole.
        out.fits = out.fits && line.width <= wPx + 0.5f;
        line.text = std::move(l);
        out.lines.push_back(std::move(line));
    }
    return blockH;
}

}  // namespace

const Text::Layout& Text::LayoutIn(Vec2 rectSize, float scale) {
    CacheKey k{text,    fontSize,    minSize,    maxSize,    bold,  wrap,
               bestFit, lineSpacing, rectSize.x, rectSize.y, scale, alignment};
    const float wPx = rectSize.x * scale, hPx = rectSize.y * scale;
    // The key holds what can move or resize lines; colour and outline are left out because they do
    // not. A setting that starts to affect layout must join CacheKey, or stale lines will be
    // returned.
    if (!cached_ || !(k == cacheKey_)) {
        cacheKey_ = k;
        cached_ = true;
        paragraphs_ = Paragraphs(text);
        builtSize_ = -1;
        ownSize_ = fontSize;
        if (bestFit) {
            // Shrinking comes before wrapping: the largest size at which the text fits on its own lines, else (when
            // it may wrap) the largest at which it fits wrapped, else the minimum.
            const int lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize);
            // A binary search, which relies on every size below a fitting one fitting too. For
            // 10..40 with 22 the largest fit, it tries 25, 17, 21, 23 and 22. The result is -1
            // when nothing fits.
            auto largest = [&](bool wrapLines) {
                int found = -1;
                Layout trial;
                for (int a = lo, b = hi; a <= b;) {
                    int mid = a + (b - a) / 2;
                    BuildLayout(paragraphs_, mid, wrapLines, bold, lineSpacing, wPx, hPx, scale, trial);
                    if (trial.fits) {
                        found = mid;
                        a = mid + 1;
                    } else {
                        b = mid - 1;
                    }
                }
                return found;
            };
            int best = largest(false);
            if (best < 0 && wrap) best = largest(true);
            ownSize_ = best < 0 ? lo : best;
        }
    }
    int size = ownSize_;
    // Runs on every call, outside the cache, because other members can change size while this
    // text's key stays the same. Comparing ownSize_ rather than the shared size lets the group
    // grow again once its smallest member is gone. Members not yet laid out are not counted.
    if (bestFit && !fitGroup.empty()) {
        auto& g = Grouped();
        if (std::find(g.begin(), g.end(), this) == g.end()) g.push_back(this);
        for (const Text* t : g)
            if (t != this && t->fitGroup == fitGroup && t->bestFit && t->cached_ && t->isActiveAndEnabled())
                size = std::min(size, t->ownSize_);
    }
    // The reference stays owned by this label, and its contents change at the next rebuild.
    if (size == builtSize_) return layout_;
    builtSize_ = size;
    // Wrapping is for text that does not fit on its own lines at the size chosen.
    bool wrapLines = wrap;
    if (bestFit && wrap) {
        Layout unwrapped;
        // Tested again because the group may have lowered the size: text that had to wrap at 20
        // may fit unwrapped at 14.
        BuildLayout(paragraphs_, size, false, bold, lineSpacing, wPx, hPx, scale, unwrapped);
        wrapLines = !unwrapped.fits;
    }
    float blockH = BuildLayout(paragraphs_, size, wrapLines, bold, lineSpacing, wPx, hPx, scale, layout_);

    // Depends on the enum's order, three columns to a row: MiddleRight is 5, so column 2, row 1.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // A block taller than the rect gets a negative top when centred and spills equally both ways:
    // 60 in 40 starts at -10.
    float top = row == 0 ? 0 : row == 1 ? (hPx - blockH) * 0.5f : hPx - blockH;
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
        Line& l = layout_.lines[i];
        l.x = col == 0 ? 0 : col == 1 ? (wPx - l.width) * 0.5f : wPx - l.width;
        l.y = top + static_cast<float>(i) * layout_.lineHeightPx;
    }
    return layout_;
}

// Measures at fontSize, ignoring best fit. The scale must be above zero, as both results are
// divided by it. Empty text still has the height of one line.
Vec2 Text::PreferredSize(float scale) {
    Metrics m;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    std::vector<std::string> paragraphs = Paragraphs(text);
    float w = 0;
    for (const std::string& p : paragraphs) w = std::max(w, m.Width(p, px, bold));
    float lineH = m.LineHeight(px) * lineSpacing;
    float h = (static_cast<float>(paragraphs.size()) - 1) * lineH + m.LineHeight(px);
    return {w / scale, h / scale};
}

void Text::Populate(UiDrawContext& ctx) {
    RenderSystem* rs = RenderSystem::instance();
    if (!rs || text.empty()) return;
    Color c = DrawnColor(ctx);
    if (c.a <= 0) return;
    TextCache& cache = rs->textCache();
    const Rect& r = ctx.node->rect;
    float s = ctx.scaleFactor > 0 ? ctx.scaleFactor : 1;
    const Layout& layout = LayoutIn({r.w, r.h}, s);
    float left = r.x, top = r.y + r.h;
    // Layout pixels run down from the top, canvas units run up. At scale 2 with top 100, a line at
    // y 10 and 30 high gets y = 100 - 40 / 2 = 80 and height 15.
    auto place = [&](float xPx, float yPx, int w, int h) {
        return Rect{left + xPx / s, top - (yPx + h) / s, w / s, h / s};
    };
    for (const Line& line : layout.lines) {
        if (line.text.empty()) continue;
        // Added before the glyph quad so that it lies behind, and multiplied by the text's alpha
        // so that both fade together.
        if (outline && outlineWidthPx > 0) {
            TextTexture o = cache.Get(line.text, layout.sizePx, bold, outlineWidthPx);
            Color oc = outlineColor;
            oc.a *= c.a;
            float d = static_cast<float>(outlineWidthPx);
            if (o.texture)
                ctx.AddQuad(o.texture, place(line.x - d, line.y - d, o.w, o.h), {0, 0, 1, 1}, oc,
                            "outline:" + line.text);
        }
        TextTexture t = cache.Get(line.text, layout.sizePx, bold, 0);
        if (t.texture) ctx.AddQuad(t.texture, place(line.x, line.y, t.w, t.h), {0, 0, 1, 1}, c, "text:" + line.text);
    }
}

}  // namespace engine
