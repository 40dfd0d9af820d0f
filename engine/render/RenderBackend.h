#pragma once
// What a renderer back end offers: textures, textured triangles in window pixels (y down), clipping, present and
// screenshots. The SDL back end draws with SDL_Renderer; the headless one keeps sizes only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using TextureId = std::uint32_t;  // 0: none (draws untextured, in the vertex colour)

struct Vertex {
    Vec2 pos;  // window pixels, y down
    Color color;
    Vec2 uv;
};

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;  // row-major, one 0xAABBGGRR word per pixel (bytes R, G, B, A in memory)
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual TextureId CreateTexture(const Bitmap& img) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual void TextureSize(TextureId id, int& w, int& h) const = 0;
    virtual void OutputSize(int& w, int& h) const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawTriangles(TextureId tex, const Vertex* v, int nv, const int* idx, int ni) = 0;
    virtual void SetClip(const Rect* r) = 0;  // null: no clip
    virtual void Present() = 0;
    // Reads the last frame drawn; false where nothing is drawn (headless).
    virtual bool ReadPixels(Bitmap& out) = 0;
    // False for a back end that draws nothing and keeps only texture sizes (headless): a texture may then be made
    // from a bitmap that has its size but no pixels, and DrawTriangles is given the counts without the arrays.
    virtual bool drawsPixels() const { return true; }
    // What the window showed is lost (exposed, restored, resized): the next frame is drawn and shown whole.
    virtual void Invalidate() {}
};

}  // namespace engine
