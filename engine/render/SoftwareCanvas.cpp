#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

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
                                    std::int32_t du, std::int32_t dv, const std::uint32_t* __restrict tp, int stride,
                                    std::uint32_t fr, std::uint32_t fg, std::uint32_t fb, std::uint32_t fa) {
    InsideRun<kTint>(dst, n, ui, vi, du, dv, tp, stride, fr, fg, fb, fa);
}

// A run whose every texel is opaque: blending an opaque texel gives the texel, so this is a (scaled) copy.
inline void OpaqueRun(std::uint32_t* __restrict dst, int n, std::int32_t ui, std::int32_t vi, std::int32_t du,
                      std::int32_t dv, const std::uint32_t* __restrict tp, int stride) {
    for (int i = 0; i < n; ++i) dst[i] = tp[((vi + dv * i) >> 16) * stride + ((ui + du * i) >> 16)];
}

MC_CANVAS_CLONES void OpaqueRunWide(std::uint32_t* __restrict dst, int n, std::int32_t ui, std::int32_t vi,
                                    std::int32_t du, std::int32_t dv, const std::uint32_t* __restrict tp, int stride) {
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
        if (kTint == Tint::kNone && (tex.opaque || (dv == 0 && !tex.opaqueRows.empty() &&
                                                    tex.opaqueRows[static_cast<std::size_t>(vi >> 16)]))) {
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
        auto firstAt = [&](std::int64_t texel) {  // the first pixel sampling at or past this texel column
            const std::int64_t d = texel * 0x10000 - ui;
            return static_cast<int>(std::clamp<std::int64_t>(d <= 0 ? 0 : (d + du - 1) / du, 0, count));
        };
        const auto& clear = tex.clearRuns;
        if (dv == 0 && du > 0 && !clear.empty()) {
            // Along one texture row, the pixels whose texels lie in the row's transparent stretch are left as they
            // are (overlays such as a vignette are empty in the middle).
            const auto [c0, c1] = clear[static_cast<std::size_t>(vi >> 16)];
            const int i0 = firstAt(c0), i1 = firstAt(c1);
            if (i1 - i0 >= kWideRun) {
                run(0, i0);
                run(i1, count);
                return;
            }
        }
        if (kTint == Tint::kNone && dv == 0 && du > 0 && !tex.opaqueRuns.empty()) {
            // Along one texture row, the pixels whose texels lie in the row's opaque stretch take the texel as it
            // is (blending an opaque texel gives the texel): copied, the soft edges blended.
            const auto [o0, o1] = tex.opaqueRuns[static_cast<std::size_t>(vi >> 16)];
            const int i0 = firstAt(o0), i1 = firstAt(o1);
            if (i1 - i0 >= kWideRun) {
                run(0, i0);
                const std::int32_t u = ui + du * i0;
                if (du >= 0x10000 && du < 0x20000)
                    OpaqueRowShrinking(row + xs + i0, i1 - i0, u, du, tp + (vi >> 16) * stride);
                else
                    OpaqueRunWide(row + xs + i0, i1 - i0, u, vi, du, dv, tp, stride);
                run(i1, count);
                return;
            }
        }
        if (kTint == Tint::kNone && tex.opaqueX0 < tex.opaqueX1) {
            // A span crossing texture rows: the pixels whose texels lie in the opaque rectangle are copied. Pixel i
            // samples ((ui + du * i) >> 16, (vi + dv * i) >> 16), so they are one stretch [lo, hi).
            std::int64_t lo = 0, hi = count;  // hi exclusive
            auto within = [&](std::int64_t p, std::int64_t d, int a, int b) {
                const std::int64_t first = std::int64_t{a} << 16, last = (std::int64_t{b} << 16) - 1;
                if (d == 0) {
                    if (p < first || p > last) hi = lo;
                    return;
                }
                // first <= p + d * i <= last
                std::int64_t from = d > 0 ? first - p : last - p, to = d > 0 ? last - p : first - p;
                const std::int64_t ad = d > 0 ? d : -d;
                if (d < 0) from = -from, to = -to;
                const std::int64_t iFrom = from <= 0 ? -((-from) / ad) : (from + ad - 1) / ad;
                const std::int64_t iTo = to >= 0 ? to / ad : -((-to + ad - 1) / ad);
                lo = std::max(lo, iFrom), hi = std::min(hi, iTo + 1);
            };
            within(ui, du, tex.opaqueX0, tex.opaqueX1);
            within(vi, dv, tex.opaqueY0, tex.opaqueY1);
            if (hi - lo >= kWideRun) {
                const int i0 = static_cast<int>(lo), i1 = static_cast<int>(hi);
                run(0, i0);
                OpaqueRunWide(row + xs + i0, i1 - i0, ui + du * i0, vi + dv * i0, du, dv, tp, stride);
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
            *dst = Blend(*dst, Div255(((t >> 16) & 0xff) * fr), Div255(((t >> 8) & 0xff) * fg), Div255((t & 0xff) * fb),
                         Div255(ta * fa));
        }
    };
    for (int x = xs; x < xe; ++x, ui += du, vi += dv)
        shade(row + x, tp[(std::clamp(vi, 0, vmax) >> 16) * stride + (std::clamp(ui, 0, umax) >> 16)]);
}

inline std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::atomic<std::uint64_t> g_textureSerial{0};

int DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, SoftwareCanvas::kMaxThreads);
}
}  // namespace

