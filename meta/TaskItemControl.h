#pragma once
// One task entry of the task screen: the reward, the description with its goal, the progress bar and text, the
// plain and video claims and the claimed mark. A done task moves to the top of its list, a claimed one to the
// bottom.
#include <cstdint>
#include <functional>
#include <string>

#include "data/TaskData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"
#include "meta/TaskBean.h"

class TaskItemControl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/TaskItem.json";
    static constexpr const char* kPurchaseType = "2";  // goals in hundredths, shown in whole currency

    engine::UiTree ui;
    std::string key;  // the record's row key
    TaskData data;
    bool isDaily = true;
    int multiplier = 1;
    // Raised after the entry moved in its list, so the list lays itself out again.
    std::function<void()> onMoved;

    // A new entry under parent; nullptr (logged) when its tree does not load.
    static TaskItemControl* Create(engine::Transform* parent);
    // A goal or a progress as shown: type 2 in whole currency ("5", "0.99"), others as whole numbers.
    static std::string Amount(int taskType, int value);

    void SetUp(const std::string& recordKey, const TaskData& row, bool daily);
    void Start() override;
    void OnDestroy() override;
    void UpdateHUD();
    const TaskBean* bean() const;

    void click_get();
    void click_video();

private:
    void claim();
    std::uint64_t refresh_ = 0;
};
