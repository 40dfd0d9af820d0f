/*
 * Draws textured triangles for the engine on one of two paths fixed by the constructor: through an
 * SDL_Renderer, or with a CPU canvas whose pixels end up in the window surface. A frame runs
 * BeginFrame, then SetClip and DrawTriangles as often as needed, then Present; on the software
 * path BeginFrame takes the surface lock that Present releases. GameArea is the shared rule for
 * where the game sits in the window, so drawing coordinates start at that area's corner and not at
 * the window's. A texture id leads to either an SDL texture or canvas pixels, depending on the
 * path.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Defined here so that the header needs no SDL types. Both vectors keep their capacity between
// calls, which saves an allocation per draw.
struct SdlRenderBackend::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Rect> shown;  // the window areas a damage-only frame shows again
};

namespace {
// Clamping comes first so that values beyond 0..1 saturate instead of wrapping. The added half
// rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), scratch_(std::make_unique<Scratch>()) {}

// renderer_ stays null on this path, so a method has to test software_ before it touches
// renderer_.
SdlRenderBackend::SdlRenderBackend(SDL_Window* softwareWindow)
    : window_(softwareWindow), scratch_(std::make_unique<Scratch>()), software_(true) {}

SdlRenderBackend::~SdlRenderBackend() {
    // A lock is still held only when the back end goes between BeginFrame and Present.
    if (locked_) SDL_UnlockSurface(locked_);
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

// Returns 0 on failure. DrawTriangles takes 0 as "no texture", so an image that failed to load
// draws as plain coloured triangles.
TextureId SdlRenderBackend::CreateTexture(const Bitmap& img) {
    // The uploads read width * height pixels, so the buffer must hold exactly that many. The casts
    // come before the product to keep it from overflowing int.
    if (img.width <= 0 || img.height <= 0 ||
        img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height)) {
        Log::Error("Renderer: bitmap without pixels or of the wrong size");
        return 0;
    }
    Tex tex;
    tex.w = img.width;
    tex.h = img.height;
    if (software_) {
        tex.cpu = SoftwareCanvas::FromBitmap(img);
    } else {
        tex.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!tex.texture) {
            Log::Error(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
            return 0;
        }
        // The pitch is in bytes: four per pixel, with no padding between rows.
        SDL_UpdateTexture(tex.texture, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
    }
    // Ids count up from 1 and are not handed out again after DestroyTexture, so a stale id finds
    // nothing instead of another image.
    TextureId id = next_++;
    textures_.emplace(id, std::move(tex));
    return id;
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void SdlRenderBackend::TextureSize(TextureId id, int& w, int& h) const {
    auto it = textures_.find(id);
    w = it != textures_.end() ? it->second.w : 0;
    h = it != textures_.end() ? it->second.h : 0;
}

void SdlRenderBackend::FullSize(int& w, int& h) const {
    if (software_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        return;
    }
    // A failed query becomes 0 x 0, which GameArea passes on as an empty area.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
}

// Cuts the height of a too narrow output or the width of a too wide one, then centres the rest.
// 1000 x 1000 has aspect 1, below 4:3, so ah = 750 and y = 125. 3000 x 1000 has aspect 3, above
// 19.5:9, so aw = 2167 and x = 833 / 2 = 416, which leaves the odd pixel to the right bar.
void SdlRenderBackend::GameArea(int w, int h, int& x, int& y, int& aw, int& ah) {
    x = y = 0, aw = w, ah = h;
    if (w <= 0 || h <= 0) return;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect < kNarrowest)
        ah = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / kNarrowest)));
    else if (aspect > kWidest)
        aw = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * kWidest)));
    x = (w - aw) / 2, y = (h - ah) / 2;
}

void SdlRenderBackend::OutputSize(int& w, int& h) const {
    int fw = 0, fh = 0, x = 0, y = 0;
    FullSize(fw, fh);
    GameArea(fw, fh, x, y, w, h);
}

void SdlRenderBackend::AreaOrigin(int& x, int& y) const {
    int fw = 0, fh = 0, w = 0, h = 0;
    FullSize(fw, fh);
    GameArea(fw, fh, x, y, w, h);
}

void SdlRenderBackend::BeginFrame(Color clear) {
    if (software_) {
        // A frame begun but never presented still holds its lock; it is released before the
        // surface is fetched again.
        if (locked_) SDL_UnlockSurface(locked_);
        locked_ = nullptr;
        direct_ = false;
        // The surface is fetched each frame: a resize replaces it.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // Both formats keep red, green and blue in the same places of a 32-bit pixel as the canvas
        // does, so the canvas can write into them without conversion.
        bool xrgb = surface && (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                                surface->format->format == SDL_PIXELFORMAT_ARGB8888);
        int ax = 0, ay = 0, aw = 0, ah = 0;
        if (surface) {
            GameArea(surface->w, surface->h, ax, ay, aw, ah);
            // The bars beside the game area (its own pixels are the last frame's, which a frame may draw over).
            const SDL_Rect bars[4] = {{0, 0, surface->w, ay},
                                      {0, ay + ah, surface->w, surface->h - ay - ah},
                                      {0, ay, ax, ah},
                                      {ax + aw, ay, surface->w - ax - aw, ah}};
            for (const SDL_Rect& bar : bars)
                if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, 0);
        }
        if (xrgb && SDL_LockSurface(surface) == 0) {
            locked_ = attached_ = surface;
            direct_ = true;
            const int stride = surface->pitch / 4;
            // The canvas starts at the game area's corner but steps by the whole surface's row
            // length, in pixels. With a pitch of 4000 bytes the stride is 1000, so ay = 125 and ax
            // = 0 start it 125000 pixels in.
            canvas_.Attach(static_cast<std::uint32_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(ay) * stride + ax,
                           aw, ah, stride);
        } else {
            // Without a usable surface the canvas draws into its own buffer of the game area's
            // size, and Present copies it over.
            int w = 0, h = 0;
            OutputSize(w, h);
            canvas_.Resize(w, h);
        }
        canvas_.SetClip(nullptr);
        canvas_.Clear(clear);
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    // Blending is off so that the clear colour replaces what is there, even when its alpha is
    // below 1.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the bars, when the window's shape leaves any
    int fw = 0, fh = 0;
    FullSize(fw, fh);
    SDL_Rect area{};
    GameArea(fw, fh, area.x, area.y, area.w, area.h);
    // Set only after the bars are cleared. From here on coordinates are relative to the game area,
    // and the fill with a null rect covers just that area.
    SDL_RenderSetViewport(renderer_, &area);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderFillRect(renderer_, nullptr);
    // Triangles without a texture follow the renderer's blend mode; textured ones follow the mode
    // set in CreateTexture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawTriangles(TextureId tex, const Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    const Tex* t = nullptr;
    if (tex) {
        auto it = textures_.find(tex);
        if (it == textures_.end()) return;  // destroyed since the item was listed
        t = &it->second;
    }
    if (software_) {
        canvas_.DrawTriangles(t ? &t->cpu : nullptr, v, nv, idx, ni);
        return;
    }
    auto& out = scratch_->vertices;
    out.resize(static_cast<std::size_t>(nv));
    for (int i = 0; i < nv; ++i) {
        const Vertex& s = v[i];
        // SDL refuses uvs outside 0..1; rounding can put an edge a hair beyond.
        out[static_cast<std::size_t>(i)] = {{s.pos.x, s.pos.y},
                                            {Byte(s.color.r), Byte(s.color.g), Byte(s.color.b), Byte(s.color.a)},
                                            {std::clamp(s.uv.x, 0.0f, 1.0f), std::clamp(s.uv.y, 0.0f, 1.0f)}};
    }
    // Only the first failure is logged, since a lasting one would otherwise fill the log on every
    // draw.
    if (SDL_RenderGeometry(renderer_, t ? t->texture : nullptr, out.data(), nv, idx, ni) != 0 && !warned_) {
        Log::Error(std::string("Renderer: drawing failed: ") + SDL_GetError());
        warned_ = true;
    }
}

// Takes game area coordinates; null lifts the clip.
void SdlRenderBackend::SetClip(const Rect* r) {
    if (software_) {
        canvas_.SetClip(r);
        return;
    }
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds outwards so that partly covered pixels stay visible: x = 10.4 with w = 5.2 becomes 10
    // to 16, six pixels wide. A negative size ends as 0.
    int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
    int x1 = static_cast<int>(std::ceil(r->x + r->w)), y1 = static_cast<int>(std::ceil(r->y + r->h));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderBackend::Present() {
    if (!software_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (direct_) {
        // The canvas's pixels are the surface's own here, so this has to come before the unlock
        // below.
        canvas_.Flush();
    } else if (surface && canvas_.width() > 0 && canvas_.height() > 0) {
        // A window surface of another format: converted by one blit.
        SDL_Surface* frame =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(canvas_.pixels()), canvas_.width(),
                                               canvas_.height(), 32, canvas_.stride() * 4, SDL_PIXELFORMAT_RGB888);
        if (frame) {
            int ax = 0, ay = 0, aw = 0, ah = 0;
            GameArea(surface->w, surface->h, ax, ay, aw, ah);
            SDL_Rect dst{ax, ay, canvas_.width(), canvas_.height()};
            SDL_BlitSurface(frame, nullptr, surface, &dst);
            SDL_FreeSurface(frame);
        }
    }
    if (locked_) SDL_UnlockSurface(locked_);
    locked_ = nullptr;
    if (!surface) return;
    if (direct_ && !canvas_.drewWhole()) {
        // Only what the canvas drew again is shown again.
        const std::vector<SoftwareCanvas::Area>& areas = canvas_.damage();
        // Nothing was drawn again, so the window already shows this frame.
        if (areas.empty()) return;
        int ax = 0, ay = 0, aw = 0, ah = 0;
        GameArea(surface->w, surface->h, ax, ay, aw, ah);
        std::vector<SDL_Rect>& shown = scratch_->shown;
        shown.clear();
        // Damage is relative to the game area, while SDL wants window pixels: with the area at (0,
        // 125), a rect at (10, 20) is shown at (10, 145).
        for (const SoftwareCanvas::Area& a : areas) shown.push_back({a.x + ax, a.y + ay, a.w, a.h});
        SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
        return;
    }
    SDL_UpdateWindowSurface(window_);
}

// Copies the game area without its bars. False means there was nothing to read or reading failed.
bool SdlRenderBackend::ReadPixels(Bitmap& out) {
    if (software_) {
        // Between frames the canvas may point at a surface a resize has since replaced.
        if (direct_ && !locked_) {
            SDL_Surface* surface = SDL_GetWindowSurface(window_);
            int ax = 0, ay = 0, aw = 0, ah = 0;
            if (surface) GameArea(surface->w, surface->h, ax, ay, aw, ah);
            // The canvas still points into the surface of the last direct frame. Reading is
            // allowed only if the window has that same surface with an unchanged game area, and
            // only under a fresh lock, as Present released the old one.
            if (!surface || surface != attached_ || aw != canvas_.width() || ah != canvas_.height() ||
                SDL_LockSurface(surface) != 0)
                return false;
            canvas_.ToBitmap(out);
            SDL_UnlockSurface(surface);
            return out.width > 0 && out.height > 0;
        }
        if (canvas_.width() <= 0 || canvas_.height() <= 0) return false;
        canvas_.ToBitmap(out);
        return true;
    }
    int w = 0, h = 0;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    // A null rect reads the current viewport, which BeginFrame set to the game area.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
