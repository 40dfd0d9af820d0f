/*
 * Keeps the table of named sprites and the textures behind them, made from SVG files, PNG files or
 * drawn bitmaps, or registered ready-made by the caller. A load takes a slot in the table, gets a
 * bitmap from the image loader or a draw function, and hands it to Build, which makes the texture
 * and fits the Sprite to it. Sprite objects are shared and changed in place when art is remade, so
 * holders see the new art without asking again. Worker threads only produce bitmaps; the table and
 * the textures are changed on the calling thread. UpdateRasterScale and MoveTextures later walk
 * the table and remake textures from what the entries remember.
 */
#include "engine/render/Sprites.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
constexpr int kMaxSide = 4096;  // bad art or a huge window must not ask for gigabytes

// What is needed to make a sprite's texture again. Which fields matter depends on kind: Svg uses
// path, size, srcW, srcH and scale, Png uses path, and Bitmap uses pixels or draw. An External
// entry owns no texture, so dropping it frees nothing of the caller's.
struct Entry {
    enum class Kind { External, Svg, Png, Bitmap };
    Kind kind = Kind::External;
    SpritePtr sprite;
    std::string path;  // resolved file (Svg, Png)
    SvgSize size;
    float srcW = 0, srcH = 0;      // the SVG's own size
    float scale = 0;               // raster scale the texture was made at (Svg)
    Bitmap pixels;                 // Bitmap (its size only, until drawn, when made undrawn)
    std::function<Bitmap()> draw;  // Bitmap made undrawn: draws its pixels when a back end needs them
    TextureId texture = 0;         // owned (0 for External)
    TextureId greyTexture = 0;     // owned
};

// A map keeps references to its entries valid while others are added, which the loaders rely on
// when they hold an Entry across work. std::less<> allows lookups by string_view without building
// a string.
std::map<std::string, Entry, std::less<>> g_entries;
bool g_record = false;
std::set<std::string, std::less<>> g_requested;

// Notes the name whether or not a sprite exists for it, and looks it up first so that a repeated
// request allocates no string.
void NoteRequest(std::string_view name) {
    if (g_record && g_requested.find(name) == g_requested.end()) g_requested.emplace(name);
}
std::function<float(int, int)> g_interfaceScale;
// The scales UpdateRasterScale saw last. Zero means none yet: the interface scale is always above
// zero, so the first call after a start or a Clear gets past the equality check.
float g_lastWorld = 0, g_lastInterface = 0;

// The workers share the main heap: with an arena each (the C library's default for threads) what they freed
// stayed resident, about 15 MB more at a level's start. What is freed goes back to the system once a set is made.
void ShareOneHeap() {
#if defined(__GLIBC__)
    // The static initialiser makes the setting once per process, however often this is called.
    // Callers do it before starting threads, so the limit holds by the time a worker first
    // allocates.
    static const bool once = mallopt(M_ARENA_MAX, 1) == 1;
    (void)once;
#endif
}

void ReleaseWorkerMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Runs work(i) for every i below n, on the calling thread and a few workers (pictures and SVG files are
// independent: a set of them is ready in the time of its slowest). A back end that draws no pixels reads sizes
// only, which is not worth a thread.
void ForEachParallel(std::size_t n, const std::function<void(std::size_t)>& work) {
    constexpr unsigned kMaxWorkers = 3;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    RenderSystem* rs = RenderSystem::instance();
    const bool pixels = rs && rs->backend().drawsPixels();
    // The calling thread works too, so one core is left out of the count, and n / 2 avoids threads
    // with next to nothing to do. With 4 cores, 8 items give min(3, 3, 4) = 3 workers plus the
    // caller; a single item gives 0 and runs in place.
    const std::size_t workers = pixels ? std::min<std::size_t>({kMaxWorkers, cores - 1, n / 2}) : 0;
    if (workers > 0) ShareOneHeap();
    std::atomic<std::size_t> next{0};
    auto some = [&] {
        // The shared counter hands out each index once, so a thread that finishes a quick item
        // takes the next one instead of waiting on a fixed share.
        for (std::size_t i = next++; i < n; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    for (std::size_t w = 0; w < workers; ++w) pool.emplace_back(some);
    some();
    // The threads use next, n and work by reference, so they must end before this returns. Callers
    // also count on all results being written by then.
    for (std::thread& t : pool) t.join();
}

// A set is made a few pictures at a time, each chunk's pixels freed once its sprites are made, so memory holds
// one chunk of pictures, not the whole set.
constexpr std::size_t kChunk = 8;

// Rasterisations started ahead by PrefetchSvgs: a file at a raster scale, its pixels on the way.
struct Prefetched {
    std::string path;
    float scale;
    std::future<std::pair<bool, Bitmap>> pixels;
};
std::vector<Prefetched> g_prefetched;

// A drawn picture, from the image loader's keeping when it has it (a returning player's start draws nothing).
Bitmap DrawKept(const std::string& name, float pixelsPerUnit, const std::function<Bitmap()>& draw) {
    RenderSystem* rs = RenderSystem::instance();
    // The key holds only the name and the pixels per unit, so a draw function whose picture
    // changes under the same name and scale still gets the kept one back.
    const std::string key = name + " at " + std::to_string(pixelsPerUnit);
    Bitmap px;
    if (rs && rs->images().LoadDrawn(key, px)) return px;
    px = draw();
    if (rs && px.width > 0 && px.height > 0) rs->images().StoreDrawn(key, px);
    return px;
}

RenderSystem* System(const char* what) {
    RenderSystem* rs = RenderSystem::instance();
    if (!rs) Log::Error(std::string("Sprites: no render system to ") + what);
    return rs;
}

// Zeroing the id makes a second call on the same field do nothing.
void Destroy(RenderBackend& b, TextureId& t) {
    if (t) b.DestroyTexture(t);
    t = 0;
}

void DropEntry(Entry& e) {
    if (RenderSystem* rs = RenderSystem::instance()) {
        Destroy(rs->backend(), e.texture);
        Destroy(rs->backend(), e.greyTexture);
    }
}

// Source pixels per world unit before any raster scale. A given world width wins: an SVG 200 wide
// meant to span 2 units gives 100. Otherwise the requested pixels per unit is used, kept above
// zero because WantedScale divides by it.
float DesignPpu(const Entry& e) {
    return e.size.worldWidth > 0 ? e.srcW / e.size.worldWidth : std::max(e.size.pixelsPerUnit, 1e-6f);
}

// Bitmap pixels per SVG pixel. For world art at 72 screen pixels per unit and 100 source pixels
// per unit it is 0.72, then reduced by detail, which can only lower it. If the longer side would
// pass kMaxSide the scale shrinks to fit: a side of 10000 would be 7200 pixels, so 0.72 becomes
// 0.72 * 4096 / 7200 = 0.4096.
float WantedScale(const Entry& e) {
    float s = e.size.interface ? Sprites::interfaceRasterScale() : Sprites::worldRasterScale() / DesignPpu(e);
    s *= std::clamp(e.size.detail, 0.01f, 1.0f);
    float side = std::max(e.srcW, e.srcH) * s;
    if (side > kMaxSide) s *= kMaxSide / side;
    return s;
}

// The entry's pixels as the texture holds them.
bool Pixels(Entry& e, RenderSystem& rs, Bitmap& out) {
    // An entry made undrawn yields a bitmap with a size but no pixel data as long as the current
    // back end draws no pixels; its draw function runs only once one does.
    switch (e.kind) {
        case Entry::Kind::Bitmap:
            if (e.draw && e.pixels.rgba.empty() && rs.backend().drawsPixels()) {
                Bitmap drawn = DrawKept(e.sprite->name, e.sprite->pixelsPerUnit, e.draw);
                // The sprite's rect was set from the promised size, and MoveTextures does not
                // refit it, so a picture of another size must be refused here.
                if (drawn.width != e.pixels.width || drawn.height != e.pixels.height ||
                    drawn.rgba.size() !=
                        static_cast<std::size_t>(drawn.width) * static_cast<std::size_t>(drawn.height)) {
                    Log::Error("Sprites: the picture of '" + e.sprite->name + "' is not the size it was said to be");
                    return false;
                }
                out = std::move(drawn);  // drawn again whenever needed, never kept
                return true;
            }
            out = e.pixels;
            return true;
        case Entry::Kind::Png:
            return rs.images().Load(e.path, 1, out);
        case Entry::Kind::Svg:
            return rs.images().Load(e.path, e.scale, out);
        case Entry::Kind::External:
            return false;
    }
    return false;
}

// Makes the texture(s) of an entry from its pixels on the current back end and fits the sprite to them.
bool Build(Entry& e, RenderSystem& rs, const Bitmap& px) {
    RenderBackend& b = rs.backend();
    // The new texture is made before the old one is destroyed, so a failure leaves the entry and
    // its sprite usable as they were.
    TextureId tex = b.CreateTexture(px);
    if (!tex) return false;
    Destroy(b, e.texture);
    e.texture = tex;
    Sprite& s = *e.sprite;
    float oldW = s.rect.w;
    s.texture = tex;
    s.rect = {0, 0, static_cast<float>(px.width), static_cast<float>(px.height)};
    s.textureWidth = px.width;
    s.textureHeight = px.height;
    if (e.kind == Entry::Kind::Svg) {
        // Pixels per unit grows with the bitmap so that the world size stays put. A 200 pixel wide
        // SVG at 100 per unit rasterised to 144 pixels gets rasterScale 0.72 and 72 pixels per
        // unit, still 2 units wide. Using the real width takes in the rounding to whole pixels.
        s.rasterScale = px.width / e.srcW;
        s.pixelsPerUnit = DesignPpu(e) * s.rasterScale;
        // Borders are in bitmap pixels, so they follow the change in width: from 100 to 150
        // pixels, a border of 10 becomes 15. A sprite with no earlier width has nothing to scale
        // from.
        if (oldW > 0)
            for (float& v : s.border) v *= s.rect.w / oldW;
    }
    // A grey variant already handed out is refreshed in place, like its coloured sprite, so
    // controls holding it stay valid.
    if (e.greyTexture) {
        Destroy(b, e.greyTexture);
        e.greyTexture = b.CreateTexture(Sprites::GreyBitmap(px));
        if (s.grey) {
            SpritePtr grey = s.grey;
            *grey = s;
            // The assignment above also copied the pointer to the grey sprite into itself; left
            // there, it would be a reference cycle and the sprite would not be freed.
            grey->grey = nullptr;
            grey->texture = e.greyTexture;
        }
    }
    return true;
}

bool Rasterize(Entry& e, RenderSystem& rs) {
    e.scale = WantedScale(e);
    Bitmap px;
    return rs.images().Load(e.path, e.scale, px) && Build(e, rs, px);
}

// The entry for name, reusing the existing sprite object so holders see the new art.
Entry& Slot(const std::string& name, Vec2 pivot) {
    auto it = g_entries.find(name);
    if (it == g_entries.end()) it = g_entries.emplace(name, Entry{}).first;
    Entry& e = it->second;
    // A registered sprite object belongs to its caller, so art loaded over that name gets a new
    // object instead of rewriting the caller's.
    if (!e.sprite || e.kind == Entry::Kind::External) e.sprite = std::make_shared<Sprite>();
    e.sprite->name = name;
    e.sprite->pivot = pivot;
    return e;
}

std::optional<std::string> Resolve(const std::string& assetPath) {
    auto p = Assets::ResolvePath(assetPath);
    if (!p) return std::nullopt;
    return p->string();
}
}  // namespace

SpritePtr Sprites::Register(const std::string& name, SpritePtr sprite) {
    if (!sprite) return nullptr;
    // Textures made here for an earlier entry of this name are freed, while the registered
    // sprite's own texture is not recorded in the entry and stays the caller's to free.
    if (auto it = g_entries.find(name); it != g_entries.end()) DropEntry(it->second);
    sprite->name = name;
    Entry e;
    e.sprite = sprite;
    g_entries[name] = std::move(e);
    return sprite;
}

SpritePtr Sprites::Get(std::string_view name) {
    NoteRequest(name);
    auto it = g_entries.find(name);
    if (it != g_entries.end()) return it->second.sprite;
    Log::Warning("Sprites: no sprite named '" + std::string(name) + "'");
    return nullptr;
}

// Unlike Get, this logs nothing for a missing name, though both count as a request when recording
// is on.
bool Sprites::Has(std::string_view name) {
    NoteRequest(name);
    return g_entries.find(name) != g_entries.end();
}

void Sprites::RecordRequests(bool on) {
    g_record = on;
    if (!on) g_requested.clear();
}

std::vector<std::string> Sprites::Requested() { return {g_requested.begin(), g_requested.end()}; }

SpritePtr Sprites::LoadSvg(const std::string& name, const std::string& assetPath, SvgSize size, Vec2 pivot) {
    return LoadSvgs({{name, assetPath, size, pivot}}).front();
}

// Results line up with the requests by index, with null where one failed. The work goes in three
// steps: claim entries and fix their scales, match them with prefetched rasterisations, then
// rasterise and build chunk by chunk.
std::vector<SpritePtr> Sprites::LoadSvgs(const std::vector<SvgRequest>& requests) {
    std::vector<SpritePtr> out(requests.size());
    RenderSystem* rs = System("load SVG sprites");
    if (!rs) return out;
    struct Job {
        std::size_t at;
        std::string name;
        Bitmap px;
        bool ok = false;
    };
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const SvgRequest& r = requests[i];
        auto path = Resolve(r.assetPath);
        if (!path) continue;
        if (auto it = g_entries.find(r.name); it != g_entries.end()) {
            const Entry& old = it->second;
            // The same file asked for with the same size settings keeps its texture and takes only
            // the new pivot. Raster scale is not compared here; UpdateRasterScale looks after
            // that.
            if (old.kind == Entry::Kind::Svg && old.path == *path && old.size.pixelsPerUnit == r.size.pixelsPerUnit &&
                old.size.worldWidth == r.size.worldWidth && old.size.interface == r.size.interface &&
                old.size.detail == r.size.detail) {
                old.sprite->pivot = r.pivot;
                out[i] = old.sprite;
                continue;
            }
        }
        float w = 0, h = 0;
        // Written as !(w > 0) so that a NaN size is refused along with zero and negative ones;
        // WantedScale and Build divide by values derived from it.
        if (!rs->images().Size(*path, w, h) || !(w > 0) || !(h > 0)) {
            Log::Error("Sprites: cannot read the size of SVG '" + r.assetPath + "'");
            continue;
        }
        Entry& e = Slot(r.name, r.pivot);
        e.kind = Entry::Kind::Svg;
        e.path = *path;
        e.size = r.size;
        e.srcW = w, e.srcH = h;
        e.pixels = {};
        // Must be set before the prefetched list is searched, since a match needs the same path
        // and exactly the same scale.
        e.scale = WantedScale(e);
        jobs.push_back({i, r.name, {}, false});
    }
    // Entries stay where they are in the map while the files are rasterised.
    std::vector<const Entry*> entries;
    std::vector<std::future<std::pair<bool, Bitmap>>> ahead(jobs.size());
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const Entry* e = &g_entries.find(jobs[k].name)->second;
        entries.push_back(e);
        // Exact float equality works because both sides come from WantedScale with the same
        // inputs. If the window or camera changed in between, nothing matches and the file is
        // rasterised afresh at the new scale.
        auto it = std::find_if(g_prefetched.begin(), g_prefetched.end(),
                               [e](const Prefetched& p) { return p.path == e->path && p.scale == e->scale; });
        if (it == g_prefetched.end()) continue;
        // A future can be read only once, so it is taken out of the list; a second job for the
        // same file loads it itself.
        ahead[k] = std::move(it->pixels);
        g_prefetched.erase(it);
    }
    for (std::size_t first = 0; first < jobs.size(); first += kChunk) {
        const std::size_t count = std::min(kChunk, jobs.size() - first);
        // Each call writes only to its own job and reads the entries, so no lock is needed.
        // Nothing may add to or erase from the table until this returns.
        ForEachParallel(count, [&](std::size_t i) {
            const std::size_t k = first + i;
            if (ahead[k].valid()) {
                // Waits if the prefetch is still running, which is no longer than the rest of that
                // rasterisation.
                auto [ok, px] = ahead[k].get();
                jobs[k].ok = ok;
                jobs[k].px = std::move(px);
                return;
            }
            jobs[k].ok = rs->images().Load(entries[k]->path, entries[k]->scale, jobs[k].px);
        });
        // Textures are made here, after the workers have joined, in request order.
        for (std::size_t k = first; k < first + count; ++k) {
            Job& j = jobs[k];
            auto it = g_entries.find(j.name);
            if (it == g_entries.end()) continue;  // a failed request earlier in the batch under the same name
            Entry& e = it->second;
            const bool built = j.ok && Build(e, *rs, j.px);
            // Frees this picture before the next texture is made, rather than holding the whole
            // chunk to the end.
            j.px = {};
            if (built) {
                out[j.at] = e.sprite;
                continue;
            }
            Log::Error("Sprites: cannot rasterise SVG '" + requests[j.at].assetPath + "'");
            // A failed load removes the entry altogether, so Has answers false and a later request
            // starts from nothing.
            DropEntry(e);
            g_entries.erase(it);
        }
    }
    if (!jobs.empty()) ReleaseWorkerMemory();
    return out;
}

