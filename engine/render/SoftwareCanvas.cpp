#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// x / 255 for x in 0..255*255, exact.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a >= 255) return 0xff000000u | (r << 16) | (g << 8) | b;
    std::uint32_t ia = 255 - a;
    std::uint32_t dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff;
    return 0xff000000u | (Div255(r * a + dr * ia) << 16) | (Div255(g * a + dg * ia) << 8) | Div255(b * a + db * ia);
}

// Blend for a colour packed as 0x..RRGGBB and an alpha below 255: red and blue share one multiply, each in its own
// 16-bit lane (r * a + dr * (255 - a) <= 65025 never carries into the next lane), and Div255 is exact per lane.
inline std::uint32_t BlendPacked(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * ia;
    std::uint32_t g = ((src >> 8) & 0xffu) * a + ((dst >> 8) & 0xffu) * ia;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    return 0xff000000u | rb | (Div255(g) << 8);
}

// ceil for the range pixel bounds take (callers clamp to +-1e7 first), without a libm call.
inline int CeilToInt(float v) {
    v = std::clamp(v, -1e7f, 1e7f);
    int i = static_cast<int>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
}

// How a textured run is tinted: not at all, in alpha only (fades), or in colour.
enum class Tint { kNone, kAlpha, kColour };

// The run's pixels once every texel sampled lies inside the texture. Branch-free (a transparent texel blends to
// the pixel itself, an opaque one to the texel), so the compiler vectorises it. Integer arithmetic only: every
// build of it draws the same pixels.
template <Tint kTint>
inline void InsideRun(std::uint32_t* __restrict dst, int n, std::int32_t ui, std::int32_t vi, std::int32_t du,
                      std::int32_t dv, const std::uint32_t* __restrict tp, int stride, std::uint32_t fr,
                      std::uint32_t fg, std::uint32_t fb, std::uint32_t fa) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t t = tp[((vi + dv * i) >> 16) * stride + ((ui + du * i) >> 16)];
        const std::uint32_t ta = t >> 24;
        if constexpr (kTint == Tint::kNone) {
            dst[i] = BlendPacked(dst[i], t, ta);
        } else if constexpr (kTint == Tint::kAlpha) {
            dst[i] = BlendPacked(dst[i], t, Div255(ta * fa));
        } else {
            const std::uint32_t c = (Div255(((t >> 16) & 0xff) * fr) << 16) | (Div255(((t >> 8) & 0xff) * fg) << 8) |
                                    Div255((t & 0xff) * fb);
            dst[i] = BlendPacked(dst[i], c, Div255(ta * fa));
        }
    }
}

// Long runs (backgrounds, overlays): on x86-64 built twice, the wider build picked at load time where the processor
// has it. Short runs stay inline, where a call and a vector loop's set-up would cost more than the pixels.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MC_CANVAS_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MC_CANVAS_CLONES
#endif
constexpr int kWideRun = 8;
template <Tint kTint>
MC_CANVAS_CLONES void InsideRunWide(std::uint32_t* __restrict dst, int n, std::int32_t ui, std::int32_t vi,
                                    std::int32_t du, std::int32_t dv, const std::uint32_t* __restrict tp,
                                    int stride, std::uint32_t fr, std::uint32_t fg, std::uint32_t fb,
                                    std::uint32_t fa) {
    InsideRun<kTint>(dst, n, ui, vi, du, dv, tp, stride, fr, fg, fb, fa);
}

// A run whose every texel is opaque: blending an opaque texel gives the texel, so this is a (scaled) copy.
inline void OpaqueRun(std::uint32_t* __restrict dst, int n, std::int32_t ui, std::int32_t vi, std::int32_t du,
                      std::int32_t dv, const std::uint32_t* __restrict tp, int stride) {
    for (int i = 0; i < n; ++i) dst[i] = tp[((vi + dv * i) >> 16) * stride + ((ui + du * i) >> 16)];
}

