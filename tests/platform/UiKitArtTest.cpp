/*
 * Checks the shipped widget trees against the art and the translations they refer to, and the
 * sprite kit's registration itself. ShippedTrees lists the JSON files found in the assets folder,
 * so a new tree is covered without editing a test. Two tests load each tree and walk its widgets,
 * one looking for unresolved sprites and the other for untranslated keys. The remaining two cover
 * border scaling at several window sizes and the report for files that cannot be found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/EngineSetup.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "platform/art/UiKitArt.h"
#include "platform/text/Language.h"
#include "platform/text/LanguageMananger.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
constexpr Ticks kFrame = kTicksPerSecond / 60;

// Every widget tree the game ships, as asset paths ("ui/Lobby.json").
std::vector<std::string> ShippedTrees() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MC_ASSETS_DIR) / "ui"))
        if (entry.path().extension() == ".json") out.push_back("ui/" + entry.path().filename().string());
    // Directory iteration has no fixed order; sorting makes failures appear in the same order on
    // every run.
    std::sort(out.begin(), out.end());
    return out;
}

class UiKitArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallStandardSystems(eng);
        LanguageMananger::ResetForTests();
    }
    void TearDown() override { LanguageMananger::ResetForTests(); }
    Engine eng;
};
}  // namespace

TEST_F(UiKitArtTest, EverySpriteAShippedTreeNamesIsInTheKit) {
    // Register returns how many sprites failed to load, so 0 means the whole kit is there.
    ASSERT_EQ(UiKitArt::Register(), 0);
    std::vector<std::string> trees = ShippedTrees();
    // An empty list would let the loop pass without checking a single tree.
    ASSERT_FALSE(trees.empty());
    for (const std::string& file : trees) {
        SCOPED_TRACE(file);
        UiTree ui = UiLoader::Load(file);
        ASSERT_TRUE(ui.ok()) << ui.error();
        for (const auto& [path, widget] : ui.widgets()) {
            if (auto* image = widget->GetComponent<Image>()) {
                EXPECT_EQ(image->missingSprite(), "") << "widget " << path;
            }
        }
        GameObject::Destroy(ui.root());
        eng.Frame(kFrame);
    }
}

TEST_F(UiKitArtTest, EveryTextKeyAShippedTreeNamesIsTranslated) {
    for (const std::string& file : ShippedTrees()) {
        SCOPED_TRACE(file);
        UiTree ui = UiLoader::Load(file);
        ASSERT_TRUE(ui.ok()) << ui.error();
        for (const auto& [path, widget] : ui.widgets()) {
            auto* text = widget->GetComponent<Text>();
            // A text without a key has nothing to look up in the language tables.
            if (!text || text->key().empty()) continue;
            for (int lang = 0; lang < kLanguageCount; ++lang) {
                std::string words;
                // An entry that exists but is empty counts as untranslated, just like a missing
                // one.
                EXPECT_TRUE(LanguageMananger::tryGetText(lang, text->key(), words) && !words.empty())
                    << "widget " << path << ": key '" << text->key() << "', language " << lang;
            }
        }
        GameObject::Destroy(ui.root());
        eng.Frame(kFrame);
    }
}

TEST_F(UiKitArtTest, SlicedBordersStayInSourcePixelsAtEveryWindowSize) {
    ASSERT_EQ(UiKitArt::Register(), 0);
    // A cast to a reference throws if another backend is installed, so the test cannot go on with
    // the wrong one.
    auto& headless = dynamic_cast<HeadlessRenderBackend&>(RenderSystem::instance()->backend());
    for (int height : {720, 1080, 360}) {
        SCOPED_TRACE(height);
        // Keeps 16:9 in whole numbers: 720 gives 1280, 1080 gives 1920 and 360 gives 640.
        headless.SetOutputSize(height * 16 / 9, height);
        eng.Frame(kFrame);
        UiKitArt::Register();  // a later scene registering again must not double the borders
        for (const UiKitSprite& s : UiKitArt::Sprites()) {
            SpritePtr sprite = Sprites::Get(s.name);
            ASSERT_TRUE(sprite) << s.name;
            // Borders are stored in raster pixels, so they are divided by the raster scale first.
            // At a scale of 1.5, for instance, a stored 30 stands for 20 source pixels. Half a
            // pixel is allowed for rounding.
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(sprite->border[i] / sprite->rasterScale, s.border[i], 0.5f) << s.name << " side " << i;
        }
    }
}

TEST_F(UiKitArtTest, AMissingKitFileIsLoggedByNameAndFile) {
    testing_support::TempDir dir;
    // An empty folder as the root makes every kit file missing, so the failure count must equal
    // the number of sprites. The root is global and is put back at the end for later tests.
    Assets::SetRoot(dir.path());
    testing_support::LogRecorder log;
    EXPECT_EQ(UiKitArt::Register(), static_cast<int>(UiKitArt::Sprites().size()));
    EXPECT_TRUE(log.Has(LogType::Error, {"panel_large", "art/ui/panel_large.svg"}));
    EXPECT_FALSE(Sprites::Has("panel_large"));
    Assets::SetRoot(MC_ASSETS_DIR);
}