// Starts rasterising without touching the table; LoadSvgs picks up the results when it asks for
// the same file at the same scale. Files whose size cannot be read are passed over quietly.
void Sprites::PrefetchSvgs(const std::vector<SvgRequest>& requests) {
    RenderSystem* rs = RenderSystem::instance();
    if (!rs || !rs->backend().drawsPixels()) return;  // sizes only: nothing worth starting early
    for (const SvgRequest& r : requests) {
        auto path = Resolve(r.assetPath);
        float w = 0, h = 0;
        if (!path || !rs->images().Size(*path, w, h) || !(w > 0) || !(h > 0)) continue;  // LoadSvg will say why
        // A throwaway entry holding just the fields WantedScale reads, so the scale comes out the
        // same as the one LoadSvgs will compute.
        Entry probe;
        probe.size = r.size;
        probe.srcW = w, probe.srcH = h;
        const float scale = WantedScale(probe);
        if (auto it = g_entries.find(r.name);
            it != g_entries.end() && it->second.path == *path && it->second.scale == scale)
            continue;  // made already
        ImageLoader* loader = &rs->images();
        ShareOneHeap();
        // The task owns copies of the path and scale but holds only a pointer to the loader, so
        // the loader must outlive it. The future from std::async waits for its task when
        // destroyed, which is what lets Clear finish them.
        g_prefetched.push_back({*path, scale, std::async(std::launch::async, [loader, file = *path, scale] {
                                    Bitmap px;
                                    const bool ok = loader->Load(file, scale, px);
                                    return std::make_pair(ok, std::move(px));
                                })});
    }
}