// Helpers that draw bands beside the calling thread: each takes the next undrawn band until none is left.
struct SoftwareCanvas::Pool {
    explicit Pool(int helpers) {
        for (int i = 0; i < helpers; ++i) workers.emplace_back([this] { Work(); });
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(m);
            quit = true;
        }
        wake.notify_all();
        for (std::thread& t : workers) t.join();
    }
    // Draws bands [0, count) of canvas, this thread too; returns when all are drawn.
    void Run(SoftwareCanvas& canvas, int count) {
        {
            std::lock_guard<std::mutex> lock(m);
            job = &canvas;
            bands = count;
            next.store(0, std::memory_order_relaxed);
            active = static_cast<int>(workers.size());
            ++generation;
        }
        wake.notify_all();
        Take(canvas, count);
        std::unique_lock<std::mutex> lock(m);
        done.wait(lock, [this] { return active == 0; });
    }

    void Take(SoftwareCanvas& canvas, int count) {
        for (int b = next.fetch_add(1); b < count; b = next.fetch_add(1))
            canvas.band(b * canvas.bandRows_, std::min(canvas.h_, (b + 1) * canvas.bandRows_));
    }
    void Work() {
        std::uint64_t seen = 0;
        for (;;) {
            SoftwareCanvas* canvas;
            int count;
            {
                std::unique_lock<std::mutex> lock(m);
                wake.wait(lock, [&] { return quit || generation != seen; });
                if (quit) return;
                seen = generation;
                canvas = job;
                count = bands;
            }
            Take(*canvas, count);
            std::lock_guard<std::mutex> lock(m);
            if (--active == 0) done.notify_one();
        }
    }

    std::vector<std::thread> workers;
    std::mutex m;
    std::condition_variable wake, done;
    std::uint64_t generation = 0;
    bool quit = false;
    SoftwareCanvas* job = nullptr;
    int bands = 0, active = 0;
    std::atomic<int> next{0};
};

SoftwareCanvas::SoftwareCanvas() : threads_(DefaultThreads()) {}
SoftwareCanvas::~SoftwareCanvas() = default;

void SoftwareCanvas::SetThreads(int threads, int bandRows) {
    threads = std::clamp(threads, 1, 64);
    if (threads != threads_) pool_.reset();
    threads_ = threads;
    bandRows_ = std::max(1, bandRows);
}

