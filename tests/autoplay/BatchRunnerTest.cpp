// The batch's report lines: a run's JSON line reads back as written, the summaries count wins and spread scores per
// level and over all, a results file gives back the runs a resumed batch skips, and the balance figures (interval,
// star scores from wins, bands) and the table written from them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/BalanceTable.h"
#include "app/autoplay/BalanceStats.h"
#include "app/autoplay/BatchRunner.h"
#include "data/LevelData.h"

namespace {

// Builds a run with fixed shots and times, so a test names only the fields it checks. The 40
// simulated over 2 wall seconds give 20 per wall second for one run and for a sum of runs alike.
RunReport Report(int level, std::uint64_t seed, const char* result, int score, int stars) {
    RunReport r;
    r.level = level, r.seed = seed, r.result = result, r.score = score, r.stars = stars, r.shots = 10;
    r.simulatedSeconds = 40, r.wallSeconds = 2;
    return r;
}

TEST(BatchRunner, AReportLineReadsBackAsWritten) {
    RunReport r = Report(3, 17, "won", 1554, 3);
    r.simulatedSeconds = 39.1166;
    const std::string line = r.ToJson();
    EXPECT_EQ(line,
              "{\"level\":3,\"seed\":17,\"result\":\"won\",\"score\":1554,\"stars\":3,\"shots\":10,"
              "\"simulated_seconds\":39.117,\"wall_seconds\":2.000}");
    const auto back = RunReport::FromJson(line);
    ASSERT_TRUE(back);
    // Compares text with text, since the line rounds seconds to three places: 39.1166 comes back
    // as 39.117 and would differ from r field by field, while writing the rounded value again
    // gives the same line.
    EXPECT_EQ(back->ToJson(), line);
    // A line that is not JSON and a JSON object without a run's fields both give no report, which
    // lets a reader pass over log and summary lines.
    EXPECT_FALSE(RunReport::FromJson("[Log] initialize"));
    EXPECT_FALSE(RunReport::FromJson("{\"summary\":\"all\"}"));
}

TEST(BatchRunner, SummariesCountWinsAndSpreadScoresPerLevel) {
    const auto lines = BatchRunner::Summaries({Report(1, 1, "won", 1500, 3), Report(1, 2, "lost", 300, 0),
                                               Report(1, 3, "won", 1200, 2), Report(2, 1, "won", 2000, 3)});
    // Two levels give one line each, in level order here, and the total comes last, so lines[2] is
    // the line over all runs.
    ASSERT_EQ(lines.size(), 3u);
    const auto one = nlohmann::json::parse(lines[0]), all = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(one["level"], 1);
    EXPECT_EQ(one["runs"], 3);
    EXPECT_EQ(one["won"], 2);
    // The lost run counts in every mean: 2 of 3 wins is 0.667, (1500 + 300 + 1200) / 3 is 1000,
    // and (3 + 0 + 2) / 3 stars is rounded to 1.67.
    EXPECT_DOUBLE_EQ(one["win_rate"].get<double>(), 0.667);
    EXPECT_EQ(one["score_min"], 300);
    EXPECT_EQ(one["score_max"], 1500);
    EXPECT_DOUBLE_EQ(one["score_mean"].get<double>(), 1000);
    EXPECT_DOUBLE_EQ(one["stars_mean"].get<double>(), 1.67);
    EXPECT_EQ(all["summary"], "all");
    EXPECT_EQ(all["runs"], 4);
    // Total over total: 4 runs of 40 simulated seconds against 4 of 2 wall seconds, 160 / 8 = 20.
    EXPECT_DOUBLE_EQ(all["simulated_per_wall_second"].get<double>(), 20);
}

TEST(BatchRunner, AResultsFileGivesBackItsRunsButNotItsErrorsOrOtherLines) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mc-batch-results-test.jsonl";
    {
        // The inner block ends the stream's life, so the text is flushed and the file closed
        // before ReadResults opens it.
        std::ofstream f(path);
        f << Report(1, 1, "lost", 100, 0).ToJson() << "\n"
          << Report(1, 1, "won", 1500, 3).ToJson() << "\n"  // the run again: the last line counts
          << Report(1, 2, "error", -1, 0).ToJson() << "\n"  // to be run again
          << Report(1, 3, "won", 900, 2).ToJson() << "\n"
          << Report(2, 3, "error", -1, 0).ToJson() << "\n"
          << Report(2, 3, "won", 800, 1).ToJson() << "\n"  // an error followed by a result: the result
          << "{\"summary\":\"level\",\"level\":1}\n"
          << "{\"level\":2,\"seed\":4,\"res";  // cut off by a stopped batch
    }
    const auto found = BatchRunner::ReadResults(path.string());
    std::filesystem::remove(path);
    // The keys left are level 1 with seeds 1 and 3 and level 2 with seed 3. Seed 2 of level 1 has
    // only an error and stays out, so a resumed batch does not skip it.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.at({false, 1, 1}).score, 1500);
    EXPECT_FALSE(found.count({false, 1, 2}));
    EXPECT_EQ(found.at({false, 1, 3}).stars, 2);
    EXPECT_EQ(found.at({false, 2, 3}).result, "won");
    // A results file that does not exist reads as no finished runs, not as a failure.
    EXPECT_TRUE(BatchRunner::ReadResults("/nonexistent/results.jsonl").empty());
}

