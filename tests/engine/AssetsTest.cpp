#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/LogRecorder.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::LogRecorder;
using testing_support::TempDir;

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("Datas/LevelData.txt", "levels");
        Write("Datas/LevelData.json", "shadowed by .txt");
        Write("ui/menu.json", "{}");
        Write("raw", "plain");
        Write("bom.tsv", "\xEF\xBB\xBFid\tname");
        Write("fonts/a.ttf", "font");
        std::ofstream(base.path() / "secret.txt") << "outside";
        fs::create_directory_symlink(root / "Datas", root / "inner");
        fs::create_symlink(base.path() / "secret.txt", root / "escape.txt");
        fs::create_directory_symlink(base.path(), root / "up");
        Assets::SetRoot(root);
    }
    void TearDown() override { Assets::ResetForTests(); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    TempDir base;
    fs::path root = base.path() / "assets";
};

TEST_F(AssetsTest, RefusesPathsThatLeaveTheRoot) {
    for (const char* path : {"../secret.txt", "/etc/passwd", "Datas/../../secret.txt", "escape.txt", "escape",
                             "up/secret.txt", "", "Datas/.."}) {
        SCOPED_TRACE(path);
        LogRecorder log;
        EXPECT_FALSE(Assets::LoadText(path));
        EXPECT_FALSE(Assets::ResolvePath(path));
        EXPECT_FALSE(Assets::Exists(path));
        EXPECT_EQ(log.Count(LogType::Error), 3u);
        EXPECT_TRUE(log.Has(LogType::Error, {"refused", path}));
    }
}

TEST_F(AssetsTest, LoadsTextWithOrWithoutExtension) {
    struct Case {
        const char* path;
        const char* text;
    };
    LogRecorder log;
    for (auto [path, text] : {Case{"Datas/LevelData", "levels"}, Case{"Datas/LevelData.json", "shadowed by .txt"},
                              Case{"ui/menu", "{}"}, Case{"raw", "plain"}, Case{"bom", "id\tname"},
                              Case{"inner/LevelData", "levels"}, Case{"ui/../raw", "plain"}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Assets::LoadText(path).value_or("<missing>"), text);
        EXPECT_TRUE(Assets::Exists(path));
    }
    EXPECT_EQ(Assets::ResolvePath("fonts/a.ttf"), fs::canonical(root / "fonts/a.ttf"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AssetsTest, MissingAssetsLogAnErrorNamingThem) {
    LogRecorder log;
    EXPECT_FALSE(Assets::Exists("Datas/Nope"));
    EXPECT_TRUE(log.lines.empty());

    EXPECT_FALSE(Assets::LoadText("Datas/Nope"));
    EXPECT_TRUE(log.Has(LogType::Error, {"Datas/Nope", "not found"}));
    EXPECT_FALSE(Assets::ResolvePath("fonts/none.ttf"));
    EXPECT_TRUE(log.Has(LogType::Error, {"fonts/none.ttf", "not found"}));
    EXPECT_FALSE(Assets::LoadText("Datas"));  // a directory is not a text asset
}

}  // namespace
}  // namespace engine
