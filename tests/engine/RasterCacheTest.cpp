/*
 * Checks that rasterized pictures kept on disk come back unchanged, and that a stale, damaged or
 * surplus entry costs no more than making the picture again. The first tests use the cache folder
 * directly: storing, loading, spoiling the files and filling it past its bound. The later ones put
 * a loader with a counter behind the cached loader, so that a picture taken from the folder shows
 * as a count that does not rise. A new run of the game is played by a new cache or loader object
 * over the same folder.
 */
#include "engine/render/RasterCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "EngineTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/CachedImageLoader.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

// Repeatable pixels: the same size and seed give the same picture. The odd multiplier gives the
// pixels of one picture different values, so shifted or swapped ones show up in a comparison. With
// seed 1, pixel 0 is 1 and pixel 1 is 2654435760.
Bitmap Pattern(int w, int h, std::uint32_t seed) {
    Bitmap b;
    b.width = w, b.height = h;
    b.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < b.rgba.size(); ++i) b.rgba[i] = static_cast<std::uint32_t>(i * 2654435761u) ^ seed;
    return b;
}

// Counts the warnings logged while it lives.
struct Warnings {
    Warnings() {
        // The handler holds this, so the destructor has to remove it before the counter is gone.
        id = Log::messageReceived().Add([this](const std::string&, const std::string&, LogType t) {
            if (t == LogType::Warning) ++count;
        });
    }
    ~Warnings() { Log::messageReceived().Remove(id); }
    int count = 0;
    // The Add call inside decltype is never run; it just names the type of the handler's id.
    decltype(Log::messageReceived().Add(nullptr)) id;
};

constexpr const char* kSource = "<svg width='40' height='20'/>";

TEST(RasterCacheTest, KeptPicturesComeBackOnlyForTheirSourceAndSize) {
    TempDir dir;
    const Bitmap px = Pattern(40, 20, 1);
    // This cache object is gone at the end of the statement, so what the next one finds can come
    // only from the folder.
    ASSERT_TRUE(RasterCache(dir.path() / "cache").Store(kSource, px));

    RasterCache next(dir.path() / "cache");  // the next run
    Bitmap got;
    ASSERT_TRUE(next.Load(kSource, 40, 20, got));
    EXPECT_EQ(got.width, 40);
    EXPECT_EQ(got.height, 20);
    EXPECT_EQ(got.rgba, px.rgba);
    EXPECT_FALSE(next.Load(kSource, 80, 40, got));                          // another window size
    EXPECT_FALSE(next.Load("<svg width='40' height='21'/>", 40, 20, got));  // the picture changed

    // Kept by source alone (drawn art: its size comes with it).
    const Bitmap drawn = Pattern(7, 3, 2);
    ASSERT_TRUE(next.Store("drawn marble", drawn, false));
    // A size of 0 by 0 asks for the entry stored without a size; the width and height are then
    // read from the entry.
    ASSERT_TRUE(RasterCache(dir.path() / "cache").Load("drawn marble", 0, 0, got));
    EXPECT_EQ(got.width, 7);
    EXPECT_EQ(got.rgba, drawn.rgba);
}

