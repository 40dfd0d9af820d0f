/*
 * Takes image sizes from the file header alone, and Load() turns them into bitmap dimensions with
 * no pixels behind them.
 */
#include "engine/headless/HeadlessImageLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageInfo.h"

namespace engine {

bool HeadlessImageLoader::Size(const std::string& path, float& w, float& h) {
    if (ImageInfo::ReadSize(path, w, h)) return true;
    Log::Error("Image '" + path + "' is missing or has no readable size");
    return false;
}

bool HeadlessImageLoader::Load(const std::string& path, float scale, Bitmap& out) {
    float w, h;
    if (!Size(path, w, h)) return false;
    // Only an SVG is rasterised at the requested scale; other images keep a scale of 1.
    ImageInfo::RasterSize(w, h, ImageInfo::IsSvg(path) ? scale : 1, out.width, out.height);
    out.rgba.clear();
    return true;
}

}  // namespace engine