void SoftwareCanvas::SetStaticLayer(bool on) {
    staticLayer_ = on;
    if (!on) {
        layerShapes_ = 0;
        std::vector<std::uint32_t>().swap(layer_);
    }
}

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
    // Each row's longest runs of transparent texels (worth skipping) and of opaque ones (worth copying), in one pass.
    constexpr int kWorthSkipping = 32;
    bool anyClear = false, any = false;
    const std::size_t rowsIfSoft = t.opaque ? 0 : static_cast<std::size_t>(std::max(t.h, 0));
    t.clearRuns.assign(rowsIfSoft, {0, 0});
    t.opaqueRuns.assign(rowsIfSoft, {0, 0});
    for (int y = 0; y < static_cast<int>(rowsIfSoft); ++y) {
        const std::uint32_t* r = t.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.w);
        int c0 = 0, c1 = 0, o0 = 0, o1 = 0;
        for (int x = 0; x < t.w;) {
            const std::uint32_t alpha = r[x] >> 24;
            int end = x + 1;
            if (alpha == 0 || alpha == 255) {
                while (end < t.w && (r[end] >> 24) == alpha) ++end;
                if (alpha == 0 && end - x > c1 - c0) c0 = x, c1 = end;
                if (alpha == 255 && end - x > o1 - o0) o0 = x, o1 = end;
            }
            x = end;
        }
        if (c1 - c0 >= kWorthSkipping) {
            t.clearRuns[static_cast<std::size_t>(y)] = {c0, c1};
            anyClear = true;
        }
        if (o1 - o0 >= kWorthSkipping) {
            t.opaqueRuns[static_cast<std::size_t>(y)] = {o0, o1};
            any = true;
        }
    }
    if (!anyClear) t.clearRuns.clear();
    // The opaque rectangle: the middle row's opaque stretch, grown up and down while the stretches the rows share
    // keep three quarters of its width.
    if (any) {
        const int mid = t.h / 2;
        // Plain names, not a structured binding: the lambda below captures them (clang 14 refuses bindings there).
        const int m0 = t.opaqueRuns[static_cast<std::size_t>(mid)].first;
        const int m1 = t.opaqueRuns[static_cast<std::size_t>(mid)].second;
        int x0 = m0, x1 = m1, y0 = mid, y1 = mid + 1;
        auto grow = [&](int y) {
            const auto [r0, r1] = t.opaqueRuns[static_cast<std::size_t>(y)];
            const int a = std::max(x0, r0), b = std::min(x1, r1);
            if ((b - a) * 4 < (m1 - m0) * 3) return false;
            x0 = a, x1 = b;
            return true;
        };
        if (m1 - m0 >= kWorthSkipping) {
            while (y0 > 0 && grow(y0 - 1)) --y0;
            while (y1 < t.h && grow(y1)) ++y1;
            if (y1 - y0 >= kWorthSkipping / 2) t.opaqueX0 = x0, t.opaqueX1 = x1, t.opaqueY0 = y0, t.opaqueY1 = y1;
        }
    }
    if (!any) t.opaqueRuns.clear();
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
    shapes_.clear();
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
    nv = std::max(0, nv);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + nv);
    auto valid = [&](int i) { return i >= 0 && i < nv; };
    // A sprite's quad: (a, b, c) then (a, c, d), one colour, a parallelogram in both position and texture.
    auto quad = [&](int k) {
        if (k + 6 > ni || idx[k + 3] != idx[k] || idx[k + 4] != idx[k + 2]) return false;
        const int a = idx[k], b = idx[k + 1], c = idx[k + 2], d = idx[k + 5];
        if (!valid(d) || d == a || d == b || d == c) return false;
        const Vertex &A = v[a], &B = v[b], &C = v[c], &D = v[d];
        if (!(A.color == B.color && A.color == C.color && A.color == D.color)) return false;
        constexpr float kPos = 1e-3f, kUv = 1e-6f;
        return std::fabs(A.pos.x + C.pos.x - B.pos.x - D.pos.x) < kPos &&
               std::fabs(A.pos.y + C.pos.y - B.pos.y - D.pos.y) < kPos &&
               std::fabs(A.uv.x + C.uv.x - B.uv.x - D.uv.x) < kUv && std::fabs(A.uv.y + C.uv.y - B.uv.y - D.uv.y) < kUv;
    };
    for (int k = 0; k + 3 <= ni;) {
        const int a = idx[k], b = idx[k + 1], c = idx[k + 2];
        if (!valid(a) || !valid(b) || !valid(c)) {
            k += 3;
            continue;
        }
        Shape sh;
        if (quad(k)) {
            const int corners[4] = {base + a, base + b, base + c, base + idx[k + 5]};
            if (SetUp(tex, corners, 4, sh)) shapes_.push_back(sh);
            k += 6;
            continue;
        }
        const int corners[3] = {base + a, base + b, base + c};
        if (SetUp(tex, corners, 3, sh)) shapes_.push_back(sh);
        k += 3;
    }
}

