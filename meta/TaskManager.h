#pragma once
// The daily and weekly tasks' class-wide records and the callback list raised after every change. Nothing draws,
// advances or pays the tasks (docs/status.md): the records are the ones saved under "dailyTaskBean" and
// "weeklyTaskBean", read by loadTaskBean(), and nothing changes them.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "meta/TaskBean.h"

class TaskManager {
public:
    // Row key -> record, in display order.
    using BeanList = std::vector<std::pair<std::string, TaskBean>>;
    static BeanList dailyTaskBeanList;
    static BeanList weeklyTaskBeanList;
    static engine::Event<> upDateHUD;

    // Reads both saved record maps; a malformed one is logged and read as empty.
    static void loadTaskBean();
    static bool loaded();

    // A record with status 1 (done, not yet claimed).
    static bool HaveDoneDailyTask();
    static bool HaveDoneWeeklyTask();
    static bool HaveDoneTask();
    // Raises the save state's HUD list and upDateHUD.
    static void UpdateTaskProgress();

    // The records of one saved map; false with the reason when the text is not a map of records.
    static bool ParseBeans(const std::string& text, BeanList& out, std::string& error);

    static void ResetForTests();
};
