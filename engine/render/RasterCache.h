#pragma once
// Rasterised art kept on disk between runs (in the player's data folder), so a returning player's start skips the
// SVG rasterisation, the largest part of it. An entry is found by a hash of the source picture's bytes, the pixel
// size and the format version, so a changed picture, another window size or a new format simply misses. What is read
// is checked (header, size, source hash, pixel checksum): a corrupt, truncated or stale entry is ignored with a log
// line and made again. Entries are written to a temporary file and renamed, so a crash mid-write leaves no half
// entry; the folder is kept under a byte bound, the entries used longest ago going first. Safe to use from several
// threads at once.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"

namespace engine {

class RasterCache {
public:
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr std::uintmax_t kDefaultMaxBytes = 96u << 20;  // several window sizes of every picture

    explicit RasterCache(std::filesystem::path dir, std::uintmax_t maxBytes = kDefaultMaxBytes);

    // The pixels of the picture whose file holds source, at width x height, when a sound entry has them. A size of
    // 0 x 0: the picture of source at whatever size it was kept (source then says all, such as drawn art's name).
    bool Load(std::string_view source, int width, int height, Bitmap& out);
    // Keeps the pixels of the picture whose file holds source (sized: found by source and size; else by source
    // alone); false (logged once) when they cannot be written.
    bool Store(std::string_view source, const Bitmap& pixels, bool sized = true);

    const std::filesystem::path& dir() const { return dir_; }
    // The entry's file for a source and size (tests damage it).
    std::filesystem::path EntryPath(std::string_view source, int width, int height) const;

private:
    void Trim(std::uintmax_t added);

    std::filesystem::path dir_;
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
    bool scanned_ = false;
    std::uintmax_t bytes_ = 0;  // in the folder, once scanned
    bool writeFailed_ = false;
    unsigned tempCounter_ = 0;
};

}  // namespace engine