MC_CANVAS_CLONES void OpaqueRunWide(std::uint32_t* __restrict dst, int n, std::int32_t ui, std::int32_t vi,
                                    std::int32_t du, std::int32_t dv, const std::uint32_t* __restrict tp,
                                    int stride) {
    OpaqueRun(dst, n, ui, vi, du, dv, tp, stride);
}

// OpaqueRun along one texture row shrinking by less than half (a picture drawn a little smaller than it was made,
// such as a background fitted to the view): pixel j of a stretch samples texel t + j until the fraction the extra
// step adds up to carries, so the run is a few copies of consecutive texels instead of a gather per pixel.
void OpaqueRowShrinking(std::uint32_t* __restrict dst, int n, std::int32_t ui, std::int32_t du,
                        const std::uint32_t* __restrict row) {
    const std::int32_t extra = du - 0x10000;  // 0 <= extra < 0x10000
    for (int i = 0; i < n;) {
        const std::int32_t f = ui & 0xffff;
        const int k = extra > 0 ? std::min(n - i, (0xffff - f) / extra + 1) : n - i;
        std::copy(row + (ui >> 16), row + (ui >> 16) + k, dst + i);
        i += k;
        ui += du * k;
    }
}

// One colour at alpha a (below 255) over a run: BlendPacked with the source's products made once.
MC_CANVAS_CLONES void FlatRun(std::uint32_t* __restrict dst, int n, std::uint32_t src, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    const std::uint32_t srb = (src & 0xff00ffu) * a, sg = ((src >> 8) & 0xffu) * a;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t d = dst[i];
        std::uint32_t rb = srb + (d & 0xff00ffu) * ia;
        const std::uint32_t g = sg + ((d >> 8) & 0xffu) * ia;
        rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        dst[i] = 0xff000000u | rb | (Div255(g) << 8);
    }
}

// Textured runs in one colour, 16.16 fixed-point texel steps.
template <Tint kTint>
void TexturedSpan(std::uint32_t* row, int xs, int xe, std::int32_t ui, std::int32_t vi, std::int32_t du,
                  std::int32_t dv, const SoftwareCanvas::Texture& tex, std::uint32_t fr, std::uint32_t fg,
                  std::uint32_t fb, std::uint32_t fa) {
    const std::int32_t umax = (tex.w << 16) - 1, vmax = (tex.h << 16) - 1;
    const std::uint32_t* tp = tex.argb.data();
    const int stride = tex.w;
    // The mapping is affine, so when both ends of the run sample inside the texture every texel between does.
    const std::int64_t n = xe - xs - 1;
    const std::int64_t uEnd = ui + du * n, vEnd = vi + dv * n;
    if (ui >= 0 && vi >= 0 && ui <= umax && vi <= vmax && uEnd >= 0 && vEnd >= 0 && uEnd <= umax && vEnd <= vmax) {
        if (kTint == Tint::kNone &&
            (tex.opaque || (dv == 0 && !tex.opaqueRows.empty() && tex.opaqueRows[static_cast<std::size_t>(vi >> 16)]))) {
            if (dv == 0 && du >= 0x10000 && du < 0x20000) {
                // One opaque texel a pixel (or now and then one skipped) along a texture row: copies.
                OpaqueRowShrinking(row + xs, xe - xs, ui, du, tp + (vi >> 16) * stride);
            } else if (xe - xs >= kWideRun) {
                OpaqueRunWide(row + xs, xe - xs, ui, vi, du, dv, tp, stride);
            } else {
                OpaqueRun(row + xs, xe - xs, ui, vi, du, dv, tp, stride);
            }
            return;
        }
        auto run = [&](int from, int to) {
            if (to <= from) return;
            const std::int32_t u = ui + du * from, v = vi + dv * from;
            if (to - from >= kWideRun)
                InsideRunWide<kTint>(row + xs + from, to - from, u, v, du, dv, tp, stride, fr, fg, fb, fa);
            else
                InsideRun<kTint>(row + xs + from, to - from, u, v, du, dv, tp, stride, fr, fg, fb, fa);
        };
        const int count = xe - xs;
        const auto& clear = tex.clearRuns;
        if (dv == 0 && du > 0 && !clear.empty()) {
            // Along one texture row, the pixels whose texels lie in the row's transparent stretch are left as they
            // are (overlays such as a vignette are empty in the middle).
            const auto [c0, c1] = clear[static_cast<std::size_t>(vi >> 16)];
            auto firstAt = [&](std::int64_t texel) {  // the first pixel sampling at or past this texel column
                const std::int64_t d = texel * 0x10000 - ui;
                return static_cast<int>(std::clamp<std::int64_t>(d <= 0 ? 0 : (d + du - 1) / du, 0, count));
            };
            const int i0 = firstAt(c0), i1 = firstAt(c1);
            if (i1 - i0 >= kWideRun) {
                run(0, i0);
                run(i1, count);
                return;
            }
        }
        run(0, count);
        return;
    }
    auto shade = [&](std::uint32_t* dst, std::uint32_t t) {
        std::uint32_t ta = t >> 24;
        if (ta == 0) return;
        if constexpr (kTint == Tint::kNone) {
            *dst = ta == 255 ? t : BlendPacked(*dst, t, ta);
        } else if constexpr (kTint == Tint::kAlpha) {
            *dst = BlendPacked(*dst, t, Div255(ta * fa));
        } else {
            *dst = Blend(*dst, Div255(((t >> 16) & 0xff) * fr), Div255(((t >> 8) & 0xff) * fg),
                         Div255((t & 0xff) * fb), Div255(ta * fa));
        }
    };
    for (int x = xs; x < xe; ++x, ui += du, vi += dv)
        shade(row + x, tp[(std::clamp(vi, 0, vmax) >> 16) * stride + (std::clamp(ui, 0, umax) >> 16)]);
}

