#pragma once
// Image sizes read from file headers without decoding: an SVG's width, height or viewBox, a PNG's IHDR.
#include <string>
#include <string_view>

namespace engine {

class ImageInfo {
public:
    static bool IsSvg(std::string_view path);
    // Size in pixels from the root element (units converted at 96 dpi; a missing or percentage size falls back to
    // the viewBox).
    static bool ParseSvgSize(std::string_view text, float& w, float& h);
    static bool ParsePngSize(std::string_view bytes, int& w, int& h);
    // The pixel size of an SVG of intrinsic size w x h rasterised at scale (every loader rounds alike).
    static void RasterSize(float w, float h, float scale, int& pw, int& ph);
    // Reads the start of the file and parses the header of its kind.
    static bool ReadSize(const std::string& path, float& w, float& h);
};

}  // namespace engine
