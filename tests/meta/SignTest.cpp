// The daily sign-in: what a claim pays, the fifteen-claim cycle, one claim a day, a damaged day count, and the
// screen's delayed claim button.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/SignControl.h"
#include "meta/SignManager.h"
#include "support/game/GameTestFixture.h"

namespace {

using Rows = std::vector<std::pair<int, int>>;

// Each test starts from an empty save with nothing claimed, and may replace the shared reward
// table because the fixture puts it back.
class SignTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        saved = GameData::instance().signData;
        // Seven slots, so prop types 0 to 6 are valid indexes; gold is kept apart in playerGolds.
        GameBean::playerProp.assign(7, 0);
        GameBean::playerGolds = 0;
        GameBean::signDay = 0;
        GameBean::isSignToDay = 0;
        GameBean::signTime = {};
    }
    void TearDown() override {
        GameData::instance().signData = saved;
        GameTestFixture::TearDown();
    }
    // Copy of GameData's table, taken before a test changes it; without it later tests would read
    // the changed rows.
    std::vector<SignData> saved;
};

// A row lists types and then amounts: {-1, 2}, {100, 1} means 100 gold and one of prop 2.
// getReward() returns pairs of display code and amount, so gold appears as {6, 100}, or {6, 200}
// when doubled.
TEST_F(SignTest, AClaimPaysItsRowPlainOrDoubledAndOnlyOnceADay) {
    GameData::instance().signData.assign(15, SignData{{-1, 2}, {100, 1}});
    struct Case {
        bool isDouble;
        int golds, prop2, isSignToDay;
        Rows rows;
    };
    for (const Case& c : {Case{false, 100, 1, 1, {{6, 100}, {2, 1}}}, Case{true, 200, 2, 2, {{6, 200}, {2, 2}}}}) {
        GameBean::playerGolds = 0;
        GameBean::playerProp.assign(7, 0);
        GameBean::signDay = 0;
        GameBean::isSignToDay = 0;
        EXPECT_EQ(SignManager::getReward(c.isDouble), c.rows);
        EXPECT_EQ(GameBean::playerGolds, c.golds);
        EXPECT_EQ(GameBean::playerProp[2], c.prop2);
        EXPECT_EQ(GameBean::isSignToDay, c.isSignToDay);
        EXPECT_EQ(GameBean::signDay, 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("signDay", -1), 1) << "saved with the reward";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGolds", -1), c.golds);
        // The first claim set isSignToDay to 1, so this one returns no rows and leaves the gold as
        // it was.
        EXPECT_TRUE(SignManager::getReward(c.isDouble).empty()) << "no second claim today";
        EXPECT_EQ(GameBean::playerGolds, c.golds);
    }
}

TEST_F(SignTest, ClaimsOnScatteredDaysPayTheNextRowsAndFifteenStartANewCycle) {
    std::vector<SignData> table;
    // Row d pays d + 1 gold, so the amount paid tells which row was used.
    for (int d = 0; d < 15; ++d) table.push_back(SignData{{-1}, {d + 1}});
    GameData::instance().signData = table;
    const int calendar[] = {1, 3, 10};
    for (int i = 0; i < 3; ++i) {
        SetNow(engine::DateTime::FromParts(2024, 3, calendar[i], 12));
        // The reset for the new date has to come before the claim, or the mark from the previous
        // claim would block it.
        GameBean::resetSignForNewDay(now);
        EXPECT_EQ(SignManager::getReward(false), (Rows{{6, i + 1}})) << "day " << calendar[i];
    }
    // Twelve more claims after the first three bring signDay to 15, the end of the table.
    for (int d = 11; d <= 22; ++d) {
        SetNow(engine::DateTime::FromParts(2024, 3, d, 12));
        GameBean::resetSignForNewDay(now);
        ASSERT_FALSE(SignManager::getReward(false).empty());
    }
    EXPECT_EQ(GameBean::signDay, 15);
    SetNow(engine::DateTime::FromParts(2024, 3, 24, 12));
    GameBean::resetSignForNewDay(now);
    EXPECT_EQ(SignManager::getReward(false), (Rows{{6, 1}})) << "a new cycle at day 1";
}

TEST_F(SignTest, ADayCountOutsideTheTableIsLoggedAndReadAsDayOne) {
    GameData::instance().signData = {SignData{{-1}, {10}}, SignData{{6}, {3}}};
    // One value below the range, the first index past the two rows, and one far beyond. The error
    // list is cleared each time so every value must log its own.
    for (int bad : {-3, 2, 40}) {
        GameBean::signDay = bad;
        GameBean::isSignToDay = 0;
        errors.clear();
        EXPECT_EQ(SignManager::RewardRow(), 0);
        EXPECT_FALSE(errors.empty()) << bad;
    }
    GameBean::signDay = 1;
    EXPECT_EQ(SignManager::getReward(false), (Rows{{9, 3}})) << "prop 6 shows as display code 9";
    EXPECT_EQ(GameBean::playerProp[6], 3);
}

TEST_F(SignTest, TileDayComesFromTheNameAndItsIconFromTheFirstType) {
    EXPECT_EQ(SignControl::DayOfName("sign_day_3"), 3);
    EXPECT_EQ(SignControl::DayOfName("sign_day_15"), 15);
    // A name without a plain positive number at its end gives 0, which is no valid day;
    // "sign_day_3a" fails for its trailing letter.
    for (const char* bad : {"sign_day", "sign_day_x", "sign_day_0", "sign", "sign_day_3a"})
        EXPECT_EQ(SignControl::DayOfName(bad), 0) << bad;
    EXPECT_EQ(SignControl::IconEntry(-1), 6);
    EXPECT_EQ(SignControl::IconEntry(6), 9);
    EXPECT_EQ(SignControl::IconEntry(2), 2);
}

TEST_F(SignTest, TheScreenShowsTheClaimButtonAfterOneAndAHalfSecondsAndTodaysTile) {
    StartEngine();
    GameBean::signDay = 2;
    engine::GameObject* go = eng->Instantiate(SignManager::MakePrefab());
    SignManager* sign = go->GetComponent<SignManager>();
    ASSERT_TRUE(sign && sign->ui.ok());
    // The condition never holds, so this simply runs to its limit of 2, well before the claim
    // button is due.
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(sign->b_getReward->activeSelf());
    EXPECT_TRUE(sign->b_getAdsReward->activeInHierarchy());
    RunUntil([&] { return sign->b_getReward->activeSelf(); }, 120);
    EXPECT_TRUE(sign->b_getReward->activeSelf());
    EXPECT_TRUE(sign->ui.FindObject("sign_day_3/obj_light")->activeSelf()) << "today is day 3";
    // Two days are claimed, so view_noSign is on for tile 2 and off for tile 3, which can be
    // claimed today.
    EXPECT_TRUE(sign->ui.FindObject("sign_day_2/view_noSign")->activeSelf());
    EXPECT_FALSE(sign->ui.FindObject("sign_day_3/view_noSign")->activeSelf());
}

}  // namespace