inline std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

SoftwareCanvas::Texture SoftwareCanvas::FromBitmap(const Bitmap& rgba) {
    Texture t;
    t.w = rgba.width;
    t.h = rgba.height;
    t.argb.resize(rgba.rgba.size());
    // One pass: the texels swizzled, and each row's opacity (textures are made on the main thread at start-up).
    const std::size_t w = static_cast<std::size_t>(std::max(t.w, 0));
    const std::size_t rows = w > 0 ? rgba.rgba.size() / w : 0;
    std::uint32_t alphas = 0xff000000u;
    int opaqueRows = 0;
    t.opaqueRows.assign(rows, 0);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint32_t* __restrict src = rgba.rgba.data() + y * w;
        std::uint32_t* __restrict dst = t.argb.data() + y * w;
        std::uint32_t rowAlphas = 0xff000000u;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = src[x];
            dst[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
            rowAlphas &= p;
        }
        const bool opaqueRow = rowAlphas >= 0xff000000u;
        t.opaqueRows[y] = opaqueRow;
        opaqueRows += opaqueRow;
        alphas &= rowAlphas;
    }
    t.opaque = (alphas & 0xff000000u) == 0xff000000u;
    if (t.opaque || opaqueRows == 0) t.opaqueRows.clear();
    // Each row's longest run of transparent texels, where it is worth skipping.
    constexpr int kWorthSkipping = 32;
    bool any = false;
    t.clearRuns.assign(static_cast<std::size_t>(std::max(t.h, 0)), {0, 0});
    for (int y = 0; y < t.h && !t.opaque; ++y) {
        const std::uint32_t* r = t.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.w);
        int best0 = 0, best1 = 0;
        for (int x = 0; x < t.w;) {
            if (r[x] >> 24) {
                ++x;
                continue;
            }
            int end = x;
            while (end < t.w && (r[end] >> 24) == 0) ++end;
            if (end - x > best1 - best0) best0 = x, best1 = end;
            x = end;
        }
        if (best1 - best0 >= kWorthSkipping) {
            t.clearRuns[static_cast<std::size_t>(y)] = {best0, best1};
            any = true;
        }
    }
    if (!any) t.clearRuns.clear();
    return t;
}

