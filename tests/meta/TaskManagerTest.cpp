// The task manager: the draw and the day check, the progress rule, the claim, and saved maps that are damaged.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/GameBean.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/TaskManager.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;

// The defaults make a row whose claim pays 100 coins: award type 6 is the coin award, as the first
// claim case below shows.
TaskData Row(const std::string& id, int type, int need, int awardType = 6, int awardValue = 100) {
    return TaskData{id, type, need, awardType, awardValue};
}

// Builds rows r0, r1 and so on, each with its id as its key and a goal of 10. Table(4) ends at r3,
// and Table(0) is an empty table, which stands for a kind of task with nothing to draw.
TaskManager::DataList Table(int rows, int type = 0) {
    TaskManager::DataList out;
    for (int i = 0; i < rows; ++i) {
        const std::string id = "r" + std::to_string(i);
        out.emplace(id, Row(id, type, 10));
    }
    return out;
}

class TaskManagerTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // Seven props, because a claim of award type 9 pays the last one, index 6.
        GameBean::playerProp.assign(7, 0);
        GameBean::playerGolds = 0;
    }
    // The fixture's clock stands on Sunday 10 March 2024.
    static DateTime Day(int day, int hour = 12) { return DateTime::FromParts(2024, 3, day, hour); }
    // Searches the list in order by key. A missing record throws, so the test fails with the key's
    // name instead of comparing against some default record.
    static const TaskBean& Bean(bool daily, const std::string& key) {
        for (const auto& [k, b] : TaskManager::List(daily))
            if (k == key) return b;
        throw std::runtime_error("no record " + key);
    }
    // A set drops repeated keys, so its size equals the list's size only when no row was drawn
    // twice.
    static std::set<std::string> Keys(const TaskManager::BeanList& list) {
        std::set<std::string> out;
        for (const auto& [k, b] : list) out.insert(k);
        return out;
    }
};

TEST_F(TaskManagerTest, DrawsSixDailyAndThreeWeeklyOrTheWholeOfASmallerTable) {
    struct Case {
        int dailyRows, weeklyRows;
        std::size_t daily, weekly;
    };
    // The draw is the smaller of the quota and the table: 14 and 8 rows give 6 and 3, 4 and 2 rows
    // are taken whole, and an empty weekly table leaves an empty list.
    for (const Case& c : {Case{14, 8, 6, 3}, Case{4, 2, 4, 2}, Case{1, 0, 1, 0}}) {
        // Each case starts on the same day 11, so without clearing both the statics and the store,
        // the second case would find the first one's draw already made for that day.
        TaskManager::ResetForTests();
        PlayerPrefs::UseInMemory();  // a fresh save
        TaskManager::dailyTaskDataList = Table(c.dailyRows);
        TaskManager::weeklyTaskDataList = Table(c.weeklyRows);
        TaskManager::StartTasks(Day(11));
        EXPECT_EQ(TaskManager::dailyTaskBeanList.size(), c.daily) << c.dailyRows;
        EXPECT_EQ(Keys(TaskManager::dailyTaskBeanList).size(), c.daily) << "distinct rows";
        EXPECT_EQ(TaskManager::weeklyTaskBeanList.size(), c.weekly) << c.weeklyRows;
        for (const auto& [key, bean] : TaskManager::dailyTaskBeanList) EXPECT_EQ(bean, (TaskBean{key, 0, 0}));
    }
}

TEST_F(TaskManagerTest, ANewDayRedrawsTheDailyTasksAndAMondayAlsoTheWeekly) {
    TaskManager::dailyTaskDataList = Table(14);
    TaskManager::weeklyTaskDataList = Table(8);
    TaskManager::StartTasks(Day(10, 9));  // Sunday: a first start draws both
    // Progress 5 is the probe for a redraw: a record that survives keeps it, while a freshly drawn
    // one starts at 0.
    TaskManager::dailyTaskBeanList.front().second.taskProgress = 5;
    TaskManager::weeklyTaskBeanList.front().second.taskProgress = 5;
    // The two edits above bypass updateTask, so they have to be stored by hand.
    TaskManager::SaveTaskBean();

    EXPECT_FALSE(TaskManager::DayCheck(Day(10, 23))) << "same day";
    EXPECT_EQ(TaskManager::dailyTaskBeanList.front().second.taskProgress, 5);

    // The calendar day is compared, not 24 hours gone by: midnight is one hour after the check at
    // 23:00 that did nothing.
    EXPECT_TRUE(TaskManager::DayCheck(Day(11, 0)));  // Monday
    EXPECT_EQ(TaskManager::dailyTaskBeanList.front().second.taskProgress, 0);
    EXPECT_EQ(TaskManager::weeklyTaskBeanList.front().second.taskProgress, 0);

    TaskManager::weeklyTaskBeanList.front().second.taskProgress = 7;
    EXPECT_TRUE(TaskManager::DayCheck(Day(12)));  // Tuesday: the weekly tasks stay
    EXPECT_EQ(TaskManager::weeklyTaskBeanList.front().second.taskProgress, 7);
    // The stored time is the moment passed to the check, noon here, written as its ticks in
    // decimal text; it is not rounded to the start of the day.
    EXPECT_EQ(PlayerPrefs::GetString("dayTaskTime", ""), std::to_string(Day(12).ticks));

    // A relaunch reads the saved maps back.
    const auto saved = TaskManager::dailyTaskBeanList;
    // Emptying the list first means that equality can come only from the stored text, and it
    // covers the order of the records as well as their contents.
    TaskManager::dailyTaskBeanList.clear();
    TaskManager::loadTaskBean();
    EXPECT_EQ(TaskManager::dailyTaskBeanList, saved);
}

