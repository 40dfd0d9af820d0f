/*
 * Looks up SVG pixels by the file's text and pixel size, not its path, so an edited file is not
 * served its old picture. Pictures drawn by code share the same cache, their keys prefixed with
 * the drawing version.
 */
#include "engine/render/CachedImageLoader.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/ImageInfo.h"

namespace engine {

CachedImageLoader::CachedImageLoader(std::unique_ptr<ImageLoader> inner, std::filesystem::path cacheDir,
                                     std::string drawnVersion)
    : inner_(std::move(inner)), cache_(std::move(cacheDir)), drawnPrefix_("drawn by " + drawnVersion + ": ") {}

// The path is part of the result too. If a step fails, as on a system without /proc, the result is
// "unknown".
std::string CachedImageLoader::ExecutableVersion() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "unknown";
    const auto size = std::filesystem::file_size(exe, ec);
    if (ec) return "unknown";
    const auto time = std::filesystem::last_write_time(exe, ec);
    if (ec) return "unknown";
    return exe.string() + " " + std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
}

bool CachedImageLoader::LoadDrawn(const std::string& key, Bitmap& out) {
    return cache_.Load(drawnPrefix_ + key, 0, 0, out);
}

void CachedImageLoader::StoreDrawn(const std::string& key, const Bitmap& pixels) {
    cache_.Store(drawnPrefix_ + key, pixels, false);
}

bool CachedImageLoader::Load(const std::string& path, float scale, Bitmap& out) {
    if (!ImageInfo::IsSvg(path)) return inner_->Load(path, scale, out);
    std::string source;
    float w = 0, h = 0;
    int pw = 0, ph = 0;
    // An unreadable file: the other loader says what is wrong with it.
    if (!Assets::ReadFile(path, source)) return inner_->Load(path, scale, out);
    // Without a parsed size there is no pixel size to look up, so such a file is loaded uncached.
    if (!ImageInfo::ParseSvgSize(source, w, h)) return inner_->Load(path, scale, out);
    ImageInfo::RasterSize(w, h, scale, pw, ph);
    if (cache_.Load(source, pw, ph, out)) return true;
    if (!inner_->Load(path, scale, out)) return false;
    // Later lookups ask for exactly pw by ph, so a result of another size is returned but not
    // stored.
    if (out.width == pw && out.height == ph) cache_.Store(source, out);
    return true;
}

}  // namespace engine
