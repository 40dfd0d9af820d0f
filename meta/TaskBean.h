#pragma once
// The player's record of one drawn task: the row it was drawn from, its progress and its status.
#include <string>

class TaskBean {
public:
    std::string id;  // the row's key in its task table
    int taskProgress = 0;
    int taskStatus = 0;  // 0 open, 1 done and claimable, 2 claimed

    bool operator==(const TaskBean&) const = default;
};
