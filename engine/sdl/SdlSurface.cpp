/*
 * Turns an SDL surface of any convertible format into a tightly packed RGBA bitmap.
 */
#include "engine/sdl/SdlSurface.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool SdlSurface::ToBitmap(SDL_Surface* s, Bitmap& out) {
    // The conversion makes a separate surface, so the source can be freed at once, before the
    // result is checked. That way no return path leaks it, and a failure leaves out untouched.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    SDL_LockSurface(rgba);
    // Rows are copied one by one: the surface pitch may pad beyond width * 4.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width),
                    static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
