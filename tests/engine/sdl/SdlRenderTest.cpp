// The SDL back end under the dummy video driver (its software path): real pixels from SVG art and from Latin and
// CJK text, screenshots, and the messages for missing fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"

using namespace engine;

namespace {

// Renders a sprite and two text textures through an engine with the SDL platform installed, then
// reads the captured frame back as pixel values. The fixture builds a new engine, platform and
// temporary asset folder for each of its tests, and small helpers split a bitmap's pixels into
// channels. Order matters: the video driver is chosen before the platform is created, the platform
// is installed before anything is drawn, and a frame runs before the capture. The font test skips
// the fixture and only creates platforms with a replaced font lookup.
constexpr int kW = 320, kH = 240;

// Rows are stored top to bottom without padding: in a bitmap 320 wide, (318, 120) is element 120 *
// 320 + 318 = 38718. There is no range check, so callers keep x and y inside the bitmap.
std::uint32_t At(const Bitmap& b, int x, int y) { return b.rgba[static_cast<std::size_t>(y * b.width + x)]; }
// Red is the lowest byte, then green, then blue.
int R(std::uint32_t px) { return static_cast<int>(px & 0xff); }
int G(std::uint32_t px) { return static_cast<int>((px >> 8) & 0xff); }
int B(std::uint32_t px) { return static_cast<int>((px >> 16) & 0xff); }

// Pixels in the rect brighter than the dark background on every channel (white text).
int WhitePixels(const Bitmap& b, Rect r) {
    int n = 0;
    // The right and bottom edges are exclusive and cut off at the bitmap's size. Negative starts
    // are not cut off, so r.x and r.y must be 0 or more.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h) && y < b.height; ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w) && x < b.width; ++x) {
            std::uint32_t px = At(b, x, y);
            if (R(px) > 150 && G(px) > 150 && B(px) > 150) ++n;
        }
    return n;
}

class SdlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before SdlPlatform::Create; the final 1 replaces a value already set in the
        // environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("sdl-render-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Assets::SetRoot(dir);
        eng = std::make_unique<Engine>();
        eng->AddSystem(std::make_unique<RenderSystem>());
        std::string error;
        SdlOptions opt;
        opt.width = kW, opt.height = kH;
        platform = SdlPlatform::Create(opt, error);
        ASSERT_TRUE(platform) << error;
        EXPECT_TRUE(platform->software());
        // RenderSystem::instance() is dereferenced here, so the system has to be added to the
        // engine first.
        platform->Install(*RenderSystem::instance());
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        // The corner check below reads exactly these channel values back.
        cam->backgroundColor = Color::rgba8(10, 20, 30);
    }
    void TearDown() override {
        eng.reset();  // before the platform whose renderer holds the textures
        platform.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<Engine> eng;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlRenderTest, SvgSpriteAndLatinAndCjkTextReachThePixels) {
    std::ofstream(dir / "red.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                   << R"(<rect width="100" height="100" fill="#ff0000"/></svg>)";
    SpritePtr red = Sprites::LoadSvg("red", "red.svg", SvgSize::WorldWidth(2));
    ASSERT_TRUE(red);
    GameObject::Create("box")->AddComponent<SpriteRenderer>(red);

    RenderSystem& rs = *RenderSystem::instance();
    TextTexture latin = rs.textCache().Get("Hello", 24);
    TextTexture mixed = rs.textCache().Get("Score 你好", 24, true);
    ASSERT_TRUE(latin.texture && mixed.texture);
    // CJK glyphs come from the CJK font: each is a full em wide, not a narrow missing-glyph box.
    EXPECT_NEAR(rs.textCache().Measure("你好", 20).x, 40, 2);
    // The lambda holds latin and mixed by reference, so it may run only while this test body is
    // active.
    rs.AddOverlay([&](DrawList& list, int, int) {
        for (auto [tex, y] : {std::pair{latin, 10.0f}, std::pair{mixed, 200.0f}}) {
            float x = 10, w = static_cast<float>(tex.w), h = static_cast<float>(tex.h);
            // Corners run clockwise from the top left, and uv follows the same order. The quad has
            // the texture's own size, so WhitePixels can search that same rectangle.
            const Vec2 q[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            list.AddQuad(tex.texture, q, uv, Color::white()).screenSpace = true;
        }
    });
    eng->Frame(kTicksPerSecond / 60);

    Bitmap shot;
    ASSERT_TRUE(rs.Capture(shot));
    ASSERT_EQ(shot.width, kW);
    ASSERT_EQ(shot.height, kH);
    std::uint32_t mid = At(shot, kW / 2, kH / 2);
    EXPECT_GT(R(mid), 200);
    EXPECT_LT(G(mid), 40);
    // Near the right edge at half height neither the sprite nor the text reaches, so the plain
    // background shows and can be compared exactly.
    std::uint32_t corner = At(shot, kW - 2, kH / 2);
    EXPECT_EQ(R(corner), 10);
    EXPECT_EQ(B(corner), 30);
    EXPECT_GT(WhitePixels(shot, {10, 10, static_cast<float>(latin.w), static_cast<float>(latin.h)}), 40);
    // The CJK half of the mixed line is inked too.
    float cjkX = 10 + mixed.w * 0.6f;
    EXPECT_GT(WhitePixels(shot, {cjkX, 200, mixed.w * 0.4f, static_cast<float>(mixed.h)}), 40);

    std::string png = (dir / "shot.png").string();
    ASSERT_TRUE(rs.SaveScreenshot(png));
    Bitmap back;
    // PNG is lossless, so the middle pixel must come back identical in its full 32 bits.
    ASSERT_TRUE(SdlImageLoader().Load(png, 1, back));
    EXPECT_EQ(back.width, kW);
    EXPECT_EQ(At(back, kW / 2, kH / 2), mid);
}

TEST_F(SdlRenderTest, PumpEventsStopsOnceTheEngineQuits) {
    EXPECT_TRUE(platform->PumpEvents());
    eng->Quit();
    EXPECT_FALSE(platform->PumpEvents());
}

TEST(SdlFontsTest, MissingOrBrokenFontNamesThePackageToInstall) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    struct Case {
        const char* missingFamily;
        const char* path;  // given for that family instead of the real file; empty: not installed
        const char* package;
    };
    const Case cases[] = {
        {"WenQuanYi Micro Hei", "", "fonts-wqy-microhei"},
        {"DejaVu Sans", "", "fonts-dejavu-core"},
        {"DejaVu Sans", "/nonexistent/DejaVuSans.ttf", "fonts-dejavu-core"},
    };
    for (const Case& c : cases) {
        SdlOptions opt;
        opt.width = 64, opt.height = 64;
        // Just the family under test is replaced. Other families go to the real lookup, so the
        // failure comes from the case's own font.
        opt.findFont = [&](std::string_view family, bool bold) {
            if (family == c.missingFamily) return FontFile{c.path, 0, false};
            return SdlFontconfig::Find(family, bold);
        };
        std::string error;
        EXPECT_FALSE(SdlPlatform::Create(opt, error));
        EXPECT_NE(error.find(c.package), std::string::npos) << error;
        EXPECT_NE(error.find(c.missingFamily), std::string::npos) << error;
    }
}

}  // namespace

// The game keeps to the shapes the camera sizing covers: a window between 4:3 and 19.5:9 is the game area, a
// narrower one letterboxes it and a wider one pillarboxes it, centred.
TEST(SdlGameAreaTest, KeepsTheGameBetweenFourByThreeAndNineteenAndAHalfByNine) {
    struct Case {
        int w, h;
        int x, y, aw, ah;
    };
    const Case cases[] = {
        {1280, 720, 0, 0, 1280, 720},      // 16:9
        {1280, 960, 0, 0, 1280, 960},      // 4:3, the narrowest kept whole
        {2340, 1080, 0, 0, 2340, 1080},    // 19.5:9, the widest kept whole
        {600, 900, 0, 225, 600, 450},      // portrait: bars above and below
        {3000, 1000, 416, 0, 2167, 1000},  // wider than 19.5:9: bars at the sides
    };
    for (const Case& c : cases) {
        int x = -1, y = -1, aw = -1, ah = -1;
        SdlRenderBackend::GameArea(c.w, c.h, x, y, aw, ah);
        EXPECT_EQ((std::vector<int>{x, y, aw, ah}), (std::vector<int>{c.x, c.y, c.aw, c.ah})) << c.w << "x" << c.h;
    }
}
