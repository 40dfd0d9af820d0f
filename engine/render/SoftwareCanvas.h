#pragma once
// A CPU rasteriser for the software back end: textured, vertex-coloured triangles alpha-blended into an opaque
// framebuffer (its own, or a window surface drawn into in place), clipped to a rect. Sampling is nearest-texel
// (art is rasterised at window scale, so texels map about one to one). Pixel centres decide coverage, half-open on
// the right and bottom, so triangles sharing an edge (the two halves of a quad) never blend a pixel twice.
//
// Drawing is deferred until the frame is read (Flush, pixels, ToBitmap), then done in bands of rows small enough
// to stay in cache: each band is cleared and drawn before the next, so the frame goes to memory once instead of
// being cleared there and read back for every blend.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class SoftwareCanvas {
public:
    struct Texture {
        int w = 0, h = 0;
        std::vector<std::uint32_t> argb;  // 0xAARRGGBB words
        bool opaque = false;              // every texel's alpha is 255
        // Per row, whether every texel of it is opaque (a picture whose edge rows are soft still has opaque rows);
        // empty when the whole texture is opaque or no row is.
        std::vector<std::uint8_t> opaqueRows;
        // Per row, the longest stretch [first, last) of fully transparent texels worth skipping; empty when no
        // row has one.
        std::vector<std::pair<int, int>> clearRuns;
    };
    static Texture FromBitmap(const Bitmap& rgba);

    // Draws into its own buffer of this size.
    void Resize(int w, int h);
    // Draws into outside memory (a window surface) of 32-bit xRGB words, stride in words; valid until the next
    // Attach or Resize.
    void Attach(std::uint32_t* pixels, int w, int h, int stride);
    int width() const { return w_; }
    int height() const { return h_; }
    int stride() const { return stride_; }
    // Starts a frame: everything drawn so far is dropped.
    void Clear(Color c);
    void SetClip(const Rect* r);  // null: the whole canvas
    // tex null: untextured, in the vertex colour. The texture must live until the frame is flushed.
    void DrawTriangles(const Texture* tex, const Vertex* v, int nv, const int* idx, int ni);
    // Draws what is pending.
    void Flush();
    // 0xffRRGGBB words, row-major, stride() words apart (flushed).
    const std::uint32_t* pixels();
    void ToBitmap(Bitmap& out);

private:
    struct Box {
        int x0, y0, x1, y1;  // pixel bounds, half-open
    };
    struct Tri {
        const Texture* tex;
        int a, b, c;  // into vertices_
        Box clip;
        int rowBegin, rowEnd;  // rows its pixel centres can cover
    };
    void triangle(const Tri& t, const Box& clip);

    int w_ = 0, h_ = 0, stride_ = 0;
    std::uint32_t* px_ = nullptr;
    std::vector<std::uint32_t> own_;
    Box clip_{0, 0, 0, 0};
    Rect clipRect_;
    bool clipped_ = false;
    std::uint32_t clear_ = 0xff000000u;
    bool clearPending_ = false;
    std::vector<Vertex> vertices_;
    std::vector<Tri> tris_;

};

}  // namespace engine