bool SoftwareCanvas::SetUp(const Texture* tex, const int* corners, int n, Shape& t) const {
    const Vertex* p[4];
    for (int i = 0; i < n; ++i) p[i] = &vertices_[static_cast<std::size_t>(corners[i])];
    const Vertex &A = *p[0], &B = *p[1], &C = *p[2];
    const float x0 = A.pos.x, y0 = A.pos.y, x1 = B.pos.x, y1 = B.pos.y, x2 = C.pos.x, y2 = C.pos.y;
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (!(std::fabs(area) > 1e-6f)) return false;
    const float s = area > 0 ? 1.0f : -1.0f;
    t.tex = tex;
    t.serial = tex ? tex->serial : 0;
    t.clip = clip_;
    t.n = n;
    for (int i = 0; i < 4; ++i) t.vi[i] = i < n ? corners[i] : -1;
    t.x0 = x0, t.y0 = y0;

    // Attributes as planes over the screen: value at (x, y) = base + dx * (x - x0) + dy * (y - y0).
    auto grad = [&](float a0, float a1, float a2, float& dx, float& dy) {
        dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) / area;
        dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) / area;
    };
    const float tw = tex ? static_cast<float>(tex->w) : 0, th = tex ? static_cast<float>(tex->h) : 0;
    t.u0 = A.uv.x * tw, t.v0 = A.uv.y * th;
    t.dudx = t.dudy = t.dvdx = t.dvdy = 0;
    if (tex) {
        grad(A.uv.x * tw, B.uv.x * tw, C.uv.x * tw, t.dudx, t.dudy);
        grad(A.uv.y * th, B.uv.y * th, C.uv.y * th, t.dvdx, t.dvdy);
    }
    t.flat = A.color == B.color && A.color == C.color;
    const float col0[4] = {A.color.r * 255, A.color.g * 255, A.color.b * 255, A.color.a * 255};
    for (int i = 0; i < 4; ++i) t.col0[i] = col0[i], t.dcx[i] = t.dcy[i] = 0;
    if (!t.flat) {
        grad(col0[0], B.color.r * 255, C.color.r * 255, t.dcx[0], t.dcy[0]);
        grad(col0[1], B.color.g * 255, C.color.g * 255, t.dcx[1], t.dcy[1]);
        grad(col0[2], B.color.b * 255, C.color.b * 255, t.dcx[2], t.dcy[2]);
        grad(col0[3], B.color.a * 255, C.color.a * 255, t.dcx[3], t.dcy[3]);
    }
    t.fr = Byte(A.color.r), t.fg = Byte(A.color.g), t.fb = Byte(A.color.b), t.fa = Byte(A.color.a);
    if (t.flat && t.fa == 0) return false;

    float ymin = p[0]->pos.y, ymax = ymin;
    for (int i = 1; i < n; ++i) ymin = std::min(ymin, p[i]->pos.y), ymax = std::max(ymax, p[i]->pos.y);
    t.rowBegin = std::max(clip_.y0, CeilToInt(ymin - 0.5f));
    t.rowEnd = std::min(clip_.y1, CeilToInt(ymax - 0.5f));
    if (t.rowBegin >= t.rowEnd) return false;
    float xmin = p[0]->pos.x, xmax = xmin;
    for (int i = 1; i < n; ++i) xmin = std::min(xmin, p[i]->pos.x), xmax = std::max(xmax, p[i]->pos.x);
    t.colBegin = std::max(clip_.x0, static_cast<int>(std::max(std::floor(xmin), -1e7f)) - 1);
    t.colEnd = std::min(clip_.x1, static_cast<int>(std::min(std::ceil(xmax), 1e7f)) + 1);
    if (t.colBegin >= t.colEnd) return false;

    // Inside where every edge function s * ((qx - px) * (y - py) - (qy - py) * (x - px)) >= 0. On a row each
    // slanted edge bounds x from the left or the right (at most two on a side, the shape being convex; a missing
    // one bounds nothing); a horizontal edge leaves the rows on its outer side empty.
    t.nl = t.nr = t.nh = 0;
    for (int i = 0; i < n; ++i) {
        const float px = p[i]->pos.x, py = p[i]->pos.y, qx = p[(i + 1) % n]->pos.x, qy = p[(i + 1) % n]->pos.y;
        const float m = -s * (qy - py);
        if (m == 0) {
            if (t.nh < 2) t.hdx[t.nh] = s * (qx - px), t.hpy[t.nh++] = py;
            continue;
        }
        const Edge e{px, py, (qx - px) / (qy - py)};
        if (m > 0 && t.nl < 2)
            t.left[t.nl++] = e;
        else if (m < 0 && t.nr < 2)
            t.right[t.nr++] = e;
    }
    return true;
}