TEST_F(TaskManagerTest, ProgressAddsToOpenTasksOfItsTypeUpToTheGoal) {
    TaskManager::dailyTaskDataList = {
        {"buy", Row("buy", 2, 500)}, {"win", Row("win", 0, 2)}, {"stars", Row("stars", 9, 4)}};
    TaskManager::weeklyTaskDataList = {{"wwin", Row("wwin", 0, 3)}};
    // The lists are filled directly rather than drawn, so the records and their order are known. A
    // record is id, progress and status: 0 open, 1 done, 2 claimed.
    TaskManager::dailyTaskBeanList = {{"buy", {"buy", 0, 0}}, {"win", {"win", 0, 0}}, {"stars", {"stars", 0, 0}}};
    TaskManager::weeklyTaskBeanList = {{"wwin", {"wwin", 0, 0}}};
    int refreshed = 0;
    TaskManager::upDateHUD.Add([&] { ++refreshed; });

    TaskManager::updateTask("2", 99, false);  // a purchase of 0.99
    EXPECT_EQ(Bean(true, "buy"), (TaskBean{"buy", 99, 0}));
    TaskManager::updateTask("9", 3, false);
    TaskManager::updateTask("9", 3, false);
    // The second call would make 3 + 3 = 6; it is cut to the goal of 4, and reaching the goal sets
    // the status to 1.
    EXPECT_EQ(Bean(true, "stars"), (TaskBean{"stars", 4, 1})) << "capped at the goal";
    TaskManager::updateTask("9", 3, false);
    EXPECT_EQ(Bean(true, "stars"), (TaskBean{"stars", 4, 1})) << "a done task takes no more";
    TaskManager::updateTask("0", 1, false);
    EXPECT_EQ(Bean(true, "win").taskProgress, 1);
    EXPECT_EQ(Bean(false, "wwin").taskProgress, 1) << "daily and weekly both count";
    TaskManager::updateTask("0", -5, false);
    EXPECT_EQ(Bean(true, "win").taskProgress, 1) << "negative progress is refused";
    TaskManager::updateTask("77", 1, false);
    // One call for type 2, three for type 9, two for type 0 including the refused -5, and one for
    // type 77, which no row has: 1 + 3 + 2 + 1 = 7.
    EXPECT_EQ(refreshed, 7) << "a refresh after every call, matched or not";
    EXPECT_NE(PlayerPrefs::GetString("dailyTaskBean", "").find(R"("stars":{"id":"stars","taskProgress":4)"),
              std::string::npos);
}

TEST_F(TaskManagerTest, ProgressRaisedBeforeAnyLobbyAndADesktopVideoGrantCount) {
    // Install is what lets TaskProgress::Raise reach the task lists; neither the engine nor a
    // screen is started here, so nothing else could make the connection.
    TaskManager::Install();
    TaskManager::dailyTaskDataList = {{"m", Row("m", 3, 100)}, {"v", Row("v", 1, 2)}};
    TaskManager::dailyTaskBeanList = {{"m", {"m", 0, 0}}, {"v", {"v", 0, 0}}};
    TaskProgress::Raise("3", 12);
    EXPECT_EQ(Bean(true, "m").taskProgress, 12);
    // The grant counts as one step for type 1. The goal is 2, so the record stays open at 1.
    ASSERT_TRUE(VeskPlatform::GrantVideoWithoutSdk()) << "no SDK on the desktop: the reward comes at once";
    EXPECT_EQ(Bean(true, "v").taskProgress, 1);
}

