/*
 * Checks how asset names turn into files and texts, and what is logged when they do not. The
 * fixture builds a small tree with an authored root, a generated root beside it and a file outside
 * both, then hands the two roots to Assets, which holds them statically; TearDown resets them
 * before the temporary directory goes. The tests ask by relative path and watch the log through
 * LogRecorder, which tells a refused path from a missing file.
 */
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
    // Three links test containment: inner points to a folder inside the root and is allowed, while
    // escape.txt and up lead to the file outside and must be refused.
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
        Assets::SetGeneratedRoot(generated);
    }
    void TearDown() override { Assets::ResetForTests(); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    // base comes first because root and generated are built from its path, and members are
    // initialised in the order they are declared.
    TempDir base;
    fs::path root = base.path() / "assets";
    fs::path generated = base.path() / "generated";
};

TEST_F(AssetsTest, RefusesPathsThatLeaveTheRoot) {
    for (const char* path : {"../secret.txt", "/etc/passwd", "Datas/../../secret.txt", "escape.txt", "escape",
                             "up/secret.txt", "", "Datas/.."}) {
        SCOPED_TRACE(path);
        LogRecorder log;
        EXPECT_FALSE(Assets::LoadText(path));
        EXPECT_FALSE(Assets::ResolvePath(path));
        EXPECT_FALSE(Assets::Exists(path));
        // One error from each of the three calls, so Exists also reports a refusal, although it
        // stays quiet about a file that is merely absent.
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
    // Without an extension LevelData finds the .txt before the .json; a full name reaches the
    // .json. The byte order mark of bom.tsv is dropped from the text, and .. is accepted while the
    // path stays inside the root.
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

// The whole file in one read, every byte as stored (a byte order mark, NULs, CR LF and bytes above 127 included).
TEST_F(AssetsTest, ReadsAWholeFileByteForByte) {
    // The length is given because the NUL would end a plain string: 3 + 6 = 9 bytes. The literal
    // is split so that the a is not read as another digit of \xBF.
    std::string bytes(
        "\xEF\xBB\xBF"
        "a\0b\r\n\xFF",
        9);
    bytes += std::string(100000, 'x');
    Write("blob.bin", bytes);
    std::string read = "old";
    ASSERT_TRUE(Assets::ReadFile(root / "blob.bin", read));
    EXPECT_EQ(read, bytes);
    Write("empty.bin", "");
    // read still holds the big file, so an empty file must succeed and clear it.
    ASSERT_TRUE(Assets::ReadFile(root / "empty.bin", read));
    EXPECT_EQ(read, "");
    EXPECT_FALSE(Assets::ReadFile(root / "missing.bin", read));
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

// Files the build makes (synthesised sounds) sit below their own root; an authored file of the same path wins.
TEST_F(AssetsTest, GeneratedAssetsAreFoundAfterTheAuthoredOnes) {
    auto write = [&](const fs::path& dir, const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    };
    write(generated, "audio/boom.wav", "generated");
    write(generated, "raw", "generated");
    write(generated, "Datas/Made.txt", "made");
    fs::create_directory_symlink(base.path(), generated / "out");
    LogRecorder log;

    EXPECT_EQ(Assets::ResolvePath("audio/boom.wav"), fs::canonical(generated / "audio/boom.wav"));
    EXPECT_EQ(Assets::LoadText("raw").value_or("<missing>"), "plain");
    EXPECT_EQ(Assets::LoadText("Datas/Made").value_or("<missing>"), "made");
    EXPECT_TRUE(Assets::Exists("audio/boom.wav"));
    EXPECT_TRUE(log.lines.empty());

    // The link leads out of the generated root; the error names the root that was left.
    EXPECT_FALSE(Assets::ResolvePath("out/secret.txt"));
    EXPECT_TRUE(log.Has(LogType::Error, {"refused", "out/secret.txt", generated.string()}));
    EXPECT_FALSE(Assets::ResolvePath("audio/none.wav"));
    EXPECT_TRUE(log.Has(LogType::Error, {"audio/none.wav", "not found", root.string(), generated.string()}));
}

}  // namespace
}  // namespace engine
