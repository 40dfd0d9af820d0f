#pragma once
// The daily and weekly tasks: the two task tables, the player's records, the draw, the progress rule and the
// claim. State is class-wide so it outlives every scene: Install() (at start-up) subscribes the progress rule to
// the game's progress events, so progress made before the first lobby visit counts, and runs the day check once the
// save has loaded; the lobby runs the day check again at each start so a new day redraws without a relaunch.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/TaskData.h"
#include "engine/core/Event.h"
#include "engine/device/DateTime.h"
#include "meta/TaskBean.h"

class TaskManager {
public:
    static constexpr int kDailyCount = 6;
    static constexpr int kWeeklyCount = 3;
    static constexpr int kMonday = 1;

    // Row key -> row of each task table.
    using DataList = std::map<std::string, TaskData>;
    static DataList dailyTaskDataList;
    static DataList weeklyTaskDataList;
    // Row key -> record, in display order.
    using BeanList = std::vector<std::pair<std::string, TaskBean>>;
    static BeanList dailyTaskBeanList;
    static BeanList weeklyTaskBeanList;
    static engine::Event<> upDateHUD;

    // Subscribes updateTask to TaskProgress::onProgress and VeskPlatform::onTaskProgress (once) and runs
    // StartTasks once the framework has loaded the save.
    static void Install();
    // Reads the tables (unless read), the saved records (unless read) and runs the day check at `now`.
    static void StartTasks(const engine::DateTime& now);
    // A later calendar day than "dayTaskTime": redraw the daily tasks, on a Monday the weekly ones too.
    static bool DayCheck(const engine::DateTime& now);

    // Reads both task tables; a table that cannot be read is logged and left empty.
    static void loadTables();
    // Reads both saved record maps: a malformed one is logged, kept aside and drawn afresh; records whose row is
    // no longer in its table are dropped with a log line.
    static void loadTaskBean();
    static bool loaded();

    // count distinct rows of table drawn at random into list (progress 0, status 0).
    static void Draw(BeanList& list, const DataList& table, int count);

    // The progress rule: every open record of type `key` gains `value`, capped at its goal (then status 1).
    static void updateTask(const std::string& key, int value, bool isEqual);
    // Writes both record maps (inside a caller's Wallet::Transaction they join its commit).
    static void SaveTaskBean();

    // The row of a record (nullptr when its table has none).
    static const TaskData* RowOf(const std::string& key, bool isDaily);
    static BeanList& List(bool isDaily);

    // Pays a claimable record (status 1) `multiplier` times its reward, marks it claimed and writes the reward and
    // both maps in one commit. False (nothing changed, logged) for any other record. `paid` gets (type, amount).
    static bool Claim(bool isDaily, const std::string& key, int multiplier, std::pair<int, int>* paid = nullptr);
    // After the reward pop-up closes: true on every third call (then an interstitial follows).
    static bool CountClaimForInterstitial();

    // A record with status 1 (done, not yet claimed).
    static bool HaveDoneDailyTask();
    static bool HaveDoneWeeklyTask();
    static bool HaveDoneTask();
    // Raises the save state's HUD list and upDateHUD.
    static void UpdateTaskProgress();

    // The records of one saved map; false with the reason when the text is not a map of records.
    static bool ParseBeans(const std::string& text, BeanList& out, std::string& error);
    static std::string BeansToJson(const BeanList& list);

    static void ResetForTests();
};
