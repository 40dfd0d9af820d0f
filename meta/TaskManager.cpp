#include "meta/TaskManager.h"

#include <nlohmann/json.hpp>

#include "data/GameBean.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

static const engine::JoinReset joinReset("TaskManager", &TaskManager::ResetForTests);

TaskManager::BeanList TaskManager::dailyTaskBeanList;
TaskManager::BeanList TaskManager::weeklyTaskBeanList;
engine::Event<> TaskManager::upDateHUD;

namespace {

bool loaded_ = false;

bool AnyDone(const TaskManager::BeanList& list) {
    for (const auto& [key, bean] : list)
        if (bean.taskStatus == 1) return true;
    return false;
}

void Load(const char* prefKey, TaskManager::BeanList& list) {
    list.clear();
    const std::string text = engine::PlayerPrefs::GetString(prefKey, "");
    if (text.empty()) return;
    std::string error;
    if (!TaskManager::ParseBeans(text, list, error))
        engine::Log::Error(std::string("TaskManager: saved ") + prefKey + " is unreadable (" + error +
                           "); no tasks shown from it");
}

}  // namespace

bool TaskManager::ParseBeans(const std::string& text, BeanList& out, std::string& error) {
    out.clear();
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        const auto id = value.find("id");
        const auto progress = value.find("taskProgress");
        const auto status = value.find("taskStatus");
        if (!value.is_object() || id == value.end() || !id->is_string() || progress == value.end() ||
            !progress->is_number_integer() || status == value.end() || !status->is_number_integer()) {
            out.clear();
            error = "record \"" + key + "\" needs a text id and whole taskProgress and taskStatus";
            return false;
        }
        out.emplace_back(key, TaskBean{id->get<std::string>(), progress->get<int>(), status->get<int>()});
    }
    return true;
}

void TaskManager::loadTaskBean() {
    Load("dailyTaskBean", dailyTaskBeanList);
    Load("weeklyTaskBean", weeklyTaskBeanList);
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

void TaskManager::ResetForTests() {
    dailyTaskBeanList.clear();
    weeklyTaskBeanList.clear();
    upDateHUD.Clear();
    loaded_ = false;
}