SpritePtr Sprites::LoadPng(const std::string& name, const std::string& assetPath, float pixelsPerUnit, Vec2 pivot) {
    RenderSystem* rs = System("load PNG sprites");
    if (!rs) return nullptr;
    auto path = Resolve(assetPath);
    if (!path) return nullptr;
    Bitmap px;
    // Loaded before the slot is taken, so a file that cannot be read leaves any earlier sprite of
    // this name as it was.
    if (!rs->images().Load(*path, 1, px) || px.width <= 0 || px.height <= 0) {
        Log::Error("Sprites: cannot load PNG '" + assetPath + "'");
        return nullptr;
    }
    Entry& e = Slot(name, pivot);
    e.kind = Entry::Kind::Png;
    e.path = *path;
    e.pixels = {};
    e.sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    e.sprite->rasterScale = 1;
    if (!Build(e, *rs, px)) {
        Log::Error("Sprites: cannot make a texture for '" + assetPath + "'");
        return nullptr;
    }
    return e.sprite;
}

namespace {
// A picture of known size for a back end that draws no pixels: the sprite is made from its size alone.
bool Undrawn(const Sprites::BitmapRequest& r) {
    RenderSystem* rs = RenderSystem::instance();
    return r.size.width > 0 && r.size.height > 0 && rs && !rs->backend().drawsPixels();
}

SpritePtr FromUndrawn(const Sprites::BitmapRequest& r) {
    RenderSystem& rs = *RenderSystem::instance();
    Entry& e = Slot(r.name, r.pivot);
    e.kind = Entry::Kind::Bitmap;
    e.path.clear();
    // Holds the size with no pixels. Build needs only the size here, and the draw function is kept
    // in case MoveTextures later brings in a back end that wants the real picture.
    e.pixels = Bitmap{r.size.width, r.size.height, {}};
    e.draw = r.draw;
    e.sprite->pixelsPerUnit = r.pixelsPerUnit > 0 ? r.pixelsPerUnit : 100;
    e.sprite->rasterScale = 1;
    if (!Build(e, rs, e.pixels)) {
        Log::Error("Sprites: cannot make a texture for '" + r.name + "'");
        return nullptr;
    }
    return e.sprite;
}
}  // namespace

