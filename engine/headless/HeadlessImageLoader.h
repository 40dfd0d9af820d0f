#pragma once
// Image "loading" without decoding: an SVG's or PNG's size read from its header, and a bitmap of that size without
// pixels (the headless back end keeps sizes only), so sprite sizes and layout match the real back end.
#include "engine/render/ImageLoader.h"

namespace engine {

class HeadlessImageLoader : public ImageLoader {
public:
    bool Size(const std::string& path, float& w, float& h) override;
    bool Load(const std::string& path, float scale, Bitmap& out) override;
};

}  // namespace engine