void SoftwareCanvas::Resize(int w, int h) {
    w = std::max(0, w), h = std::max(0, h);
    own_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xff000000u);
    Attach(own_.data(), w, h, w);
}

void SoftwareCanvas::Attach(std::uint32_t* pixels, int w, int h, int stride) {
    px_ = pixels;
    w_ = pixels ? std::max(0, w) : 0;
    h_ = pixels ? std::max(0, h) : 0;
    stride_ = std::max(stride, w_);
    SetClip(clipped_ ? &clipRect_ : nullptr);
}

void SoftwareCanvas::Clear(Color c) {
    clear_ = 0xff000000u | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
    clearPending_ = true;
    vertices_.clear();
    tris_.clear();
}

void SoftwareCanvas::SetClip(const Rect* r) {
    clipped_ = r != nullptr;
    if (r) clipRect_ = *r;
    clip_.x0 = r ? std::clamp(static_cast<int>(std::floor(r->x)), 0, w_) : 0;
    clip_.y0 = r ? std::clamp(static_cast<int>(std::floor(r->y)), 0, h_) : 0;
    clip_.x1 = r ? std::clamp(static_cast<int>(std::ceil(r->x + r->w)), clip_.x0, w_) : w_;
    clip_.y1 = r ? std::clamp(static_cast<int>(std::ceil(r->y + r->h)), clip_.y0, h_) : h_;
}

void SoftwareCanvas::DrawTriangles(const Texture* tex, const Vertex* v, int nv, const int* idx, int ni) {
    if (tex && (tex->w <= 0 || tex->h <= 0)) return;
    if (clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + std::max(0, nv));
    for (int k = 0; k + 3 <= ni; k += 3) {
        int a = idx[k], b = idx[k + 1], c = idx[k + 2];
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
        float ymin = std::min({v[a].pos.y, v[b].pos.y, v[c].pos.y});
        float ymax = std::max({v[a].pos.y, v[b].pos.y, v[c].pos.y});
        Tri t{tex, base + a, base + b, base + c, clip_, std::max(clip_.y0, CeilToInt(ymin - 0.5f)),
              std::min(clip_.y1, CeilToInt(ymax - 0.5f))};
        if (t.rowBegin < t.rowEnd) tris_.push_back(t);
    }
}

void SoftwareCanvas::Flush() {
    // 32 rows of a 1280-pixel frame are 160 KB: a band and the sprites drawn into it fit in a core's cache.
    constexpr int kBand = 32;
    for (int y0 = 0; y0 < h_; y0 += kBand) {
        const int y1 = std::min(h_, y0 + kBand);
        if (clearPending_)
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* row = px_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
                std::fill(row, row + w_, clear_);
            }
        for (const Tri& t : tris_) {
            if (t.rowEnd <= y0 || t.rowBegin >= y1) continue;
            Box clip = t.clip;
            clip.y0 = std::max(clip.y0, y0);
            clip.y1 = std::min(clip.y1, y1);
            triangle(t, clip);
        }
    }
    clearPending_ = false;
    vertices_.clear();
    tris_.clear();
}

const std::uint32_t* SoftwareCanvas::pixels() {
    Flush();
    return px_;
}

