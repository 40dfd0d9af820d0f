/*
 * Reads image sizes and pixels through SDL2_image and writes PNGs. Load takes one of two ways to
 * an SDL surface, rasterising an SVG at a size worked out from Size and the scale, or decoding any
 * other format as it is, and both end in the same conversion to a Bitmap. Failures are logged with
 * the path, except for a bitmap that SavePng cannot wrap.
 */
#include "engine/sdl/SdlImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageInfo.h"
#include "engine/sdl/SdlSurface.h"

namespace engine {

bool SdlImageLoader::Size(const std::string& path, float& w, float& h) {
    if (ImageInfo::ReadSize(path, w, h)) return true;
    if (!ImageInfo::IsSvg(path)) {
        // Formats whose header we do not parse: decode once.
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            w = static_cast<float>(s->w), h = static_cast<float>(s->h);
            SDL_FreeSurface(s);
            return true;
        }
    }
    Log::Error("Image '" + path + "' is missing or has no readable size");
    return false;
}

bool SdlImageLoader::Load(const std::string& path, float scale, Bitmap& out) {
    SDL_Surface* s = nullptr;
    if (ImageInfo::IsSvg(path)) {
        float w, h;
        if (!Size(path, w, h)) return false;
        // The same rounding as the headless loader, so sizes agree between back ends.
        int pw = 0, ph = 0;
        // Size gives the SVG's own dimensions; scale applies to this branch only, so a PNG comes
        // out at its stored size.
        ImageInfo::RasterSize(w, h, scale, pw, ph);
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw) {
            s = IMG_LoadSizedSVG_RW(rw, pw, ph);
            // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the
            // rasterising worked.
            SDL_RWclose(rw);
        }
    } else {
        s = IMG_Load(path.c_str());
    }
    if (!s) {
        Log::Error("Image '" + path + "' cannot be loaded: " + IMG_GetError());
        return false;
    }
    if (!SdlSurface::ToBitmap(s, out) || out.width <= 0 || out.height <= 0) {
        Log::Error("Image '" + path + "' cannot be converted: " + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlImageLoader::SavePng(const std::string& path, const Bitmap& img) {
    // The buffer must hold exactly one 32-bit value per pixel, 307200 for 640 x 480, as the
    // surface below trusts the dimensions when reading it.
    if (img.width <= 0 || img.height <= 0 ||
        img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
        return false;
    // The surface borrows the pixels instead of copying them, so img must outlive it. The
    // const_cast only satisfies SDL's signature, as saving just reads. The row pitch is in bytes:
    // 640 pixels make 2560.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img.rgba.data()), img.width,
                                                        img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot write PNG '" + path + "': " + IMG_GetError());
    // Frees the surface alone; the borrowed pixels stay with img.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