namespace {
// A drawn picture's pixels live in its texture; a copy of them is kept as its drawing (redrawn, or read from the
// raster cache, when a grey variant or another back end needs them): about 10 MB less during a level.
void KeepDrawingOnly(const std::string& name, const std::function<Bitmap()>& draw) {
    auto it = g_entries.find(name);
    if (it == g_entries.end() || !draw) return;
    Entry& e = it->second;
    e.draw = draw;
    // Width and height stay, because Pixels checks the redrawn picture against them. Clearing
    // alone would keep the memory, hence the shrink.
    e.pixels.rgba.clear();
    e.pixels.rgba.shrink_to_fit();
}
}  // namespace

SpritePtr Sprites::FromBitmapIfMissing(const std::string& name, const std::function<Bitmap()>& draw,
                                       float pixelsPerUnit, Vec2 pivot, PictureSize size) {
    // Has is asked first because Get would log a warning for a name that is merely not made yet.
    if (SpritePtr existing = Has(name) ? Get(name) : nullptr) return existing;
    BitmapRequest r{name, draw, pixelsPerUnit, pivot, size};
    if (Undrawn(r)) return FromUndrawn(r);
    SpritePtr made = FromBitmap(name, DrawKept(name, pixelsPerUnit, draw), pixelsPerUnit, pivot);
    if (made) KeepDrawingOnly(name, draw);
    return made;
}