bool SoftwareCanvas::sameShape(const Shape& a, const Shape& b) const {
    if (a.tex != b.tex || a.serial != b.serial || a.n != b.n || a.clip.x0 != b.clip.x0 || a.clip.y0 != b.clip.y0 ||
        a.clip.x1 != b.clip.x1 || a.clip.y1 != b.clip.y1)
        return false;
    for (int i = 0; i < a.n; ++i)
        if (std::memcmp(&vertices_[static_cast<std::size_t>(a.vi[i])],
                        &prevVertices_[static_cast<std::size_t>(b.vi[i])], sizeof(Vertex)) != 0)
            return false;
    return true;
}

void SoftwareCanvas::Flush() {
    if (!clearPending_ && shapes_.empty()) return;
    // The static layer: restored when this frame begins with the shapes it holds, kept anew (or grown) when this
    // frame begins with more shapes than it holds that are the same as the last frame's.
    const bool fromClear = clearPending_;
    int same = 0;
    const bool comparable = fromClear && prevCleared_;
    if (comparable && (staticLayer_ || damageOnly_)) {
        const int n = static_cast<int>(std::min(shapes_.size(), prevShapes_.size()));
        while (same < n &&
               sameShape(shapes_[static_cast<std::size_t>(same)], prevShapes_[static_cast<std::size_t>(same)]))
            ++same;
    }
    const int layerSame = staticLayer_ ? same : 0;
    const bool fits =
        layerShapes_ > 0 && layerShapes_ <= layerSame && layerW_ == w_ && layerH_ == h_ && layerClear_ == clear_;
    restore_ = fits ? layerShapes_ : 0;
    keep_ = layerSame > restore_ ? layerSame : 0;
    if (keep_) layer_.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));

    // Damage only: the pixels hold the last frame whole, drawn over the same clear colour, and this frame has as
    // many shapes (a frame that keeps a new layer is drawn whole, the layer being made from whole bands).
    const bool pixelsHoldLast = !invalidated_ && drawnPx_ == px_ && drawnW_ == w_ && drawnH_ == h_ &&
                                drawnStride_ == stride_ && drawnClear_ == clear_;
    partial_ = damageOnly_ && comparable && pixelsHoldLast && keep_ == 0 && shapes_.size() == prevShapes_.size() &&
               planDamage(same);
    drewWhole_ = !partial_;
    if (!partial_) damage_.clear();

    const int bands = (h_ + bandRows_ - 1) / bandRows_;
    if (threads_ > 1 && bands > 1 && !(partial_ && damage_.empty())) {
        if (!pool_) pool_ = std::make_unique<Pool>(threads_ - 1);
        pool_->Run(*this, bands);
    } else {
        for (int b = 0; b < bands; ++b) band(b * bandRows_, std::min(h_, (b + 1) * bandRows_));
    }

    reused_ = restore_;
    if (keep_) {
        layerShapes_ = keep_, layerW_ = w_, layerH_ = h_, layerClear_ = clear_;
    } else if (!restore_) {
        layerShapes_ = 0;
    }
    // A frame drawn from a clear leaves the pixels whole; one drawn over what was there does not.
    invalidated_ = false;
    drawnPx_ = fromClear ? px_ : nullptr;
    drawnW_ = w_, drawnH_ = h_, drawnStride_ = stride_, drawnClear_ = clear_;
    prevCleared_ = fromClear;
    std::swap(prevShapes_, shapes_);
    std::swap(prevVertices_, vertices_);
    clearPending_ = false;
    vertices_.clear();
    shapes_.clear();
}

