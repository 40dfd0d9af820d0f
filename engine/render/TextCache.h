#pragma once
// Rasterised text lines kept as textures, least recently used evicted first. Entries used in the current frame are
// never evicted (their textures may already be in the frame's draw list), so the cache can run over its bounds
// for a frame that shows more text than they allow.
//
// An outline texture (outlinePx > 0) is 2 * outlinePx wider and taller than the plain one: draw the plain text at
// (outlinePx, outlinePx) inside it.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

struct TextTexture {
    TextureId texture = 0;  // 0 for empty text or a failed rasterisation
    int w = 0, h = 0;
};

class TextCache {
public:
    TextCache(RenderBackend& backend, TextRasterizer& text, std::size_t maxEntries = 512,
              std::size_t maxPixels = 8u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextTexture Get(std::string_view utf8, int sizePx, bool bold = false, int outlinePx = 0);
    Vec2 Measure(std::string_view utf8, int sizePx, bool bold = false);
    int LineHeight(int sizePx);

    // Starts a frame: entries used before it may be evicted again.
    void BeginFrame() { ++frame_; }
    // Destroys every texture (the back end or rasterizer is about to change).
    void Clear();
    void Rebind(RenderBackend& backend, TextRasterizer& text);

    std::size_t size() const { return entries_.size(); }
    std::size_t pixels() const { return pixels_; }
    std::uint64_t rasterizations() const { return rasterizations_; }

private:
    struct Entry {
        std::string key;
        TextTexture tex;
        std::uint64_t frame;
    };
    void makeKey(std::string_view utf8, int sizePx, bool bold, int outlinePx);
    void evict();

    RenderBackend* backend_;
    TextRasterizer* text_;
    std::size_t maxEntries_, maxPixels_;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> entries_;
    std::unordered_map<std::string, Vec2> measures_;
    std::string key_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t rasterizations_ = 0;
};

}  // namespace engine
