/*
 * Turns a source and a size into a file name, then reads or writes one bitmap there behind a
 * 40-byte header. Load and Store meet only through EntryPath and that header, so both must hash
 * and lay out data alike. Store writes a temporary file, renames it into place and then calls
 * Trim, which adds up the folder and deletes old entries. mutex_ guards the failure flag, the
 * temporary-file counter and the byte total; pixel reads and writes run outside it and rely on the
 * rename and on Load's checks.
 */
#include "engine/render/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'M', 'C', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr int kMaxSide = 1 << 14;  // a header claiming more is damage, not art
constexpr const char* kEntrySuffix = ".px";

// Written and read as raw memory, in the machine's own byte order. The fields add up to 8 + 4 * 4
// + 2 * 8 = 40 bytes without padding, which the assert pins; a changed layout or hash needs a new
// kFormatVersion.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t reserved;
    std::uint64_t sourceHash;
    std::uint64_t pixelHash;
};
static_assert(sizeof(Header) == 40);

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Four independent lanes, so the multiplies overlap: a few milliseconds of checking would eat what the cache saves.
std::uint64_t PixelHash(const std::vector<std::uint32_t>& px) {
    std::uint64_t lane[4] = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull,
                             0x2545f4914f6cdd1dull};
    const std::size_t n = px.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k) lane[k] = (lane[k] ^ px[i + static_cast<std::size_t>(k)]) * 0x100000001b3ull;
    // The one to three pixels left over go through lane 0: of 10 pixels, 8 are spread over the
    // lanes and 2 land here.
    for (; i < n; ++i) lane[0] = (lane[0] ^ px[i]) * 0x100000001b3ull;
    // Starting from the count makes the length part of the hash.
    std::uint64_t h = n;
    for (std::uint64_t l : lane) h = (h ^ (l >> 29) ^ l) * 0xff51afd7ed558ccdull;
    return h;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

RasterCache::RasterCache(std::filesystem::path dir, std::uintmax_t maxBytes)
    : dir_(std::move(dir)), maxBytes_(maxBytes) {}

std::filesystem::path RasterCache::EntryPath(std::string_view source, int width, int height) const {
    std::uint64_t key = Fnv1a(source);
    // The order of mixing matters, so 64 x 32 and 32 x 64 are keyed apart. A size of 0 x 0 is the
    // key of an entry kept without a size.
    for (std::uint64_t v : {static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height),
                            static_cast<std::uint64_t>(kFormatVersion)})
        key = (key ^ v) * 0x100000001b3ull ^ (key >> 31);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(key), kEntrySuffix);
    return dir_ / name;
}

bool RasterCache::Load(std::string_view source, int width, int height, Bitmap& out) {
    const bool anySize = width == 0 && height == 0;
    if (!anySize && (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)) return false;
    const std::filesystem::path path = EntryPath(source, width, height);
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;  // not made yet
    auto reject = [&](const char* why) {
        f.reset();
        Log::Warning("RasterCache: ignoring " + path.string() + " (" + why + "); the picture is made again");
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    };
    Header h{};
    if (std::fread(&h, sizeof h, 1, f.get()) != 1) return reject("truncated header");
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return reject("not a raster cache entry");
    if (h.version != kFormatVersion) return reject("another format version");
    // With no size asked for, the header supplies it, but only within bounds: a claimed 20000 x
    // 100 leaves width and height at 0 and fails the comparison below.
    if (anySize && h.width > 0 && h.height > 0 && h.width <= kMaxSide && h.height <= kMaxSide) {
        width = static_cast<int>(h.width);
        height = static_cast<int>(h.height);
    }
    if (h.width != static_cast<std::uint32_t>(width) || h.height != static_cast<std::uint32_t>(height))
        return reject("wrong size");
    // The file name is a 64-bit mix that two sources could share; this separate hash of the source
    // alone tells them apart.
    if (h.sourceHash != Fnv1a(source)) return reject("made from another picture");
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The length first: a damaged header must not make us allocate what it claims.
    std::error_code sizeError;
    // A 2 x 3 picture must take exactly 40 + 6 * 4 = 64 bytes.
    const std::uintmax_t length = std::filesystem::file_size(path, sizeError);
    if (sizeError || length != sizeof h + count * sizeof(std::uint32_t)) return reject("wrong length");
    Bitmap px;
    px.width = width, px.height = height;
    px.rgba.resize(count);
    if (std::fread(px.rgba.data(), sizeof(std::uint32_t), count, f.get()) != count) return reject("truncated");
    // The length above was asked by path, which a Store on another thread may have renamed over
    // since the open; the reads check the opened file itself.
    if (std::fgetc(f.get()) != EOF) return reject("longer than its pixels");
    if (PixelHash(px.rgba) != h.pixelHash) return reject("checksum mismatch");
    f.reset();
    // Assigned only after the last check, so a false return leaves the caller's bitmap untouched.
    out = std::move(px);
    // Entries are dropped oldest first: a read keeps one young.
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return true;
}