TEST(BalanceStats, WilsonIntervalsStayInsideZeroToOneAndNarrowWithRuns) {
    struct Case {
        int won, runs;
        // No runs must give 0 to 0 without dividing by zero. With the same rate of one half, the
        // interval shrinks from 0.526 wide at 10 runs to 0.138 at 200.
        double low, high;
    } cases[] = {{0, 0, 0, 0},          {0, 10, 0.0, 0.278},      {10, 10, 0.722, 1.0},
                 {5, 10, 0.237, 0.763}, {100, 200, 0.431, 0.569}, {45, 50, 0.786, 0.957}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.runs));
        const WinInterval w = BalanceStats::Wilson(c.won, c.runs);
        EXPECT_NEAR(w.low, c.low, 0.001);
        EXPECT_NEAR(w.high, c.high, 0.001);
        // These two have no tolerance: at 0 of 10 the low end may not lie even a rounding error
        // above 0, nor at 10 of 10 the high end below 1.
        EXPECT_LE(w.low, w.rate);
        EXPECT_GE(w.high, w.rate);
    }
}

TEST(BalanceStats, StarScoresFromWinsLetEveryWinEarnAStarAndRiseBy50AtLeast) {
    struct Case {
        std::vector<int> scores;
        // The lowest win is rounded down to a multiple of 50 for star1: 1049 gives 1000, where
        // rounding to the nearest would give 1050 and leave that win without a star.
        StarScores want;
    } cases[] = {
        {{}, {0, 0, 0}},
        {{1512}, {1500, 1550, 1600}},  // one win: the three still rise
        {{1049, 1200, 1400, 1600, 2000}, {1000, 1400, 1750}},
        {{30, 40}, {0, 50, 100}},  // star1 may be 0 (every win a star); star3 never is (it scales the bar)
    };
    for (const Case& c : cases) {
        const StarScores s = BalanceStats::StarsFromWins(c.scores);
        EXPECT_EQ(s.star1, c.want.star1);
        EXPECT_EQ(s.star2, c.want.star2);
        EXPECT_EQ(s.star3, c.want.star3);
        for (int score : c.scores) EXPECT_GE(score, s.star1) << "a win below star1 would earn no star";
    }
    // The input is out of order on purpose: sorted, the half point lies between 2 and 3, while the
    // middle pair as given, 1 and 3, would average 2.
    EXPECT_DOUBLE_EQ(BalanceStats::Quantile({4, 1, 3, 2}, 0.5), 2.5);
}

TEST(BalanceStats, BandsByKindOfLevel) {
    struct Case {
        int level;
        bool hard, boss;
        double low, high;
    } cases[] = {{1, false, false, 0.90, 1.0},   {5, false, false, 0.90, 1.0},  {40, false, false, 0.45, 0.85},
                 {80, false, false, 0.30, 0.70}, {30, true, false, 0.25, 0.40}, {60, false, true, 0.50, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The flags outweigh the level number: hard level 30 gets a band below that of plain level
        // 80, and boss level 60 may be won every time.
        const WinBand b = BalanceStats::Band(c.level, c.hard, c.boss);
        EXPECT_NEAR(b.low, c.low, 1e-9);
        EXPECT_NEAR(b.high, c.high, 1e-9);
        EXPECT_GE(b.low, 0.20) << "no level is tuned below 20 %";
    }
}

TEST(BalanceTable, OneRowPerLevelJudgedAgainstItsBandAndWrittenBetweenTheMarkers) {
    std::vector<LevelData> rows(2);
    rows[0].levelId = 1, rows[0].ballNum = 50, rows[0].BaseSpeed = 0.08f, rows[0].levelColorList1 = {0, 1, 2};
    rows[0].star1 = 500, rows[0].star2 = 700, rows[0].star3 = 950;
    rows[1].levelId = 2, rows[1].isHard = 1, rows[1].gamePlayMode = 2, rows[1].gameCountDown = 90;
    rows[1].iceBallRange = {10, 18};
    // Level 1 has 2 wins of 2, a rate of 100 % with an interval from 34, inside its band of 90 to
    // 100. Level 2 lost its only run, so 0 % misses the hard band, which makes 1 of 2.
    const std::string md = BalanceTable::Markdown(
        {Report(1, 1, "won", 1500, 3), Report(1, 2, "won", 600, 3), Report(2, 1, "lost", 300, 0)}, rows,
        {"marblechain --autoplay", "taken now"});
    EXPECT_NE(md.find("| 1 | spots, clear | 3 | 50 | 0.080 | – | 90–100 % | 100 % (34–100) |"), std::string::npos)
        << md;
    EXPECT_NE(md.find("| 2 | spots, clock 90 s, **hard** |"), std::string::npos) << md;
    // Stars by the row: 600 against 500 / 700 / 950 is one star, whatever the run reported under older scores.
    EXPECT_NE(md.find("| 50 / 0 / 50 %"), std::string::npos) << md;
    EXPECT_NE(md.find("1 of 2 levels inside their band"), std::string::npos) << md;

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mc-balance-table-test.md";
    {
        std::ofstream f(path);
        f << "# Balance\n\nBefore.\n";
    }
    std::string error;
    ASSERT_TRUE(BalanceTable::WriteInto(path.string(), "first table\n", error)) << error;
    // The first call finds no markers and adds them with its table after the existing text. The
    // second replaces what stands between them, so the text compared below holds one pair of
    // markers and nothing of the first table.
    ASSERT_TRUE(BalanceTable::WriteInto(path.string(), "second table\n", error)) << error;
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    EXPECT_EQ(text, std::string("# Balance\n\nBefore.\n\n") + BalanceTable::kBegin + "\n\nsecond table\n\n" +
                        BalanceTable::kEnd + "\n");
    EXPECT_FALSE(BalanceTable::WriteInto("/nonexistent/folder/balance.md", "x", error));
}

}  // namespace