// Makes the pictures not yet in the table and returns whether all the requested names have a
// sprite at the end. One failure does not stop the rest.
bool Sprites::FromBitmapsIfMissing(const std::vector<BitmapRequest>& requests) {
    std::vector<const BitmapRequest*> missing;
    std::set<std::string_view> asked;
    bool ok = true;
    for (const BitmapRequest& r : requests) {
        // Drops a name repeated within the batch, which Has cannot catch since pictures waiting to
        // be drawn have no entry yet. The views point into requests, which outlives them.
        if (Has(r.name) || !asked.insert(r.name).second) continue;
        // FromUndrawn stands before ok in the expression so that an earlier failure does not
        // short-circuit the call away.
        if (Undrawn(r))
            ok = FromUndrawn(r) != nullptr && ok;
        else
            missing.push_back(&r);
    }
    // With 20 missing pictures the chunks are 8, 8 and 4. The bitmaps are local to the loop body,
    // so a chunk is freed before the next is drawn.
    for (std::size_t first = 0; first < missing.size(); first += kChunk) {
        const std::size_t count = std::min(kChunk, missing.size() - first);
        std::vector<Bitmap> pictures(count);
        // Draw functions may run side by side here, so they must not change state they share
        // without guarding it.
        ForEachParallel(count, [&](std::size_t i) {
            const BitmapRequest& r = *missing[first + i];
            pictures[i] = DrawKept(r.name, r.pixelsPerUnit, r.draw);
        });
        for (std::size_t i = 0; i < count; ++i) {
            const BitmapRequest& r = *missing[first + i];
            const bool made = FromBitmap(r.name, pictures[i], r.pixelsPerUnit, r.pivot) != nullptr;
            if (made) KeepDrawingOnly(r.name, r.draw);
            ok = made && ok;
        }
    }
    if (!missing.empty()) ReleaseWorkerMemory();
    for (const BitmapRequest& r : requests) ok = ok && Has(r.name);
    return ok;
}

