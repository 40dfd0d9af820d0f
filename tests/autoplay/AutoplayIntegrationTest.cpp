// The autoplayer through the executable: it wins level 1; the same seed gives the same run (its JSON line but for
// the wall time); a recorded run replays to the same score, whether the draw list is built every frame or only for
// the frame whose panel it reads (nothing simulated depends on drawing); and a short soak leaves the live objects the
// same after every level; a batch resumes from its results file. Bad command lines are refused before anything
// starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Output {
    std::vector<std::string> lines;
    // Stays -1 when the process could not be started. Otherwise it is the raw status from pclose,
    // where 0 means a normal exit with code 0.
    int status = -1;
};

// The executable's output lines (with its messages when asked) and its exit status as pclose gives it.
Output RunGame(const std::string& args, bool messages) {
    Output out;
    const std::string cmd =
        std::string("\"") + MC_EXECUTABLE + "\" --headless " + args + (messages ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::string text;
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    out.status = pclose(p);
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.lines.push_back(text.substr(start, nl - start));
    return out;
}

Output Play(const std::string& args) { return RunGame(args, false); }

bool Says(const Output& out, const std::string& text) {
    for (const std::string& line : out.lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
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
    const Output second = Play("--autoplay --level 1 --seed 11");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.lines.size(), 1u);
    ASSERT_EQ(second.lines.size(), 1u);
    const nlohmann::json a = WithoutWallTime(first.lines[0]), b = WithoutWallTime(second.lines[0]);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["result"], "won") << first.lines[0];
    EXPECT_GT(a["score"].get<int>(), 0);
    EXPECT_GT(a["shots"].get<int>(), 10);

    const Output replay = Play("--replay \"" + rec + "\"");
    ASSERT_EQ(replay.status, 0);
    ASSERT_EQ(replay.lines.size(), 1u);
    EXPECT_EQ(WithoutWallTime(replay.lines[0]), a) << "the replay reads the same result from the same panel";

    // The same recording with CR LF line ends, as an editor on another system may save it.
    std::ifstream in(rec, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}}, crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string recCrlf = (dir / "run-crlf.txt").string();
    std::ofstream(recCrlf, std::ios::binary) << crlf;
    const Output replayCrlf = Play("--replay \"" + recCrlf + "\"");
    ASSERT_EQ(replayCrlf.status, 0);
    ASSERT_EQ(replayCrlf.lines.size(), 1u);
    EXPECT_EQ(WithoutWallTime(replayCrlf.lines[0]), a);
}

// The smoke run of the balance batch: ten seeds of level 1 and of the first level of chapter 2 each play to a
// result into one results file; asked again, the batch plays none of them twice and adds only the runs it lacks.
TEST_F(AutoplayIntegration, ABatchPlaysLevelsToAResultAndResumesFromItsResultsFile) {
    const std::string out = (dir / "runs.jsonl").string();
    auto runLines = [&] {
        std::ifstream in(out);
        std::vector<nlohmann::json> runs;
        for (std::string line; std::getline(in, line);) runs.push_back(nlohmann::json::parse(line));
        return runs;
    };
    for (const char* level : {"1", "41"})
        EXPECT_EQ(
            Play(std::string("--autoplay --levels ") + level + " --seeds 10 --jobs 4 --out \"" + out + "\"").status, 0);
    const std::vector<nlohmann::json> runs = runLines();
    ASSERT_EQ(runs.size(), 20u);
    int wonOnLevel1 = 0;
    for (const nlohmann::json& r : runs) {
        EXPECT_TRUE(r["result"] == "won" || r["result"] == "lost") << r.dump();
        if (r["level"] == 1 && r["result"] == "won") ++wonOnLevel1;
    }
    EXPECT_GE(wonOnLevel1, 9) << "level 1 is tuned to be won";

    const Output again = Play("--autoplay --levels 1 --seeds 12 --jobs 4 --out \"" + out + "\"");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(runLines().size(), 22u) << "only seeds 11 and 12 were new";
    ASSERT_FALSE(again.lines.empty());
    const nlohmann::json all = nlohmann::json::parse(again.lines.back());
    EXPECT_EQ(all["summary"], "all");
    EXPECT_EQ(all["runs"], 12) << "the summary counts the runs taken from the file too";
}

// The endless difficulty steps outpace the bot: a run of the shortest stage ends by itself, the chain at the hole,
// well before the cap (the full measurement over 50 seeds a stage: docs/balance.md, "Endless").
TEST_F(AutoplayIntegration, AnEndlessRunEndsByItself) {
    const Output run = Play("--autoplay --endless 12 --seed 1 --max-seconds 900");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    const nlohmann::json j = WithoutWallTime(run.lines[0]);
    EXPECT_EQ(j["result"], "ended") << run.lines[0];
    EXPECT_LT(j["simulated_seconds"].get<double>(), 900);
    EXPECT_GT(j["score"].get<int>(), 0);
}

TEST_F(AutoplayIntegration, ARecordingPlaysTheSameWithTheDrawListBuiltEveryFrameOrOnlyAtItsEnd) {
    // Level 6 has two chains, special shots and effects; each bot looks at a different rate, so the runs differ.
    struct Case {
        int level;
        const char* bot;
    } cases[] = {{1, "--look-hz 60 --draw-every-frame"}, {6, "--look-hz 12"}};
    for (const Case& c : cases) {
        const std::string rec = (dir / ("run" + std::to_string(c.level) + ".txt")).string();
        const Output run =
            Play("--autoplay --level " + std::to_string(c.level) + " --seed 5 " + c.bot + " --record \"" + rec + "\"");
        ASSERT_EQ(run.status, 0) << c.level;
        ASSERT_EQ(run.lines.size(), 1u);
        const nlohmann::json played = WithoutWallTime(run.lines[0]);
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
    const Output out = RunGame("--replay \"" + bad + "\"", true);
    EXPECT_NE(out.status, 0);
    EXPECT_TRUE(Says(out, "line 4: unknown event 'q'")) << out.lines.size();
}

// Command lines refused before anything starts: a bad argument (status 2) with its one-line reason, and no job, no
// save opened. A level range past the table is refused before a batch builds its jobs.
TEST_F(AutoplayIntegration, BadCommandLinesAreRefusedBeforeAnythingStarts) {
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--autoplay --levels 1-2147483647 --seeds 3", "--levels 1-2147483647: no such level (levels 1-"},
        {"--autoplay --levels 1-90 --soak", "--levels 1-90: no such level"},
        {"--autoplay --endless 999 --seeds 2", "--endless 999: no such endless stage"},
        {"--level 9999", "--level 9999: no such level"},
        {"--autoplay --level 1 --out runs.jsonl", "--out is for batches"},
        {"--data-dir \"\"", "--data-dir needs a value, not an empty one"},
        {"--scene \"\"", "--scene needs a value, not an empty one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Output out = RunGame(c.args, true);
        EXPECT_TRUE(WIFEXITED(out.status) && WEXITSTATUS(out.status) == 2) << out.status;
        EXPECT_TRUE(Says(out, "marblechain: " + c.says)) << (out.lines.empty() ? "" : out.lines[0]);
    }
}

}  // namespace
