#pragma once
// An image loader that keeps the SVG art another loader rasterises in a RasterCache and takes it from there on
// later runs; everything else goes straight to the other loader.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ImageLoader.h"
#include "engine/render/RasterCache.h"

namespace engine {

class CachedImageLoader : public ImageLoader {
public:
    // drawnVersion names the code that draws pictures (drawn art kept by an older build is not taken).
    CachedImageLoader(std::unique_ptr<ImageLoader> inner, std::filesystem::path cacheDir,
                      std::string drawnVersion = ExecutableVersion());
    // The running executable's size and modification time: any rebuild tells itself apart.
    static std::string ExecutableVersion();

    bool Size(const std::string& path, float& w, float& h) override { return inner_->Size(path, w, h); }
    bool Load(const std::string& path, float scale, Bitmap& out) override;
    bool SavePng(const std::string& path, const Bitmap& img) override { return inner_->SavePng(path, img); }
    bool LoadDrawn(const std::string& key, Bitmap& out) override;
    void StoreDrawn(const std::string& key, const Bitmap& pixels) override;

    RasterCache& cache() { return cache_; }

private:
    std::unique_ptr<ImageLoader> inner_;
    RasterCache cache_;
    std::string drawnPrefix_;
};

}  // namespace engine
