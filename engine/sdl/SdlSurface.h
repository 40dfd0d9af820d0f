#pragma once
// SDL surfaces to the engine's RGBA bitmaps.
#include "engine/render/RenderBackend.h"

struct SDL_Surface;

namespace engine {

class SdlSurface {
public:
    // Converts to RGBA32 rows and frees s (also on failure). False when SDL cannot convert the format.
    static bool ToBitmap(SDL_Surface* s, Bitmap& out);
};

}  // namespace engine