void SoftwareCanvas::triangle(const Tri& tri, const Box& clip) {
    const Texture* tex = tri.tex;
    const Vertex& A = vertices_[static_cast<std::size_t>(tri.a)];
    const Vertex& B = vertices_[static_cast<std::size_t>(tri.b)];
    const Vertex& C = vertices_[static_cast<std::size_t>(tri.c)];
    const float x0 = A.pos.x, y0 = A.pos.y, x1 = B.pos.x, y1 = B.pos.y, x2 = C.pos.x, y2 = C.pos.y;
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (!(std::fabs(area) > 1e-6f)) return;
    const float s = area > 0 ? 1.0f : -1.0f;

    // Attributes as planes over the screen: value at (x, y) = base + dx * (x - x0) + dy * (y - y0).
    auto grad = [&](float a0, float a1, float a2, float& dx, float& dy) {
        dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) / area;
        dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) / area;
    };
    const float tw = tex ? static_cast<float>(tex->w) : 0, th = tex ? static_cast<float>(tex->h) : 0;
    float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
    if (tex) {
        grad(A.uv.x * tw, B.uv.x * tw, C.uv.x * tw, dudx, dudy);
        grad(A.uv.y * th, B.uv.y * th, C.uv.y * th, dvdx, dvdy);
    }
    const bool flat = A.color == B.color && A.color == C.color;
    float col0[4] = {A.color.r * 255, A.color.g * 255, A.color.b * 255, A.color.a * 255};
    float dcx[4] = {0, 0, 0, 0}, dcy[4] = {0, 0, 0, 0};
    if (!flat) {
        grad(col0[0], B.color.r * 255, C.color.r * 255, dcx[0], dcy[0]);
        grad(col0[1], B.color.g * 255, C.color.g * 255, dcx[1], dcy[1]);
        grad(col0[2], B.color.b * 255, C.color.b * 255, dcx[2], dcy[2]);
        grad(col0[3], B.color.a * 255, C.color.a * 255, dcx[3], dcy[3]);
    }
    const std::uint32_t fr = Byte(A.color.r), fg = Byte(A.color.g), fb = Byte(A.color.b), fa = Byte(A.color.a);
    if (flat && fa == 0) return;

    const int rowBegin = std::max(clip.y0, tri.rowBegin), rowEnd = std::min(clip.y1, tri.rowEnd);
    if (rowBegin >= rowEnd) return;

    // Inside where every edge function s * ((qx - px) * (y - py) - (qy - py) * (x - px)) >= 0. On a row each
    // slanted edge bounds x from the left or the right at a point that moves by a constant step per row (at most two
    // on a side; a missing one bounds nothing). A horizontal edge leaves the rows on its outer side empty: a run at
    // the top or the bottom, cut off before the row loop.
    float lx[2] = {-1e7f, -1e7f}, ls[2] = {0, 0}, rx[2] = {1e7f, 1e7f}, rs[2] = {0, 0};
    int nl = 0, nr = 0;
    int first = rowBegin, last = rowEnd;
    const float pts[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
    const float yc0 = static_cast<float>(rowBegin) + 0.5f;
    for (int i = 0; i < 3; ++i) {
        const float px = pts[i][0], py = pts[i][1], qx = pts[(i + 1) % 3][0], qy = pts[(i + 1) % 3][1];
        const float m = -s * (qy - py);
        if (m == 0) {
            const float sdx = s * (qx - px);
            auto outside = [&](int y) { return sdx * ((static_cast<float>(y) + 0.5f) - py) < 0; };
            while (first < last && outside(first)) ++first;
            while (last > first && outside(last - 1)) --last;
            continue;
        }
        const float step = (qx - px) / (qy - py);
        const float x = px + (yc0 - py) * step;
        if (m > 0 && nl < 2) {
            lx[nl] = x;
            ls[nl++] = step;
        } else if (m < 0 && nr < 2) {
            rx[nr] = x;
            rs[nr++] = step;
        }
    }
    for (int y = rowBegin; y < first; ++y) lx[0] += ls[0], lx[1] += ls[1], rx[0] += rs[0], rx[1] += rs[1];

    for (int y = first; y < last; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xl = std::max(lx[0], lx[1]), xr = std::min(rx[0], rx[1]);
        lx[0] += ls[0], lx[1] += ls[1], rx[0] += rs[0], rx[1] += rs[1];
        if (!(xl < xr)) continue;
        int xs = std::max(clip.x0, CeilToInt(xl - 0.5f));
        int xe = std::min(clip.x1, CeilToInt(xr - 0.5f));
        if (xs >= xe) continue;

        const float fx = static_cast<float>(xs) + 0.5f - x0, fy = yc - y0;
        std::uint32_t* row = px_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
        if (tex && flat) {
            // The common case: sprites, glyphs, particles.
            const float u = A.uv.x * tw + dudx * fx + dudy * fy, v = A.uv.y * th + dvdx * fx + dvdy * fy;
            auto ui = static_cast<std::int32_t>(u * 65536.0f), vi = static_cast<std::int32_t>(v * 65536.0f);
            auto du = static_cast<std::int32_t>(dudx * 65536.0f), dv = static_cast<std::int32_t>(dvdx * 65536.0f);
            if (fr == 255 && fg == 255 && fb == 255)
                if (fa == 255)
                    TexturedSpan<Tint::kNone>(row, xs, xe, ui, vi, du, dv, *tex, fr, fg, fb, fa);
                else
                    TexturedSpan<Tint::kAlpha>(row, xs, xe, ui, vi, du, dv, *tex, fr, fg, fb, fa);
            else
                TexturedSpan<Tint::kColour>(row, xs, xe, ui, vi, du, dv, *tex, fr, fg, fb, fa);
            continue;
        }
        if (!tex && flat) {
            const std::uint32_t c = (fr << 16) | (fg << 8) | fb;
            if (fa >= 255)
                std::fill(row + xs, row + xe, 0xff000000u | c);
            else
                FlatRun(row + xs, xe - xs, c, fa);
            continue;
        }
        // Gradients (vertex colours that differ): the general path.
        float u = 0, v = 0;
        if (tex) {
            u = A.uv.x * tw + dudx * fx + dudy * fy;
            v = A.uv.y * th + dvdx * fx + dvdy * fy;
        }
        float c[4];
        for (int i = 0; i < 4; ++i) c[i] = col0[i] + dcx[i] * fx + dcy[i] * fy;
        const int tmaxX = tex ? tex->w - 1 : 0, tmaxY = tex ? tex->h - 1 : 0;
        for (int x = xs; x < xe; ++x) {
            auto cr = static_cast<std::uint32_t>(std::clamp(c[0], 0.0f, 255.0f));
            auto cg = static_cast<std::uint32_t>(std::clamp(c[1], 0.0f, 255.0f));
            auto cb = static_cast<std::uint32_t>(std::clamp(c[2], 0.0f, 255.0f));
            auto ca = static_cast<std::uint32_t>(std::clamp(c[3], 0.0f, 255.0f));
            for (int i = 0; i < 4; ++i) c[i] += dcx[i];
            if (tex) {
                int tx = std::clamp(static_cast<int>(u), 0, tmaxX), ty = std::clamp(static_cast<int>(v), 0, tmaxY);
                u += dudx, v += dvdx;
                std::uint32_t t = tex->argb[static_cast<std::size_t>(ty) * static_cast<std::size_t>(tex->w) +
                                            static_cast<std::size_t>(tx)];
                ca = Div255((t >> 24) * ca);
                cr = Div255(((t >> 16) & 0xff) * cr);
                cg = Div255(((t >> 8) & 0xff) * cg);
                cb = Div255((t & 0xff) * cb);
            }
            if (ca == 0) continue;
            row[x] = Blend(row[x], cr, cg, cb, ca);
        }
    }
}

void SoftwareCanvas::ToBitmap(Bitmap& out) {
    Flush();
    out.width = w_;
    out.height = h_;
    out.rgba.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
    for (int y = 0; y < h_; ++y) {
        const std::uint32_t* row = px_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
        std::uint32_t* out_row = out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_);
        // Opaque whatever the surface keeps in its unused top byte.
        for (int x = 0; x < w_; ++x) {
            std::uint32_t p = row[x];
            out_row[x] = 0xff000000u | (p & 0x0000ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
    }
}

}  // namespace engine
