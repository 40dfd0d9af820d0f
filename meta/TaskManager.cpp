/*
 * Turns the game's progress events into task records, keeps those records in PlayerPrefs as JSON
 * and pays them out when claimed. A record starts as a random table row with status 0, reaches
 * status 1 in updateTask() and status 2 in Claim(); a draw, a progress step and a claim each save
 * both maps and refresh the HUD. The tables must be read before the saved records, because loading
 * drops a record without a table row. The day check comes last, because it fills a list that
 * loading left empty.
 */
#include "meta/TaskManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/MyTools.h"
#include "data/SaveKeys.h"
#include "data/TableError.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

static const engine::JoinReset joinReset("TaskManager", &TaskManager::ResetForTests);

TaskManager::DataList TaskManager::dailyTaskDataList;
TaskManager::DataList TaskManager::weeklyTaskDataList;
TaskManager::BeanList TaskManager::dailyTaskBeanList;
TaskManager::BeanList TaskManager::weeklyTaskBeanList;
engine::Event<> TaskManager::upDateHUD;

namespace {

constexpr const char* kDailyKey = "dailyTaskBean";
constexpr const char* kWeeklyKey = "weeklyTaskBean";
constexpr const char* kTimeKey = "dayTaskTime";
constexpr const char* kVideoCountKey = "ShowVideoCount";
constexpr int kClaimsPerInterstitial = 3;

bool loaded_ = false;
bool tablesLoaded_ = false;
// Subscription ids. Install() tests onProgress_ alone to tell whether it has already subscribed.
std::uint64_t onProgress_ = 0, onTaskProgress_ = 0, onStart_ = 0;

bool AnyDone(const TaskManager::BeanList& list) {
    for (const auto& [key, bean] : list)
        if (bean.taskStatus == 1) return true;
    return false;
}

TaskManager::DataList Table(const char* file) {
    TaskManager::DataList out;
    try {
        // The row id is the map key, so a second row with the same id is ignored and the first one
        // stays.
        for (TaskData& row : GameData::loadTaskData(file)) out.emplace(row.id, std::move(row));
    } catch (const TableError& e) {
        engine::Log::Error(std::string("TaskManager: task table ") + file + " unreadable (" + e.what() +
                           "); no tasks drawn from it");
    }
    return out;
}

// false when the saved map is missing, empty or unreadable, so a fresh set is drawn.
bool Load(const char* prefKey, TaskManager::BeanList& list, const TaskManager::DataList& table) {
    list.clear();
    const std::string text = engine::PlayerPrefs::GetString(prefKey, "");
    if (text.empty()) return false;
    std::string error;
    if (!TaskManager::ParseBeans(text, list, error)) {
        engine::Log::Error(std::string("TaskManager: saved ") + prefKey + " is unreadable (" + error +
                           "); kept aside and drawn afresh");
        // The refused text is put aside now because the next SaveTaskBean() writes over this key.
        SaveKeys::KeepRefused(prefKey, text);
        return false;
    }
    // remove_if keeps the order of the surviving records, which is the display order. Status is
    // range-checked here because ParseBeans() accepts whole numbers of any size.
    const auto gone = std::remove_if(list.begin(), list.end(), [&](const auto& entry) {
        const bool drop = !table.count(entry.first) || entry.second.taskStatus < 0 || entry.second.taskStatus > 2;
        if (drop)
            engine::Log::Error(std::string("TaskManager: saved ") + prefKey + " record \"" + entry.first +
                               "\" has no row in its table or a bad status; dropped");
        return drop;
    });
    list.erase(gone, list.end());
    // The table lookup cannot throw, since records without a row were erased just above. A
    // negative goal counts as 0, because std::clamp needs its lower bound to be no greater than
    // its upper one.
    for (auto& [key, bean] : list)  // a damaged progress is brought back inside [0, goal]
        bean.taskProgress = std::clamp(bean.taskProgress, 0, std::max(table.at(key).needValue, 0));
    return !list.empty();
}

// Adds value to each open record whose numeric task type, written as text, equals key; done and
// claimed records are left alone. With a goal of 5, a record at 4 that gains 3 ends at 5 with
// status 1, and the surplus is not carried over.
void Raise(TaskManager::BeanList& list, const TaskManager::DataList& table, const std::string& key, int value) {
    for (auto& [id, bean] : list) {
        const auto row = table.find(id);
        if (row == table.end() || bean.taskStatus != 0 || std::to_string(row->second.taskType) != key) continue;
        bean.taskProgress = Wallet::SaturatingAdd(bean.taskProgress, value, row->second.needValue);
        if (bean.taskProgress >= row->second.needValue) {
            bean.taskProgress = row->second.needValue;
            bean.taskStatus = 1;
        }
    }
}

}  // namespace

