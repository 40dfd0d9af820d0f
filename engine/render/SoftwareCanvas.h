#pragma once
// A CPU rasteriser for the software back end: textured, vertex-coloured triangles alpha-blended into an opaque
// framebuffer (its own, or a window surface drawn into in place), clipped to a rect. Sampling is nearest-texel
// (art is rasterised at window scale, so texels map about one to one). Pixel centres decide coverage, half-open on
// the right and bottom, so triangles sharing an edge (the two halves of a quad) never blend a pixel twice.
//
// Drawing is deferred until the frame is read (Flush, pixels, ToBitmap), then done in bands of rows small enough
// to stay in cache: each band is cleared and drawn before the next, so the frame goes to memory once instead of
// being cleared there and read back for every blend. The bands are independent (a pixel's value never depends on
// where a band starts), so they are drawn side by side on a small pool of worker threads, started by the first
// frame that draws anything. Each triangle is set up once when it is added; a sprite's quad (a parallelogram with
// one colour and an affine texture mapping) is drawn as one shape, not as two triangles.
//
// The static layer: the longest run of shapes at the start of a frame that is the same as in the frame before
// (the background, the roads and their shadows, as long as the camera and the window stay) is kept drawn, and a
// frame that begins with that same run starts from a copy of it instead of drawing it again.
//
// Damage: a frame whose shapes are those of the frame before, one for one, except some that moved or changed is
// drawn only where those were or are now (a few spans of columns per band); every other pixel is left as the last
// frame drew it, which is what drawing it again would give. damage() says where, for showing only that.
#include <cstdint>
#include <memory>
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
        // Per row, the longest stretch [first, last) of opaque texels worth copying rather than blending, in a
        // texture not all opaque (a card or a button with soft edges); empty when no row has one.
        std::vector<std::pair<int, int>> opaqueRuns;
        // A large rectangle [x0, x1) x [y0, y1) of opaque texels (the inside of a card), for spans that cross texture
        // rows (turned pictures); empty (x0 == x1) when there is none worth it.
        int opaqueX0 = 0, opaqueX1 = 0, opaqueY0 = 0, opaqueY1 = 0;
        std::uint64_t serial = 0;  // which picture: the static layer tells textures apart by it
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

    SoftwareCanvas();
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    // Threads drawing the bands, this one included (default: the cores, at most kMaxThreads), and the rows a band
    // holds; the pixels are the same whatever they are.
    static constexpr int kMaxThreads = 4;
    static constexpr int kBandRows = 32;
    void SetThreads(int threads, int bandRows = kBandRows);
    int threads() const { return threads_; }
    // Whether the static layer may be used (on by default); the pixels are the same either way.
    void SetStaticLayer(bool on);
    // Shapes drawn from the kept static layer in the last flushed frame instead of rasterised.
    int staticShapesReused() const { return reused_; }

    // Whether a frame may be drawn only where it changed (on by default); the pixels are the same either way.
    void SetDamageOnly(bool on) { damageOnly_ = on; }
    // The next flush draws the whole frame: the pixels no longer hold the last one (a window shown again).
    void Invalidate() { invalidated_ = true; }
    struct Area {
        int x, y, w, h;
    };
    // What the last flush drew: the whole canvas, or only these areas (none when nothing changed).
    bool drewWhole() const { return drewWhole_; }
    const std::vector<Area>& damage() const { return damage_; }

private:
    struct Box {
        int x0, y0, x1, y1;  // pixel bounds, half-open
    };
    // A convex shape (a triangle, or a sprite's quad), set up once: its edges as x bounds along the rows and its
    // colour and texture coordinates as planes over the screen.
    struct Edge {
        float px, py, step;  // x at row centre y is px + (y - py) * step
    };
    struct Shape {
        const Texture* tex;
        std::uint64_t serial;
        Box clip;
        int rowBegin, rowEnd;  // rows its pixel centres can cover
        int colBegin, colEnd;  // columns it can cover (with a pixel to spare)
        int n;                 // corners: 3 or 4
        int vi[4];             // into vertices_, for telling frames apart
        float x0, y0;          // the plane origin
        float u0, v0, dudx, dudy, dvdx, dvdy;
        float col0[4], dcx[4], dcy[4];
        std::uint32_t fr, fg, fb, fa;
        bool flat;
        int nl, nr, nh;
        Edge left[2], right[2];
        float hdx[2], hpy[2];  // horizontal edges: rows with hdx * (y - hpy) < 0 lie outside
    };
    struct Pool;
    bool SetUp(const Texture* tex, const int* corners, int n, Shape& out) const;
    // Draws the rows [y0, y1) of a shape, in columns [x0, x1) only.
    void shape(const Shape& t, int y0, int y1, int x0, int x1) const;
    void band(int y0, int y1);
    bool sameShape(const Shape& a, const Shape& b) const;
    // Plans a damage-only flush from the shapes after the first same ones; false when too much changed.
    bool planDamage(int same);
    void addDamage(int x0, int y0, int x1, int y1);

    int w_ = 0, h_ = 0, stride_ = 0;
    std::uint32_t* px_ = nullptr;
    std::vector<std::uint32_t> own_;
    Box clip_{0, 0, 0, 0};
    Rect clipRect_;
    bool clipped_ = false;
    std::uint32_t clear_ = 0xff000000u;
    bool clearPending_ = false;
    std::vector<Vertex> vertices_;
    std::vector<Shape> shapes_;

    // The frame flushed last (its shapes and vertices), and the static layer: the pixels after the first
    // layerShapes_ of its shapes, drawn over clear colour layerClear_ at layerW_ x layerH_ (0 shapes: none).
    std::vector<Vertex> prevVertices_;
    std::vector<Shape> prevShapes_;
    bool prevCleared_ = false;
    bool staticLayer_ = true;
    std::vector<std::uint32_t> layer_;
    int layerShapes_ = 0, layerW_ = 0, layerH_ = 0;
    std::uint32_t layerClear_ = 0;
    // This flush: shapes restored from the layer, and the count after which to keep a new layer (0: none).
    int restore_ = 0, keep_ = 0, reused_ = 0;

    // Damage: per band, the column spans to draw this flush (a damage-only flush), and what the pixels hold.
    static constexpr int kSpans = 6;
    struct Spans {
        int n = 0;
        int x0[kSpans], x1[kSpans];
    };
    bool damageOnly_ = true, invalidated_ = true, partial_ = false, drewWhole_ = true;
    std::vector<Spans> spans_;
    std::vector<Area> damage_;
    const std::uint32_t* drawnPx_ = nullptr;  // the pixels the last flush left whole (null: none)
    int drawnW_ = 0, drawnH_ = 0, drawnStride_ = 0;
    std::uint32_t drawnClear_ = 0;

    int threads_ = 1, bandRows_ = kBandRows;
    std::unique_ptr<Pool> pool_;
};

}  // namespace engine
