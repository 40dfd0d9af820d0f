// Reference images of a few screens, drawn by SDL's software renderer under the dummy video driver with a fixed
// seed and a fixed frame time, compared with the PNGs in tests/fixtures/screens. A look change that is meant:
// run with MC_UPDATE_SCREENS=1 to rewrite the references, then look at them before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/Scenes.h"
#include "app/StageControl.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SdlPlatform.h"
#include "platform/text/LanguageMananger.h"
#include "support/game/GameTestFixture.h"

namespace {

struct Screen {
    const char* name;   // the reference file, without ".png"
    const char* scene;  // empty: the game scene of level
    int level;          // from 1
    const char* stage;  // empty: none
    int language;       // LanguageMananger index
    int frames;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

constexpr int kW = 1280, kH = 720;
// A channel further off than this marks a pixel as changed; a screen matches while few enough pixels changed.
constexpr int kChannelTolerance = 40;
constexpr double kChangedShare = 0.01;

int Channel(std::uint32_t px, int k) { return static_cast<int>((px >> (8 * k)) & 0xff); }

class ReferenceScreensTest : public game_test::GameTestFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void TearDown() override {
        GameTestFixture::TearDown();
        platform.reset();  // after the engine, whose textures live in its renderer
    }
    std::unique_ptr<engine::SdlPlatform> platform;
};

std::string Name(const ::testing::TestParamInfo<Screen>& info) { return info.param.name; }

TEST_P(ReferenceScreensTest, LooksAsItsReference) {
    const Screen s = GetParam();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    engine::SdlOptions opt;
    opt.width = kW;
    opt.height = kH;
    platform = engine::SdlPlatform::Create(opt, error);
    ASSERT_TRUE(platform) << error;
    StartEngine();
    platform->Install(*engine::RenderSystem::instance());
    engine::Random::InitState(1);
    engine::VisualRandom::InitState(1);
    RegisterScenes();
    LanguageMananger::InstallTextResolver();
    const int language = s.language;
    const int level = s.level;
    FrameworkInit::action_enableStart.Add([language, level] {
        GameBean::gameLanguage = language;
        GameBean::FuncUpdateTEXT();
        GameBean::selectGameMode = 0;
        GameBean::currentLevelID = level - 1;
        FrameworkInit::instance->isShowGuide = false;  // the field's pictures, without the guides over them
    });
    StageControl::Stage stage{};
    if (*s.stage) {
        ASSERT_TRUE(StageControl::Parse(s.stage, stage));
        StageControl::Install(stage);
    }
    SetStartScene(*s.scene ? std::string(s.scene) : GameSceneName());
    engine::SceneManager::BuildNow(FirstSceneName(), false);
    for (int f = 0; f < s.frames; ++f) eng->Frame(engine::kTicksPerSecond / 60);

    engine::Bitmap shot;
    ASSERT_TRUE(engine::RenderSystem::instance()->Capture(shot));
    const std::filesystem::path ref =
        std::filesystem::path(MC_FIXTURES_DIR) / "screens" / (std::string(s.name) + ".png");
    engine::SdlImageLoader png;
    const char* update = std::getenv("MC_UPDATE_SCREENS");
    if (update && *update == '1') {
        ASSERT_TRUE(png.SavePng(ref.string(), shot));
        GTEST_SKIP() << "rewrote " << ref;
    }
    engine::Bitmap want;
    ASSERT_TRUE(png.Load(ref.string(), 1, want)) << "no reference " << ref << " (MC_UPDATE_SCREENS=1 writes it)";
    ASSERT_EQ(want.width, shot.width);
    ASSERT_EQ(want.height, shot.height);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < shot.rgba.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (std::abs(Channel(shot.rgba[i], k) - Channel(want.rgba[i], k)) > kChannelTolerance) {
                ++changed;
                break;
            }
    const double share = static_cast<double>(changed) / static_cast<double>(shot.rgba.size());
    if (share > kChangedShare) {
        const std::filesystem::path got = std::filesystem::temp_directory_path() / (std::string(s.name) + "-got.png");
        png.SavePng(got.string(), shot);
        ADD_FAILURE() << s.name << ": " << share * 100 << " % of the pixels changed; this run drew " << got;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceScreensTest,
                         ::testing::Values(Screen{"level1_in_play", "", 1, "", 1, 480},
                                           Screen{"level1_coverings", "", 1, "coverings", 1, 600},
                                           Screen{"level1_won_chinese", "", 1, "won", 0, 600}),
                         Name);

}  // namespace