SpritePtr Sprites::FromBitmap(const std::string& name, const Bitmap& bitmap, float pixelsPerUnit, Vec2 pivot) {
    RenderSystem* rs = System("make sprites");
    if (!rs) return nullptr;
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.rgba.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        Log::Error("Sprites: bitmap for '" + name + "' has no pixels or the wrong size");
        return nullptr;
    }
    Entry& e = Slot(name, pivot);
    e.kind = Entry::Kind::Bitmap;
    e.path.clear();
    e.pixels = bitmap;
    // Clears a draw function left by an earlier picture of this name; until KeepDrawingOnly
    // replaces them, the stored pixels are the source for a grey variant or another back end.
    e.draw = nullptr;
    e.sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    e.sprite->rasterScale = 1;
    if (!Build(e, *rs, bitmap)) {
        Log::Error("Sprites: cannot make a texture for '" + name + "'");
        return nullptr;
    }
    return e.sprite;
}

// Red is in the lowest byte and alpha in the highest, which is kept as it is. The weights are the
// usual luma ones: pure red gives 0.299 * 255 = 76.2, so 76 in all three channels.
Bitmap Sprites::GreyBitmap(const Bitmap& src) {
    Bitmap out = src;
    for (auto& px : out.rgba) {
        float r = static_cast<float>(px & 0xff), g = static_cast<float>((px >> 8) & 0xff);
        float b = static_cast<float>((px >> 16) & 0xff);
        auto y = static_cast<std::uint32_t>(std::lround(0.299f * r + 0.587f * g + 0.114f * b));
        y = std::min<std::uint32_t>(y, 255);
        px = (px & 0xff000000u) | (y << 16) | (y << 8) | y;
    }
    return out;
}

// The variant is made on the first call and stored on the sprite, so later calls return the same
// object.
SpritePtr Sprites::Grey(const SpritePtr& sprite) {
    if (!sprite) return nullptr;
    if (sprite->grey) return sprite->grey;
    RenderSystem* rs = RenderSystem::instance();
    Entry* src = nullptr;
    // Matched by texture rather than by name, so a copy of a sprite finds its source too, and
    // sprites with the same texture share one grey texture.
    for (auto& [name, e] : g_entries)
        if (e.texture && e.texture == sprite->texture) {
            src = &e;
            break;
        }
    auto grey = std::make_shared<Sprite>(*sprite);
    grey->grey = nullptr;
    if (src && rs) {
        if (!src->greyTexture) {
            Bitmap px;
            if (Pixels(*src, *rs, px)) src->greyTexture = rs->backend().CreateTexture(GreyBitmap(px));
        }
        // Without pixels to grey, as for a registered sprite, the variant keeps the coloured
        // texture. That result is stored as well, so the warning comes once per sprite.
        if (src->greyTexture) grey->texture = src->greyTexture;
    }
    if (grey->texture == sprite->texture)
        Log::Warning("Sprites: no pixels for a grey variant of '" + sprite->name + "'; drawn in colour");
    sprite->grey = grey;
    return grey;
}

