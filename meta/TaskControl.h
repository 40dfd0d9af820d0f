#pragma once
// The task screen ("Task"), added over the lobby: the daily and weekly tabs with their dots, and one entry per task
// record (TaskItemControl), laid out from the top in their order in a list that scrolls once it holds more than its
// view shows.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Toggle;
}  // namespace engine

class TaskItemControl;

class TaskControl : public engine::Component {
public:
    static constexpr const char* kFile = "ui/Task.json";
    static constexpr float kEntryStep = 74;  // an entry's height and the gap below it
    static constexpr engine::Color c_activate = engine::Color::rgba8(255, 255, 255);
    static constexpr engine::Color c_disactivate = engine::Color::rgba8(210, 232, 255);
    static engine::Handle<TaskControl> instance;
    static void ResetForTests();
    static engine::Prefab MakePrefab();

    engine::UiTree ui;
    engine::Handle<engine::GameObject> p_mask, list_daily, list_weekly;
    // The scrolled content of each list, which holds the entries.
    engine::Handle<engine::GameObject> content_daily, content_weekly;
    engine::Handle<engine::Toggle> toggle_daily, toggle_weekly;
    engine::Handle<engine::Animation> anim_task;
    std::vector<engine::Handle<TaskItemControl>> items;

    void Bind(engine::UiTree tree);
    void Start() override;
    void OnDestroy() override;

    void selectTab(bool daily);
    void updatePoint();
    void click_close();

private:
    void createItems(bool daily);
    void stageRows(int first);
    // Places the entries of one list's content in sibling order and sizes the content to them.
    void layout(engine::GameObject* content);
    std::uint64_t point_ = 0;
    bool closing_ = false;
};