bool SoftwareCanvas::planDamage(int same) {
    const int bands = (h_ + bandRows_ - 1) / bandRows_;
    spans_.resize(static_cast<std::size_t>(bands));
    for (Spans& sp : spans_) sp.n = 0;
    // Where a changed shape was and where it is now: every other pixel is covered by the same shapes in the same
    // order as in the last frame.
    const std::size_t count = shapes_.size();
    for (std::size_t i = static_cast<std::size_t>(same); i < count; ++i) {
        const Shape &now = shapes_[i], &was = prevShapes_[i];
        if (sameShape(now, was)) continue;
        addDamage(now.colBegin, now.rowBegin, now.colEnd, now.rowEnd);
        addDamage(was.colBegin, was.rowBegin, was.colEnd, was.rowEnd);
    }
    damage_.clear();
    std::int64_t area = 0;
    for (int b = 0; b < bands; ++b) {
        const Spans& sp = spans_[static_cast<std::size_t>(b)];
        const int y0 = b * bandRows_, y1 = std::min(h_, y0 + bandRows_);
        for (int k = 0; k < sp.n; ++k) {
            damage_.push_back({sp.x0[k], y0, sp.x1[k] - sp.x0[k], y1 - y0});
            area += static_cast<std::int64_t>(sp.x1[k] - sp.x0[k]) * (y1 - y0);
        }
    }
    // Past about half the frame, drawing it whole costs no more and shows it in one piece.
    return area * 2 <= static_cast<std::int64_t>(w_) * h_;
}

void SoftwareCanvas::addDamage(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), x1 = std::min(x1, w_), y0 = std::max(y0, 0), y1 = std::min(y1, h_);
    if (x0 >= x1 || y0 >= y1) return;
    // Spans nearer than this are drawn as one (a span has its cost beyond its pixels).
    constexpr int kJoin = 16;
    for (int b = y0 / bandRows_, last = (y1 - 1) / bandRows_; b <= last; ++b) {
        Spans& sp = spans_[static_cast<std::size_t>(b)];
        int a = x0, e = x1;
        for (bool merged = true; merged;) {
            merged = false;
            for (int k = 0; k < sp.n; ++k) {
                if (a > sp.x1[k] + kJoin || e + kJoin < sp.x0[k]) continue;
                a = std::min(a, sp.x0[k]), e = std::max(e, sp.x1[k]);
                sp.x0[k] = sp.x0[sp.n - 1], sp.x1[k] = sp.x1[sp.n - 1];
                --sp.n;
                merged = true;
                break;
            }
            if (!merged && sp.n == kSpans) {
                // No room: joined to the nearest span.
                int best = 0, gap = 1 << 30;
                for (int k = 0; k < sp.n; ++k) {
                    const int g = std::max(sp.x0[k] - e, a - sp.x1[k]);
                    if (g < gap) gap = g, best = k;
                }
                a = std::min(a, sp.x0[best]), e = std::max(e, sp.x1[best]);
                sp.x0[best] = sp.x0[sp.n - 1], sp.x1[best] = sp.x1[sp.n - 1];
                --sp.n;
                merged = true;
            }
        }
        sp.x0[sp.n] = a, sp.x1[sp.n] = e;
        ++sp.n;
    }
}