TEST_F(TaskManagerTest, AClaimPaysADoneTaskOnceAndMarksItClaimed) {
    struct Case {
        int awardType, awardValue, multiplier;
        int golds, prop, propIndex;
        bool infiniteEnergy;
    };
    // The award type picks what is paid and the value is multiplied: type 3 with value 2 adds two
    // of prop 3, type 9 pays prop 6, so 2 x 2 adds four there, and type 8 only extends the
    // infinite energy. For coins and energy, propIndex 0 checks that no prop came along.
    const Case cases[] = {
        {6, 100, 1, 100, 0, 0, false}, {6, 100, 2, 200, 0, 0, false}, {3, 2, 1, 0, 2, 3, false},
        {9, 2, 2, 0, 4, 6, false},     {8, 30, 1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.awardType) + " x" + std::to_string(c.multiplier));
        GameBean::playerGolds = 0;
        GameBean::playerProp.assign(7, 0);
        // Set back to now for each case, so a later date after the claim is the work of that claim
        // alone.
        GameBean::date_infiniteEnergy = now;
        TaskManager::dailyTaskDataList = {{"t", Row("t", 0, 1, c.awardType, c.awardValue)}, {"o", Row("o", 0, 5)}};
        // "t" has reached its goal of 1 and has status 1; "o" stands at 1 of 5 and is still open.
        TaskManager::dailyTaskBeanList = {{"t", {"t", 1, 1}}, {"o", {"o", 1, 0}}};
        EXPECT_FALSE(TaskManager::Claim(true, "o", 1)) << "an open task is not claimable";
        std::pair<int, int> paid;
        ASSERT_TRUE(TaskManager::Claim(true, "t", c.multiplier, &paid));
        // The pair reports the award type as the table has it, not the prop's index: the type 9
        // case gives {9, 4} although prop 6 was paid.
        EXPECT_EQ(paid, std::make_pair(c.awardType, c.awardValue * c.multiplier));
        EXPECT_EQ(GameBean::playerGolds, c.golds);
        EXPECT_EQ(GameBean::playerProp[static_cast<std::size_t>(c.propIndex)], c.prop);
        EXPECT_EQ(GameBean::date_infiniteEnergy.ticks > now.ticks, c.infiniteEnergy);
        EXPECT_EQ(Bean(true, "t").taskStatus, 2);
        EXPECT_FALSE(TaskManager::Claim(true, "t", c.multiplier)) << "paid once";
        EXPECT_EQ(GameBean::playerGolds, c.golds);
        EXPECT_NE(PlayerPrefs::GetString("dailyTaskBean", "").find(R"("taskStatus":2)"), std::string::npos);
    }
    // An unknown key is answered with false, like a task that cannot be claimed.
    EXPECT_FALSE(TaskManager::Claim(false, "missing", 1));
}

TEST_F(TaskManagerTest, EveryThirdClaimIsFollowedByAnInterstitial) {
    std::vector<std::pair<bool, int>> seen;
    // The count lives in PlayerPrefs, so it outlasts a run. It goes 1, 2, then the third claim
    // answers true and stores 0, and the fourth starts again at 1.
    for (int i = 0; i < 4; ++i) {
        const bool show = TaskManager::CountClaimForInterstitial();
        seen.emplace_back(show, PlayerPrefs::GetInt("ShowVideoCount", -1));
    }
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{false, 1}, {false, 2}, {true, 0}, {false, 1}}));
}

TEST_F(TaskManagerTest, ADamagedSavedMapIsRedrawnOrLosesOnlyItsUnknownRecords) {
    TaskManager::dailyTaskDataList = Table(8);
    TaskManager::weeklyTaskDataList = Table(3);
    PlayerPrefs::SetString("dailyTaskBean", "not json");
    // One record for each kind of trouble: "gone" has no row in the table, "r1" is past its goal
    // of 10, and "r2" has a status outside 0 to 2.
    PlayerPrefs::SetString(
        "weeklyTaskBean",
        R"({"gone": {"id": "gone", "taskProgress": 1, "taskStatus": 0},)"
        R"( "r1": {"id": "r1", "taskProgress": 999, "taskStatus": 1}, "r2": {"id": "r2", "taskProgress": 1, "taskStatus": 7}})");
    GameBean::WriteTime("dayTaskTime", now);  // drawn today: only the damage redraws
    TaskManager::StartTasks(now);
    EXPECT_EQ(TaskManager::dailyTaskBeanList.size(), 6u) << "an unreadable map is drawn afresh";
    EXPECT_EQ(PlayerPrefs::GetString("dailyTaskBean.refused", ""), "not json") << "and kept aside";
    // The weekly map could be read, so it is not drawn again or filled back up to three; only r1
    // remains.
    ASSERT_EQ(TaskManager::weeklyTaskBeanList.size(), 1u);
    EXPECT_EQ(Bean(false, "r1"), (TaskBean{"r1", 10, 1})) << "progress brought back to the goal";
    int dropped = 0;
    // Each comparison adds 0 or 1. Two reports are expected, for "gone" and "r2", while bringing
    // r1 back to its goal is not a drop.
    for (const std::string& e : errors) dropped += e.find("dropped") != std::string::npos;
    EXPECT_EQ(dropped, 2);
}

}  // namespace