// Holders keep their Sprite object, but the texture it refers to is destroyed, so it must not be
// drawn after this.
void Sprites::Unload(std::string_view name) {
    auto it = g_entries.find(name);
    if (it == g_entries.end()) return;
    DropEntry(it->second);
    g_entries.erase(it);
}

void Sprites::Clear() {
    // Done first, while the image loader the tasks use is still needed. The interface scale
    // function is a setting, not a sprite, and survives a Clear.
    g_prefetched.clear();  // waits for rasterisations still under way
    for (auto& [name, e] : g_entries) DropEntry(e);
    g_entries.clear();
    g_lastWorld = g_lastInterface = 0;
    g_record = false;
    g_requested.clear();
}

// Screen pixels per world unit. The orthographic size is half the visible height, so 720 rows at
// size 5 give 720 / 10 = 72. The lower limit on size prevents a division by zero.
float Sprites::worldRasterScale() {
    Camera* cam = Camera::main();
    RenderSystem* rs = RenderSystem::instance();
    float h = rs ? static_cast<float>(rs->outputHeight()) : 720.0f;
    float size = cam ? cam->orthographicSize : Camera{}.orthographicSize;
    return h / (2 * std::max(size, 1e-4f));
}

// Without a scale function, 720 rows count as 1, so 1080 rows give 1.5. A function returning zero,
// a negative number or NaN is treated as 1.
float Sprites::interfaceRasterScale() {
    RenderSystem* rs = RenderSystem::instance();
    int w = rs ? rs->outputWidth() : 1280, h = rs ? rs->outputHeight() : 720;
    float s = g_interfaceScale ? g_interfaceScale(w, h) : static_cast<float>(h) / 720.0f;
    return s > 0 ? s : 1.0f;
}

void Sprites::SetInterfaceScale(std::function<float(int, int)> scale) { g_interfaceScale = std::move(scale); }

// Returns how many sprites were rasterised again. Only SVG art has a source that gets sharper at a
// larger scale, so other kinds are passed over. When neither scale has changed it costs just the
// comparison.
int Sprites::UpdateRasterScale() {
    float world = worldRasterScale(), ui = interfaceRasterScale();
    if (world == g_lastWorld && ui == g_lastInterface) return 0;
    g_lastWorld = world, g_lastInterface = ui;
    RenderSystem* rs = RenderSystem::instance();
    if (!rs) return 0;
    int n = 0;
    for (auto& [name, e] : g_entries) {
        if (e.kind != Entry::Kind::Svg) continue;
        // Within half a percent the old bitmap is as sharp as a new one.
        if (std::fabs(WantedScale(e) - e.scale) <= 0.005f * e.scale) continue;
        if (Rasterize(e, *rs))
            ++n;
        else
            Log::Error("Sprites: cannot re-rasterise '" + name + "'");
    }
    return n;
}

void Sprites::MoveTextures(RenderBackend& from, RenderBackend& to) {
    RenderSystem* rs = RenderSystem::instance();
    for (auto& [name, e] : g_entries) {
        if (e.kind == Entry::Kind::External) continue;
        // Remembered before Destroy zeroes the id, so that only entries which had a grey texture
        // get one on the new back end.
        bool hadGrey = e.greyTexture != 0;
        Destroy(from, e.texture);
        Destroy(from, e.greyTexture);
        if (!rs) continue;
        e.greyTexture = 0;
        Bitmap px;
        // SVGs come back at their recorded scale, so the bitmap keeps its size and only texture
        // ids need changing, not rects or borders. Whether an undrawn picture is drawn now depends
        // on the render system's current back end, not on the one passed as to.
        if (!Pixels(e, *rs, px)) {
            Log::Error("Sprites: cannot reload '" + name + "' for the new renderer");
            continue;
        }
        TextureId tex = to.CreateTexture(px);
        e.texture = tex;
        e.sprite->texture = tex;
        if (hadGrey) {
            e.greyTexture = to.CreateTexture(GreyBitmap(px));
            if (e.sprite->grey) e.sprite->grey->texture = e.greyTexture;
        }
    }
}

}  // namespace engine