void SoftwareCanvas::band(int y0, int y1) {
    const std::size_t w = static_cast<std::size_t>(w_);
    auto row = [&](int y) { return px_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_); };
    auto layerRow = [&](int y) { return layer_.data() + static_cast<std::size_t>(y) * w; };
    const int count = static_cast<int>(shapes_.size());
    if (partial_) {
        const Spans& sp = spans_[static_cast<std::size_t>(y0 / bandRows_)];
        for (int k = 0; k < sp.n; ++k) {
            const int x0 = sp.x0[k], x1 = sp.x1[k];
            for (int y = y0; y < y1; ++y) {
                if (restore_ > 0)
                    std::copy(layerRow(y) + x0, layerRow(y) + x1, row(y) + x0);
                else
                    std::fill(row(y) + x0, row(y) + x1, clear_);
            }
            for (int i = restore_; i < count; ++i) {
                const Shape& t = shapes_[static_cast<std::size_t>(i)];
                if (t.rowEnd > y0 && t.rowBegin < y1 && t.colEnd > x0 && t.colBegin < x1) shape(t, y0, y1, x0, x1);
            }
        }
        return;
    }
    if (restore_ > 0) {
        for (int y = y0; y < y1; ++y) std::copy(layerRow(y), layerRow(y) + w, row(y));
    } else if (clearPending_) {
        for (int y = y0; y < y1; ++y) std::fill(row(y), row(y) + w, clear_);
    }
    auto draw = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const Shape& t = shapes_[static_cast<std::size_t>(i)];
            if (t.rowEnd > y0 && t.rowBegin < y1) shape(t, y0, y1, 0, w_);
        }
    };
    int from = restore_;
    if (keep_ > from) {
        draw(from, keep_);
        for (int y = y0; y < y1; ++y) std::copy(row(y), row(y) + w, layerRow(y));
        from = keep_;
    }
    draw(from, count);
}

const std::uint32_t* SoftwareCanvas::pixels() {
    Flush();
    return px_;
}

