#pragma once
// Image files to bitmaps. SVG is rasterised at a scale of its own size, so art stays sharp at any window size; PNG
// loads at its pixel size. The SDL back end decodes with SDL2_image; the headless one reads sizes only.
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // Intrinsic size in pixels: an SVG's width and height (its viewBox where they are missing), a PNG's pixels.
    virtual bool Size(const std::string& path, float& w, float& h) = 0;
    // An SVG at scale times its intrinsic size; a PNG at its own size (scale ignored). Logs and returns false on a
    // missing or broken file.
    virtual bool Load(const std::string& path, float scale, Bitmap& out) = 0;
    // Pictures the game's code draws, kept between runs by a loader that keeps art (key: the picture's name and
    // pixel density): false when it has none for the key.
    virtual bool LoadDrawn(const std::string& /*key*/, Bitmap& /*out*/) { return false; }
    virtual void StoreDrawn(const std::string& /*key*/, const Bitmap& /*pixels*/) {}
    // Writes a PNG; false where the back end cannot write images.
    virtual bool SavePng(const std::string& /*path*/, const Bitmap& /*img*/) { return false; }
};

}  // namespace engine