// Progress and start events reach the class through these three subscriptions. A repeated call
// returns at once; otherwise each progress event would be counted twice.
void TaskManager::Install() {
    if (onProgress_) return;
    onProgress_ =
        TaskProgress::onProgress.Add([](const std::string& key, int value) { updateTask(key, value, false); });
    onTaskProgress_ =
        VeskPlatform::onTaskProgress.Add([](const std::string& key, int value) { updateTask(key, value, false); });
    onStart_ = FrameworkInit::action_enableStart.Add([] { StartTasks(FrameworkInit::GetNowTime()); });
}

void TaskManager::loadTables() {
    dailyTaskDataList = Table(GameData::dailyTaskFile);
    weeklyTaskDataList = Table(GameData::weeklyTaskFile);
    tablesLoaded_ = true;
}

// Tables are read only if neither list holds rows yet, so lists filled beforehand are kept.
// Records are read once, while the day check runs on each call.
void TaskManager::StartTasks(const engine::DateTime& now) {
    if (!tablesLoaded_ && dailyTaskDataList.empty() && weeklyTaskDataList.empty()) loadTables();
    if (!loaded_) loadTaskBean();
    DayCheck(now);
}

// Redraws on a new calendar day, or on the same day when a list is empty although its table has
// rows, as after a refused save. Only a new day moves the stored date. Returns false when nothing
// was drawn, and then nothing is saved or refreshed.
bool TaskManager::DayCheck(const engine::DateTime& now) {
    const bool emptyDaily = dailyTaskBeanList.empty() && !dailyTaskDataList.empty();
    const bool emptyWeekly = weeklyTaskBeanList.empty() && !weeklyTaskDataList.empty();
    const bool newDay = GameBean::CalendarDaysBetween(GameBean::ReadTime(kTimeKey), now) >= 1;
    if (!newDay && !emptyDaily && !emptyWeekly) return false;
    if (newDay) GameBean::WriteTime(kTimeKey, now);
    if (newDay || emptyDaily) Draw(dailyTaskBeanList, dailyTaskDataList, kDailyCount);
    if ((newDay && now.dayOfWeek() == kMonday) || emptyWeekly)
        Draw(weeklyTaskBeanList, weeklyTaskDataList, kWeeklyCount);
    SaveTaskBean();
    UpdateTaskProgress();
    return true;
}

// The row key is stored twice, as the list's lookup key and as the record's own id, and both go
// into the save.
void TaskManager::Draw(BeanList& list, const DataList& table, int count) {
    list.clear();
    for (const auto& [key, row] : MyTools::RandomValues(table, count)) list.emplace_back(key, TaskBean{key, 0, 0});
}

// A negative value is logged and becomes 0, so it cannot take progress away, but the refresh and
// the save still run.
void TaskManager::updateTask(const std::string& key, int value, bool isEqual) {
    if (isEqual) engine::Log::Info("TaskManager: updateTask with isEqual is treated as an addition");
    if (value < 0) {
        engine::Log::Error("TaskManager: negative progress " + std::to_string(value) + " for \"" + key + "\" ignored");
        value = 0;
    }
    Raise(dailyTaskBeanList, dailyTaskDataList, key, value);
    Raise(weeklyTaskBeanList, weeklyTaskDataList, key, value);
    UpdateTaskProgress();
    SaveTaskBean();
}

std::string TaskManager::BeansToJson(const BeanList& list) {
    // The ordered JSON type keeps insertion order, so the display order survives saving and
    // loading; a plain json object would sort the keys.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, bean] : list)
        j[key] = {{"id", bean.id}, {"taskProgress", bean.taskProgress}, {"taskStatus", bean.taskStatus}};
    return j.dump();
}

void TaskManager::SaveTaskBean() {
    engine::PlayerPrefs::SetString(kDailyKey, BeansToJson(dailyTaskBeanList));
    engine::PlayerPrefs::SetString(kWeeklyKey, BeansToJson(weeklyTaskBeanList));
    engine::PlayerPrefs::Save();
}

TaskManager::BeanList& TaskManager::List(bool isDaily) { return isDaily ? dailyTaskBeanList : weeklyTaskBeanList; }

// The pointer refers into the static table, so it must not be kept across loadTables() or
// ResetForTests().
const TaskData* TaskManager::RowOf(const std::string& key, bool isDaily) {
    const DataList& table = isDaily ? dailyTaskDataList : weeklyTaskDataList;
    const auto row = table.find(key);
    return row == table.end() ? nullptr : &row->second;
}

