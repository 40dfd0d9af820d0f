/*
 * Lays out the labels on every canvas as drawing would and reports how each one shows. A label's
 * lines are mapped to window space and merged into one box, which is compared with its clip rect
 * and the window, while the text itself is searched for split words and raw keys. Labels that are
 * nearly transparent or wholly out of sight are left out. Every other label is returned, even with
 * no problems, so callers must look at the problems list.
 */
#include "engine/ui/TextFitCheck.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFile.h"

namespace engine {

namespace {

constexpr float kTolerancePx = 1;
// Text kept this far (canvas units) from the window's edge, so it never touches it.
constexpr float kEdgeMargin = 4;

// A scroll view clips its content on purpose: a row half scrolled out is not a fault.
bool IsScrollViewport(const GameObject* go) {
    auto viewsHere = [go](const GameObject* owner) {
        auto* s = owner->GetComponent<ScrollRect>();
        return s && s->isActiveAndEnabled() && s->viewRect() && s->viewRect()->gameObject() == go;
    };
    const Transform* p = go->transform()->parent();
    // A ScrollRect may sit on the clipping object itself or on its direct parent; one further up
    // is not looked for.
    return viewsHere(go) || (p && viewsHere(p->gameObject()));
}

// Starts at the parent, so an object's own clipping of its children does not count for itself.
const GameObject* ClippingAncestor(const GameObject* go) {
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        if (CanvasWalker::ClipsChildren(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Climbs until it meets a UiFile, whose own object is left out of the path: Title in Panel under a
// Menu with the UiFile becomes "Panel/Title". With no UiFile, the path runs up to the root and
// file is unchanged.
void Name(const GameObject* go, std::string& file, std::string& path) {
    path = go->name;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (auto* f = g->GetComponent<UiFile>()) {
            file = f->file;
            return;
        }
        if (g != go) path = g->name + "/" + path;
    }
}

char32_t First(const std::string& s) {
    std::size_t i = 0;
    return s.empty() ? 0 : Utf8::Next(s, i);
}

char32_t Last(const std::string& s) {
    std::size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
    // The loop above skips continuation bytes; this step lands on the lead byte. For "é" (C3 A9),
    // i goes 2, 1, 0.
    if (i > 0) --i;
    return s.empty() ? 0 : Utf8::Next(s, i);
}

// Zero, which First and Last give for an empty line, is not a word character, and neither is CJK,
// where a break is normal.
bool WordChar(char32_t cp) { return cp && cp != ' ' && cp != '\t' && !Utf8::IsCjk(cp); }

Rect Union(const Rect& a, Vec2 p) {
    // A negative width marks a box with no points yet, so the first point replaces it instead of
    // stretching it.
    if (a.w < 0) return {p.x, p.y, 0, 0};
    float x0 = std::min(a.x, p.x), y0 = std::min(a.y, p.y);
    float x1 = std::max(a.x + a.w, p.x), y1 = std::max(a.y + a.h, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kTolerancePx && inner.y >= outer.y - kTolerancePx &&
           inner.x + inner.w <= outer.x + outer.w + kTolerancePx &&
           inner.y + inner.h <= outer.y + outer.h + kTolerancePx;
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: boxes that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

std::vector<TextFit> TextFitCheck::Inspect(const std::function<bool(const std::string&)>& isKey) {
    std::vector<TextFit> out;
    const Vec2 screen = Canvas::screenSize();
    const Rect window{0, 0, screen.x, screen.y};
    std::vector<Rect> clips;
    for (Canvas* canvas : Canvas::DrawOrder()) {
        const float s = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        // The margin is in canvas units, so at scale 2 it takes 8 pixels from each side.
        const Rect inner{window.x + kEdgeMargin * s, window.y + kEdgeMargin * s, window.w - 2 * kEdgeMargin * s,
                         window.h - 2 * kEdgeMargin * s};
        // Clip indices belong to one canvas's walk, so the list starts empty for each.
        clips.clear();
        CanvasWalker::Walk(canvas, clips, [&](const UiNode& n) {
            auto* t = n.go->GetComponent<Text>();
            if (!t || !t->isActiveAndEnabled() || t->text.empty() || n.alpha * t->color.a < 0.02f) return;
            const Text::Layout& layout = t->LayoutIn({n.rect.w, n.rect.h}, s);
            // Where the lines are drawn, in window pixels.
            Rect drawn{0, 0, -1, -1};
            const float left = n.rect.x, top = n.rect.y + n.rect.h;
            for (const Text::Line& l : layout.lines) {
                if (l.text.empty()) continue;
                const float x0 = left + l.x / s, x1 = left + (l.x + l.width) / s;
                const float y0 = top - (l.y + layout.lineHeightPx) / s, y1 = top - l.y / s;
                // All four corners are mapped, since a transformed element need not stay upright
                // on screen.
                for (Vec2 c : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}})
                    drawn = Union(drawn, n.ScreenCorner(c));
            }
            if (drawn.w < 0) return;
            const GameObject* clipper = n.clip >= 0 ? ClippingAncestor(n.go) : nullptr;
            const Rect* clip = n.clip >= 0 ? &clips[static_cast<std::size_t>(n.clip)] : nullptr;
            if (clip && !Overlaps(drawn, *clip)) return;  // scrolled or clipped out of sight: not shown
            if (!Overlaps(drawn, window)) return;

            TextFit fit;
            Name(n.go, fit.file, fit.widget);
            fit.text = t->text;
            fit.fontSize = layout.fontSize;
            if (!layout.fits) fit.problems.push_back("does not fit its box");
            for (std::size_t i = 1; i < layout.lines.size(); ++i) {
                const std::string& a = layout.lines[i - 1].text;
                const std::string& b = layout.lines[i].text;
                // A wrap at a space drops that space, so the joined lines are not found in the
                // source: "foo" / "bar" from "foo bar" passes, while "foob" / "ar" from "foobar"
                // is reported.
                if (WordChar(Last(a)) && WordChar(First(b)) && t->text.find(a + b) != std::string::npos) {
                    fit.problems.push_back("breaks inside a word (\"" + a + "\" / \"" + b + "\")");
                    break;
                }
            }
            // Partial clipping is reported for ordinary clippers only, as scrolling cuts rows
            // routinely.
            if (clip && clipper && !IsScrollViewport(clipper) && !Inside(drawn, *clip))
                fit.problems.push_back("clipped by '" + clipper->name + "'");
            if (!Inside(drawn, inner)) fit.problems.push_back("runs off the window or touches its edge");
            // Catches a bound key that resolved to itself, as the default resolver does, and any
            // text the optional isKey recognises.
            if ((!t->key().empty() && t->text == t->key()) || (isKey && isKey(t->text)))
                fit.problems.push_back("shows a raw text key");
            out.push_back(std::move(fit));
        });
    }
    return out;
}

}  // namespace engine
