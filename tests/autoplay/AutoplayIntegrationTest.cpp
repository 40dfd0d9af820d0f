// The autoplayer through the executable: it wins level 1; the same seed gives the same run (its JSON line but for
// the wall time); a recorded run replays to the same score, whether the draw list is built every frame or only for
// the frame whose panel it reads (nothing simulated depends on drawing); and a short soak leaves the live objects the same
// after every level.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Output {
    std::vector<std::string> lines;
    // Stays -1 when the process could not be started. Otherwise it is the raw status from pclose,
    // where 0 means a normal exit with code 0.
    int status = -1;
};

// Runs the executable through the shell, reads its standard output to the end and splits it into
// lines. The error stream is dropped, so log text there cannot mix with the JSON. The arguments
// are pasted in as shell text, so callers put quotes around paths.
Output Play(const std::string& args) {
    Output out;
    const std::string cmd = std::string("\"") + MC_EXECUTABLE + "\" --headless " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::string text;
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    out.status = pclose(p);
    std::size_t start = 0;
    // Only text closed by a newline becomes a line: "a\nb\nc" gives a and b.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.lines.push_back(text.substr(start, nl - start));
    return out;
}

nlohmann::json WithoutWallTime(const std::string& line) {
    // With false as the last argument a malformed line gives a discarded value instead of an
    // exception. The object test then guards erase, which throws on other types.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) j.erase("wall_seconds");
    return j;
}

class AutoplayIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("mc-autoplay-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(AutoplayIntegration, ASeedPlaysTheSameRunTwiceAndItsRecordingReplaysToTheSameScore) {
    const std::string rec = (dir / "run.txt").string();
    const Output first = Play("--autoplay --level 1 --seed 11 --record \"" + rec + "\"");
    // This run makes no recording, so the comparison also shows that recording does not change
    // play.
    const Output second = Play("--autoplay --level 1 --seed 11");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.lines.size(), 1u);
    ASSERT_EQ(second.lines.size(), 1u);
    const nlohmann::json a = WithoutWallTime(first.lines[0]), b = WithoutWallTime(second.lines[0]);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["result"], "won") << first.lines[0];
    EXPECT_GT(a["score"].get<int>(), 0);
    EXPECT_GT(a["shots"].get<int>(), 10);

    // Neither level nor seed is passed: the replay has to take both from the recording.
    const Output replay = Play("--replay \"" + rec + "\"");
    ASSERT_EQ(replay.status, 0);
    ASSERT_EQ(replay.lines.size(), 1u);
    EXPECT_EQ(WithoutWallTime(replay.lines[0]), a) << "the replay reads the same result from the same panel";
}

TEST_F(AutoplayIntegration, ARecordingPlaysTheSameWithTheDrawListBuiltEveryFrameOrOnlyAtItsEnd) {
    // Level 6 has two chains, special shots and effects; each bot looks at a different rate, so the runs differ.
    struct Case {
        int level;
        const char* bot;
    } cases[] = {{1, "--look-hz 60 --draw-every-frame"}, {6, "--look-hz 12"}};
    for (const Case& c : cases) {
        const std::string rec = (dir / ("run" + std::to_string(c.level) + ".txt")).string();
        const Output run = Play("--autoplay --level " + std::to_string(c.level) + " --seed 5 " + c.bot + " --record \"" +
                                rec + "\"");
        // Checked before the replays, which need the complete recording of this run.
        ASSERT_EQ(run.status, 0) << c.level;
        ASSERT_EQ(run.lines.size(), 1u);
        const nlohmann::json played = WithoutWallTime(run.lines[0]);
        // Winning and losing are both fine, but an unfinished run would leave the end of the level
        // out of the comparison.
        EXPECT_NE(played["result"], "unfinished") << run.lines[0];
        const Output drawnOnce = Play("--replay \"" + rec + "\"");
        const Output drawnEvery = Play("--replay \"" + rec + "\" --draw-every-frame");
        ASSERT_EQ(drawnOnce.lines.size(), 1u);
        ASSERT_EQ(drawnEvery.lines.size(), 1u);
        EXPECT_EQ(WithoutWallTime(drawnOnce.lines[0]), played) << "level " << c.level << ", drawn only at the end";
        EXPECT_EQ(WithoutWallTime(drawnEvery.lines[0]), played) << "level " << c.level << ", drawn every frame";
    }
}

TEST_F(AutoplayIntegration, AShortSoakLeavesTheSameLiveObjectsAfterEveryLevel) {
    const Output soak = Play("--autoplay --soak --levels 1-2 --seed 2");
    ASSERT_EQ(soak.status, 0) << (soak.lines.empty() ? "" : soak.lines.back());
    std::vector<std::string> counts;
    int results = 0;
    for (const std::string& line : soak.lines) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        // The soak prints lines of different kinds, told apart by their keys; contains is false
        // for anything but an object, so other text is skipped. The live counts arrive as one
        // string and are compared as such.
        if (j.contains("after_level")) counts.push_back(j["live"]);
        if (j.contains("result")) {
            ++results;
            EXPECT_NE(j["result"], "unfinished") << line;
        }
    }
    EXPECT_EQ(results, 2);
    // Levels 1-2 must give two counts. This also guarantees that the indexing and the back() call
    // below have lines to read.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_NE(soak.lines.back().find("\"soak\":\"steady\""), std::string::npos) << soak.lines.back();
}

TEST_F(AutoplayIntegration, ABadRecordingIsRefusedWithAClearMessage) {
    const std::string bad = (dir / "bad.txt").string();
    FILE* f = std::fopen(bad.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("marblechain recording 1\nseed 1\nlevel 1\ne 12000 q 1 2 0\n", f);
    std::fclose(f);
    // Play discards the error stream, so this test opens its own pipe and folds that stream into
    // the output to find the message in either.
    const std::string cmd = std::string("\"") + MC_EXECUTABLE + "\" --headless --replay \"" + bad + "\" 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    char buf[4096];
    std::string text;
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    // The pipe is read to its end before closing, so the whole message is in text when it is
    // searched.
    const int status = pclose(p);
    EXPECT_NE(status, 0);
    EXPECT_NE(text.find("line 4: unknown event 'q'"), std::string::npos) << text;
}

}  // namespace
