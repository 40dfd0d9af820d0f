#pragma once
// One row of a task table; `id` is unique within its table.
#include <string>

class TaskData {
public:
    std::string id;
    int taskType = 0;
    int needValue = 0;
    int awards_type = 0;
    int awards_value = 0;

    bool operator==(const TaskData&) const = default;
};