void SoftwareCanvas::shape(const Shape& t, int bandY0, int bandY1, int x0, int x1) const {
    const Texture* tex = t.tex;
    const int rowBegin = std::max(bandY0, t.rowBegin), rowEnd = std::min(bandY1, t.rowEnd);
    const Box& clip = t.clip;
    const std::uint32_t fr = t.fr, fg = t.fg, fb = t.fb, fa = t.fa;
    const bool flat = t.flat;
    const auto du = static_cast<std::int32_t>(t.dudx * 65536.0f), dv = static_cast<std::int32_t>(t.dvdx * 65536.0f);
    for (int y = rowBegin; y < rowEnd; ++y) {
        // Each row's bounds come from the shape alone, never from rows before it, so a band draws the same pixels
        // wherever it starts.
        const float yc = static_cast<float>(y) + 0.5f;
        bool outside = false;
        for (int k = 0; k < t.nh; ++k) outside = outside || t.hdx[k] * (yc - t.hpy[k]) < 0;
        if (outside) continue;
        float xl = -1e7f, xr = 1e7f;
        for (int k = 0; k < t.nl; ++k) xl = std::max(xl, t.left[k].px + (yc - t.left[k].py) * t.left[k].step);
        for (int k = 0; k < t.nr; ++k) xr = std::min(xr, t.right[k].px + (yc - t.right[k].py) * t.right[k].step);
        if (!(xl < xr)) continue;
        int xs = std::max(clip.x0, CeilToInt(xl - 0.5f));
        int xe = std::min(clip.x1, CeilToInt(xr - 0.5f));
        if (xs >= xe) continue;
        // The columns drawn: each pixel's value is computed from the span's start as in a whole span.
        const int ws = std::max(xs, x0), we = std::min(xe, x1);
        if (ws >= we) continue;

        const float fx = static_cast<float>(xs) + 0.5f - t.x0, fy = yc - t.y0;
        std::uint32_t* row = px_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
        if (tex && flat) {
            // The common case: sprites, glyphs, particles.
            const float u = t.u0 + t.dudx * fx + t.dudy * fy, v = t.v0 + t.dvdx * fx + t.dvdy * fy;
            auto ui = static_cast<std::int32_t>(u * 65536.0f), vi = static_cast<std::int32_t>(v * 65536.0f);
            // Pixel i of the span samples at ui + du * i: the same texel from wherever the drawn part starts.
            ui += du * (ws - xs), vi += dv * (ws - xs);
            if (fr == 255 && fg == 255 && fb == 255)
                if (fa == 255)
                    TexturedSpan<Tint::kNone>(row, ws, we, ui, vi, du, dv, *tex, fr, fg, fb, fa);
                else
                    TexturedSpan<Tint::kAlpha>(row, ws, we, ui, vi, du, dv, *tex, fr, fg, fb, fa);
            else
                TexturedSpan<Tint::kColour>(row, ws, we, ui, vi, du, dv, *tex, fr, fg, fb, fa);
            continue;
        }
        if (!tex && flat) {
            const std::uint32_t c = (fr << 16) | (fg << 8) | fb;
            if (fa >= 255)
                std::fill(row + ws, row + we, 0xff000000u | c);
            else
                FlatRun(row + ws, we - ws, c, fa);
            continue;
        }
        // Gradients (vertex colours that differ): the general path.
        float u = 0, v = 0;
        if (tex) {
            u = t.u0 + t.dudx * fx + t.dudy * fy;
            v = t.v0 + t.dvdx * fx + t.dvdy * fy;
        }
        float c[4];
        for (int i = 0; i < 4; ++i) c[i] = t.col0[i] + t.dcx[i] * fx + t.dcy[i] * fy;
        const int tmaxX = tex ? tex->w - 1 : 0, tmaxY = tex ? tex->h - 1 : 0;
        // Stepped from the span's start (the sums are float), drawn from ws.
        for (int x = xs; x < we; ++x) {
            auto cr = static_cast<std::uint32_t>(std::clamp(c[0], 0.0f, 255.0f));
            auto cg = static_cast<std::uint32_t>(std::clamp(c[1], 0.0f, 255.0f));
            auto cb = static_cast<std::uint32_t>(std::clamp(c[2], 0.0f, 255.0f));
            auto ca = static_cast<std::uint32_t>(std::clamp(c[3], 0.0f, 255.0f));
            for (int i = 0; i < 4; ++i) c[i] += t.dcx[i];
            if (tex) {
                int tx = std::clamp(static_cast<int>(u), 0, tmaxX), ty = std::clamp(static_cast<int>(v), 0, tmaxY);
                u += t.dudx, v += t.dvdx;
                std::uint32_t tx32 = tex->argb[static_cast<std::size_t>(ty) * static_cast<std::size_t>(tex->w) +
                                               static_cast<std::size_t>(tx)];
                ca = Div255((tx32 >> 24) * ca);
                cr = Div255(((tx32 >> 16) & 0xff) * cr);
                cg = Div255(((tx32 >> 8) & 0xff) * cg);
                cb = Div255((tx32 & 0xff) * cb);
            }
            if (ca == 0 || x < ws) continue;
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
