/*
 * Turns lines of text into textures and hands the same texture back while text, size, weight and
 * outline stay the same. A hash map finds entries in a list kept in order of use; a miss
 * rasterises, uploads, then trims the list from its old end. Texture lookups and measurements
 * build their keys in one shared buffer.
 */
#include "engine/render/TextCache.h"

namespace engine {

namespace {
constexpr std::size_t kMaxMeasures = 4096;
}

TextCache::TextCache(RenderBackend& backend, TextRasterizer& text, std::size_t maxEntries, std::size_t maxPixels)
    : backend_(&backend), text_(&text), maxEntries_(maxEntries), maxPixels_(maxPixels) {}

TextCache::~TextCache() { Clear(); }

// "Hi" at size 24, bold, outline 2 becomes "Hi", a zero byte, then "24b2"; the letter keeps size
// and outline from running together.
void TextCache::makeKey(std::string_view utf8, int sizePx, bool bold, int outlinePx) {
    key_.assign(utf8);
    key_.push_back('\0');
    key_ += std::to_string(sizePx);
    key_.push_back(bold ? 'b' : 'r');
    key_ += std::to_string(outlinePx);
}

TextTexture TextCache::Get(std::string_view utf8, int sizePx, bool bold, int outlinePx) {
    if (utf8.empty() || sizePx <= 0) return {};
    makeKey(utf8, sizePx, bold, outlinePx);
    if (auto it = entries_.find(key_); it != entries_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->frame = frame_;
        return it->second->tex;
    }
    TextTexture t;
    Bitmap bmp;
    ++rasterizations_;
    if (text_->Rasterize(utf8, sizePx, bold, outlinePx, bmp) && bmp.width > 0 && bmp.height > 0) {
        t.texture = backend_->CreateTexture(bmp);
        t.w = bmp.width;
        t.h = bmp.height;
    }
    // Failures are cached too, so a glyph-less string is not rasterised every frame.
    lru_.push_front({key_, t, frame_});
    // The map's key is a view of the string inside the list node, which stays put when splice
    // moves the node.
    entries_.emplace(lru_.front().key, lru_.begin());
    pixels_ += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h);
    evict();
    return t;
}

// Each hit moves an entry to the front and stamps it, so once the last entry is from this frame,
// all are.
void TextCache::evict() {
    while ((entries_.size() > maxEntries_ || pixels_ > maxPixels_) && !lru_.empty() && lru_.back().frame != frame_) {
        Entry& e = lru_.back();
        if (e.tex.texture) backend_->DestroyTexture(e.tex.texture);
        pixels_ -= static_cast<std::size_t>(e.tex.w) * static_cast<std::size_t>(e.tex.h);
        // Must come before pop_back, which frees the string this key views.
        entries_.erase(e.key);
        lru_.pop_back();
    }
}

Vec2 TextCache::Measure(std::string_view utf8, int sizePx, bool bold) {
    makeKey(utf8, sizePx, bold, 0);
    if (auto it = measures_.find(key_); it != measures_.end()) return it->second;
    if (measures_.size() >= kMaxMeasures) measures_.clear();
    Vec2 m = text_->Measure(utf8, sizePx, bold);
    measures_.emplace(key_, m);
    return m;
}

int TextCache::LineHeight(int sizePx) { return text_->LineHeight(sizePx); }

void TextCache::Clear() {
    for (auto& e : lru_)
        if (e.tex.texture) backend_->DestroyTexture(e.tex.texture);
    entries_.clear();
    lru_.clear();
    measures_.clear();
    pixels_ = 0;
}

void TextCache::Rebind(RenderBackend& backend, TextRasterizer& text) {
    // Done first, while backend_ is still the one that made the textures.
    Clear();
    backend_ = &backend;
    text_ = &text;
}

}  // namespace engine