bool RasterCache::Store(std::string_view source, const Bitmap& pixels, bool sized) {
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.width > kMaxSide || pixels.height > kMaxSide ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height))
        return false;
    const std::filesystem::path path = sized ? EntryPath(source, pixels.width, pixels.height) : EntryPath(source, 0, 0);
    std::filesystem::path temp;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // One failed write turns storing off for the life of this object; Load goes on working.
        if (writeFailed_) return false;
        temp = path;
        // Process id and counter keep concurrent writers off each other's file. The name stays in
        // the same folder, so the rename never crosses file systems, and its ".tmp" is what Trim
        // looks for.
        temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(tempCounter_++);
    }
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.width = static_cast<std::uint32_t>(pixels.width);
    h.height = static_cast<std::uint32_t>(pixels.height);
    h.sourceHash = Fnv1a(source);
    h.pixelHash = PixelHash(pixels.rgba);
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    bool ok = false;
    if (File f{std::fopen(temp.c_str(), "wb")}) {
        ok = std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
             std::fwrite(pixels.rgba.data(), sizeof(std::uint32_t), pixels.rgba.size(), f.get()) == pixels.rgba.size();
        // Buffered data may fail to reach the disk only at the close, so its result counts too.
        // The close stands left of && to run even after a short write, and release() prevents a
        // second one.
        ok = std::fclose(f.release()) == 0 && ok;
    }
    if (ok) {
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        std::lock_guard<std::mutex> hold(mutex_);
        if (!writeFailed_)
            Log::Warning("RasterCache: cannot write to " + dir_.string() + "; art is rasterised at every start");
        writeFailed_ = true;
        return false;
    }
    // Trim locks mutex_ itself, so it must not be held here.
    Trim(sizeof h + pixels.rgba.size() * sizeof(std::uint32_t));
    return true;
}

void RasterCache::Trim(std::uintmax_t added) {
    std::lock_guard<std::mutex> hold(mutex_);
    // Before the first scan the total is unknown, so the folder is always counted, the new file
    // included. Later the running total can stand too high, since replaced entries and those Load
    // removes are not subtracted; the next scan corrects it.
    if (scanned_ && (bytes_ += added) <= maxBytes_) return;
    struct Found {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<Found> entries;
    bytes_ = 0;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& de : std::filesystem::directory_iterator(dir_, ec)) {
        std::error_code e;
        const std::string name = de.path().filename().string();
        const auto time = de.last_write_time(e);
        if (e || !de.is_regular_file(e)) continue;
        if (name.find(".tmp") != std::string::npos) {
            // Left by a run that stopped mid-write (a live writer renames within moments).
            if (now - time > std::chrono::minutes(1)) std::filesystem::remove(de.path(), e);
            continue;
        }
        // Files with another extension are neither counted nor deleted.
        if (de.path().extension() != kEntrySuffix) continue;
        const std::uintmax_t size = de.file_size(e);
        if (e) continue;
        entries.push_back({de.path(), time, size});
        bytes_ += size;
    }
    scanned_ = true;
    if (bytes_ <= maxBytes_) return;
    // Down to three quarters of the bound, so the next few entries do not each trigger a scan.
    std::sort(entries.begin(), entries.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
    for (const Found& e : entries) {
        // With the default 96 MiB bound, deleting stops at 72 MiB. Dividing first keeps a very
        // large bound from overflowing.
        if (bytes_ <= maxBytes_ / 4 * 3) break;
        std::error_code r;
        if (std::filesystem::remove(e.path, r)) bytes_ -= e.size;
    }
}

}  // namespace engine
