#pragma once
// Images through SDL2_image: SVG rasterised at the asked size (its built-in rasteriser), PNG decoded; PNG writing
// for screenshots.
#include "engine/render/ImageLoader.h"

namespace engine {

class SdlImageLoader : public ImageLoader {
public:
    bool Size(const std::string& path, float& w, float& h) override;
    bool Load(const std::string& path, float scale, Bitmap& out) override;
    bool SavePng(const std::string& path, const Bitmap& img) override;
};

}  // namespace engine