// Whatever happened to an entry's file, it is not taken: a warning, the file goes, and the picture is kept anew.
TEST(RasterCacheTest, ADamagedEntryIsIgnoredLoggedAndMadeAgain) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;  // of the file's bytes
    };
    // Copies bytes because a string's data need not be aligned for a 32-bit value. In the cases
    // below, offset 8 holds the format version, 12 the width and 16 the height.
    auto putU32 = [](std::string& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    const Case cases[] = {
        {"a pixel flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
        {"truncated pixels", [](std::string& b) { b.resize(b.size() - 9); }},
        {"truncated header", [](std::string& b) { b.resize(12); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"wrong size", [&](std::string& b) { putU32(b, 12, 41); }},
        {"huge size", [&](std::string& b) { putU32(b, 12, 0xffffffffu); }},
        {"a big picture claimed", [&](std::string& b) { putU32(b, 12, 16000), putU32(b, 16, 16000); }},
        {"another format version", [&](std::string& b) { putU32(b, 8, RasterCache::kFormatVersion + 1); }},
        {"bytes after the pixels", [](std::string& b) { b += "xyz"; }},
        {"not an entry", [](std::string& b) { b.assign(b.size(), 'x'); }},
    };
    // Each kind of damage is tried on an entry kept by size and on one kept by source alone. The
    // entry is 40 bytes plus 40 * 20 * 4 = 3200 of pixels, so the flipped byte at 1620 lies among
    // the pixels, and a claim of 16000 by 16000 would need about a gigabyte that the file does not
    // have.
    for (const Case& c : cases) {
        TempDir dir;
        RasterCache cache(dir.path());
        const Bitmap px = Pattern(40, 20, 3);
        ASSERT_TRUE(cache.Store(kSource, px));
        for (int anySize = 0; anySize < 2; ++anySize) {
            const fs::path file = anySize ? cache.EntryPath(kSource, 0, 0) : cache.EntryPath(kSource, 40, 20);
            if (anySize) {
                ASSERT_TRUE(cache.Store(kSource, px, false));
            }
            std::string bytes;
            {
                std::ifstream in(file, std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            c.damage(bytes);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

            // Created after the Store, so that the one warning expected is the one from this Load.
            Warnings warnings;
            Bitmap got;
            EXPECT_FALSE(cache.Load(kSource, anySize ? 0 : 40, anySize ? 0 : 20, got)) << c.what;
            EXPECT_EQ(warnings.count, 1) << c.what;
            EXPECT_FALSE(fs::exists(file)) << c.what;
            // Storing again under the same key must work at once; nothing of the bad entry may
            // block it.
            ASSERT_TRUE(cache.Store(kSource, px, !anySize)) << c.what;
            ASSERT_TRUE(cache.Load(kSource, anySize ? 0 : 40, anySize ? 0 : 20, got)) << c.what;
            EXPECT_EQ(got.rgba, px.rgba) << c.what;
        }
    }
}

TEST(RasterCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheKeeping) {
    TempDir dir;
    // A plain file in the middle of the path stops the folder from being created even for root,
    // which file modes would not.
    std::ofstream(dir.path() / "file") << "a file where the folder would be";
    RasterCache cache(dir.path() / "file" / "cache");
    Warnings warnings;
    EXPECT_FALSE(cache.Store(kSource, Pattern(40, 20, 4)));
    EXPECT_FALSE(cache.Store("another", Pattern(4, 4, 4)));
    EXPECT_EQ(warnings.count, 1);  // said once, not for every picture
    Bitmap got;
    // A load that finds nothing is an ordinary miss and adds no warning.
    EXPECT_FALSE(cache.Load(kSource, 40, 20, got));
    EXPECT_EQ(warnings.count, 1);
}

TEST(RasterCacheTest, TheFolderStaysWithinItsBoundDroppingWhatWasUsedLongestAgo) {
    TempDir dir;
    const Bitmap px = Pattern(64, 64, 5);
    // One entry is 40 + 16384 = 16424 bytes, so the bound of four is 65696 and a fifth entry goes
    // past it.
    const std::uintmax_t entry = 40 + 64 * 64 * 4;
    RasterCache cache(dir.path(), entry * 4);
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::string names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(cache.Store(names[i], px));
        // Sets the times a minute apart, all in the past, so that the order of age does not hang
        // on how finely the file system keeps time.
        fs::last_write_time(cache.EntryPath(names[i], 64, 64), then + std::chrono::minutes(i));
    }
    Bitmap got;
    ASSERT_TRUE(cache.Load("a", 64, 64, got));  // used again: now the youngest
    ASSERT_TRUE(cache.Store("e", px));          // over the bound

    std::uintmax_t total = 0;
    // Adds up the real file sizes, and the bound may be undercut: "c" and "d" are not checked, so
    // the cache is free to drop more than "b".
    for (const auto& f : fs::directory_iterator(dir.path())) total += f.file_size();
    EXPECT_LE(total, entry * 4);
    EXPECT_TRUE(fs::exists(cache.EntryPath("a", 64, 64)));
    EXPECT_TRUE(fs::exists(cache.EntryPath("e", 64, 64)));
    EXPECT_FALSE(fs::exists(cache.EntryPath("b", 64, 64)));  // the oldest unused
}

// An image loader that makes a pattern of the asked size and counts how often it was asked.
class CountingLoader : public ImageLoader {
public:
    // The counter is held by reference because each loader is handed over and destroyed with its
    // run, while the test goes on counting across runs.
    explicit CountingLoader(int& loads) : loads_(loads) {}
    bool Size(const std::string& path, float& w, float& h) override { return ImageInfo::ReadSize(path, w, h); }
    bool Load(const std::string& path, float scale, Bitmap& out) override {
        float w = 0, h = 0;
        if (!Size(path, w, h)) return false;
        ++loads_;
        int pw = 0, ph = 0;
        ImageInfo::RasterSize(w, h, scale, pw, ph);
        // The width is the seed, so pictures of different widths differ in their pixels as well as
        // their size.
        out = Pattern(pw, ph, static_cast<std::uint32_t>(pw));
        return true;
    }

private:
    int& loads_;
};

TEST(CachedImageLoaderTest, SvgAndDrawnArtAreMadeOnceAcrossRuns) {
    TempDir dir;
    const fs::path svg = dir.path() / "bg.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'/>";
    int loads = 0;
    // Builds a new loader over the same folder with each call, as a start of the game would;
    // version tells one build from another.
    auto run = [&](const std::string& version) {
        return CachedImageLoader(std::make_unique<CountingLoader>(loads), dir.path() / "cache", version);
    };
    Bitmap first, again;
    {
        CachedImageLoader loader = run("build 1");
        ASSERT_TRUE(loader.Load(svg.string(), 1.5f, first));
        // 100 wide at scale 1.5 is 150.
        EXPECT_EQ(first.width, 150);
        EXPECT_EQ(loads, 1);
    }
    ASSERT_TRUE(run("build 1").Load(svg.string(), 1.5f, again));
    EXPECT_EQ(loads, 1);  // a returning player's start
    EXPECT_EQ(again.rgba, first.rgba);
    ASSERT_TRUE(run("build 2").Load(svg.string(), 2, again));  // another window size
    EXPECT_EQ(loads, 2);
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60'/>";
    ASSERT_TRUE(run("build 2").Load(svg.string(), 1.5f, again));  // the picture changed
    EXPECT_EQ(loads, 3);
    // The new height of 60 at scale 1.5; the old picture would have given 75.
    EXPECT_EQ(again.height, 90);

    Bitmap drawn = Pattern(5, 5, 9), got;
    EXPECT_FALSE(run("build 1").LoadDrawn("marble at 100", got));
    run("build 1").StoreDrawn("marble at 100", drawn);
    ASSERT_TRUE(run("build 1").LoadDrawn("marble at 100", got));
    EXPECT_EQ(got.rgba, drawn.rgba);
    EXPECT_FALSE(run("build 2").LoadDrawn("marble at 100", got));  // another build may draw it otherwise
}

// Runs an engine with a render system, since the sprite functions under test reach the loader
// through it.
class KeptDrawnArtTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng->AddSystem(std::make_unique<RenderSystem>());
    }
    void TearDown() override {
        // Also clears up after a test that stopped at a failed ASSERT with its sprites made and
        // its own loader still installed.
        Sprites::Clear();
        RenderSystem::instance()->Install(nullptr, nullptr, nullptr);
        EngineTest::TearDown();
    }
};

// Drawn pictures, one at a time or in a batch, are drawn once; the next run takes them from the loader's keeping.
TEST_F(KeptDrawnArtTest, DrawnPicturesComeFromTheKeepingOnTheNextRun) {
    TempDir dir;
    int loads = 0, draws = 0;
    auto draw = [&draws](std::uint32_t seed) {
        // The seed is copied, because the outer call has returned by the time the picture is
        // drawn; the counter is shared by reference.
        return [&draws, seed] {
            ++draws;
            return Pattern(6, 4, seed);
        };
    };
    for (int runNo = 0; runNo < 2; ++runNo) {
        CachedImageLoader loader(std::make_unique<CountingLoader>(loads), dir.path(), "build 1");
        RenderSystem::instance()->Install(nullptr, nullptr, &loader);
        ASSERT_NE(Sprites::FromBitmapIfMissing("one", draw(1), 50), nullptr);
        ASSERT_TRUE(Sprites::FromBitmapsIfMissing(
            {{"two", draw(2)}, {"three", draw(3)}, {"four", draw(4)}, {"five", draw(5)}}));
        // The counter is not reset between runs, so 5 in the second run means that nothing was
        // drawn again; without the keeping it would be 10.
        EXPECT_EQ(draws, 5) << "run " << runNo;
        EXPECT_EQ(Sprites::Get("three")->textureWidth, 6);
        // Without this the second run would find its sprites in memory and never ask the loader.
        // The loader is then uninstalled before it goes out of scope, so the render system is not
        // left pointing at it.
        Sprites::Clear();
        RenderSystem::instance()->Install(nullptr, nullptr, nullptr);
    }
}

}  // namespace
}  // namespace engine
