// The batch's report lines: a run's JSON line reads back as written, and the summaries count wins and spread
// scores per level and over all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay/BatchRunner.h"

namespace {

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
    EXPECT_EQ(back->ToJson(), line);
    EXPECT_FALSE(RunReport::FromJson("[Log] initialize"));
    EXPECT_FALSE(RunReport::FromJson("{\"summary\":\"all\"}"));
}

TEST(BatchRunner, SummariesCountWinsAndSpreadScoresPerLevel) {
    const auto lines = BatchRunner::Summaries({Report(1, 1, "won", 1500, 3), Report(1, 2, "lost", 300, 0),
                                               Report(1, 3, "won", 1200, 2), Report(2, 1, "won", 2000, 3)});
    ASSERT_EQ(lines.size(), 3u);
    const auto one = nlohmann::json::parse(lines[0]), all = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(one["level"], 1);
    EXPECT_EQ(one["runs"], 3);
    EXPECT_EQ(one["won"], 2);
    EXPECT_DOUBLE_EQ(one["win_rate"].get<double>(), 0.667);
    EXPECT_EQ(one["score_min"], 300);
    EXPECT_EQ(one["score_max"], 1500);
    EXPECT_DOUBLE_EQ(one["score_mean"].get<double>(), 1000);
    EXPECT_DOUBLE_EQ(one["stars_mean"].get<double>(), 1.67);
    EXPECT_EQ(all["summary"], "all");
    EXPECT_EQ(all["runs"], 4);
    EXPECT_DOUBLE_EQ(all["simulated_per_wall_second"].get<double>(), 20);
}

}  // namespace