// Checks the record, collects the reward and the status change in one Wallet::Change, then applies
// them together. Requiring status 1 is what stops a second payout, since a paid record has status
// 2.
bool TaskManager::Claim(bool isDaily, const std::string& key, int multiplier, std::pair<int, int>* paid) {
    BeanList& list = List(isDaily);
    const auto entry = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == key; });
    const TaskData* row = RowOf(key, isDaily);
    if (entry == list.end() || !row || entry->second.taskStatus != 1) {
        engine::Log::Error("TaskManager: task \"" + key + "\" is not claimable; nothing paid");
        return false;
    }
    // A multiplier below 1 counts as 1: a reward of 50 pays 50 for multiplier 0 and 100 for
    // multiplier 2.
    const int amount = row->awards_value * std::max(multiplier, 1);
    Wallet::Change pay;
    const int type = row->awards_type;
    // Reward types 0 to 5 are also the prop index, but prop 6 has reward type 9 because type 6
    // means gold. Type 8 adds unlimited energy time instead of a balance. Other values, such as 7,
    // are logged and the task is still marked claimed.
    if (type >= 0 && type < 6)
        pay.Add(Balance::Prop, amount, type);
    else if (type == 9)
        pay.Add(Balance::Prop, amount, 6);
    else if (type == 6)
        pay.Add(Balance::Golds, amount);
    else if (type == 8)
        pay.Also([amount] { GameBean::AddInfiniteEnergyTime(amount); });
    else
        engine::Log::Error("TaskManager: task \"" + key + "\" has unknown reward type " + std::to_string(type) +
                           "; marked claimed without pay");
    // The maps are written inside the reward's commit: a crash leaves the task paid and claimed, or neither.
    pay.Also([&entry] {
        // The status must change before the save, or the written map would still show the task as
        // claimable. The captured iterator is valid because nothing adds to or removes from the
        // list before Apply() returns.
        entry->second.taskStatus = 2;
        SaveTaskBean();
    });
    if (!pay.Apply()) return false;
    // The caller's pair is filled only after a successful commit, and the HUD is refreshed after
    // that so listeners read the claimed status.
    if (paid) *paid = {type, amount};
    UpdateTaskProgress();
    return true;
}

// The saved count runs 0, 1, 2: the first two calls store 1 and 2 and return false, the third
// returns true and stores 0. Because the count is saved, the cycle continues after a relaunch.
bool TaskManager::CountClaimForInterstitial() {
    const int count = SaveKeys::GetInt(kVideoCountKey, 0);
    const bool show = count >= kClaimsPerInterstitial - 1;
    engine::PlayerPrefs::SetInt(kVideoCountKey, show ? 0 : count + 1);
    engine::PlayerPrefs::Save();
    return show;
}

bool TaskManager::ParseBeans(const std::string& text, BeanList& out, std::string& error) {
    out.clear();
    // Exceptions are turned off here, so malformed text yields a discarded value, which fails the
    // object test below.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        // On a value that is not an object, find() returns end(), so these lookups may come before
        // the is_object() test.
        const auto id = value.find("id");
        const auto progress = value.find("taskProgress");
        const auto status = value.find("taskStatus");
        if (!value.is_object() || id == value.end() || !id->is_string() || progress == value.end() ||
            !progress->is_number_integer() || status == value.end() || !status->is_number_integer()) {
            // One bad record refuses the whole map; clearing the list keeps the caller from using
            // the records read before it.
            out.clear();
            error = "record \"" + key + "\" needs a text id and whole taskProgress and taskStatus";
            return false;
        }
        out.emplace_back(key, TaskBean{id->get<std::string>(), progress->get<int>(), status->get<int>()});
    }
    return true;
}

// The results of Load() are not needed: a list that could not be loaded is empty, and DayCheck()
// takes that as the sign to draw.
void TaskManager::loadTaskBean() {
    Load(kDailyKey, dailyTaskBeanList, dailyTaskDataList);
    Load(kWeeklyKey, weeklyTaskBeanList, weeklyTaskDataList);
    loaded_ = true;
}

bool TaskManager::loaded() { return loaded_; }

bool TaskManager::HaveDoneDailyTask() { return AnyDone(dailyTaskBeanList); }
bool TaskManager::HaveDoneWeeklyTask() { return AnyDone(weeklyTaskBeanList); }
bool TaskManager::HaveDoneTask() { return HaveDoneDailyTask() || HaveDoneWeeklyTask(); }

void TaskManager::UpdateTaskProgress() {
    GameBean::updateHUD.Invoke();
    upDateHUD.Invoke();
}

// The ids return to 0 so that Install() subscribes again; it would otherwise return early.
void TaskManager::ResetForTests() {
    dailyTaskDataList.clear();
    weeklyTaskDataList.clear();
    dailyTaskBeanList.clear();
    weeklyTaskBeanList.clear();
    upDateHUD.Clear();
    loaded_ = false;
    tablesLoaded_ = false;
    onProgress_ = onTaskProgress_ = onStart_ = 0;
}
