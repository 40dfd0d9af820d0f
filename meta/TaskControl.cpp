/*
 * Fills the task screen's two lists from TaskManager's records and keeps their order, positions
 * and dots current. Start loads the tasks if needed, selects the daily tab and builds both lists
 * through createItems. From then on an entry that redraws itself calls its onMoved, which leads
 * back to layout to place that whole list again. The vector items decides which entries count:
 * layout gives no place to one that is not in it, so an entry must be added there before it is
 * laid out.
 */
#include "meta/TaskControl.h"

#include <algorithm>

#include "data/FrameworkInit.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "meta/TaskItemControl.h"
#include "meta/TaskManager.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/ui/PanelStage.h"
#include "platform/ui/ScreenPrefab.h"

static const engine::JoinReset joinReset("TaskControl", &TaskControl::ResetForTests);

engine::Handle<TaskControl> TaskControl::instance;

void TaskControl::ResetForTests() { instance = nullptr; }

engine::Prefab TaskControl::MakePrefab() {
    return [](engine::Transform* parent) {
        return ScreenPrefab::Make<TaskControl>("TaskControl", kFile, parent)->gameObject();
    };
}

void TaskControl::Bind(engine::UiTree tree) {
    ui = std::move(tree);
    p_mask = ui.RequireObject("p_mask");
    list_daily = ui.RequireObject("list_daily");
    list_weekly = ui.RequireObject("list_weekly");
    content_daily = ui.RequireObject("list_daily/Content");
    content_weekly = ui.RequireObject("list_weekly/Content");
    for (const char* w : {"list_daily", "list_weekly"}) ui.Require<engine::ScrollRect>(w);
    toggle_daily = ui.Require<engine::Toggle>("toggle_daily");
    toggle_weekly = ui.Require<engine::Toggle>("toggle_weekly");
    anim_task = ui.Require<engine::Animation>("p_task");
    // Checked but not stored: selectTab and updatePoint look up the labels and dots by path and
    // use them without a null test.
    for (const char* w : {"toggle_daily/indicator", "toggle_weekly/indicator"}) ui.Require<engine::Image>(w);
    for (const char* w : {"toggle_daily/label", "toggle_weekly/label"}) ui.Require<engine::Text>(w);
    for (const char* w : {"toggle_daily/dot", "toggle_weekly/dot"}) ui.RequireObject(w);
    ui.Require<engine::Button>("b_close")->onClick.Add([this] { click_close(); });
}

void TaskControl::Start() {
    instance = this;
    // With no bound tree there is no close button either, so the scene is unloaded instead of
    // staying over the lobby.
    if (!ui.ok()) {
        LoadScene::unLoadSceneAsync(SceneName::Task);
        return;
    }
    if (anim_task) anim_task->Play("UI Show");
    toggle_daily->onValueChanged.Add([this](bool on) {
        Sound(SoundName::ui_click);
        // A change to off is ignored; selecting on it would bring back the tab the player is
        // leaving.
        if (on) selectTab(true);
    });
    toggle_weekly->onValueChanged.Add([this](bool on) {
        Sound(SoundName::ui_click);
        if (on) selectTab(false);
    });
    // Must come before createItems, which reads the lists this fills.
    if (!TaskManager::loaded()) TaskManager::StartTasks(FrameworkInit::GetNowTime());
    selectTab(true);
    createItems(true);
    createItems(false);
    engine::Handle<TaskControl> self(this);
    FrameworkInit::AddCloseFunc(p_mask.get(), [self] {
        if (self) self->click_close();
    });
    point_ = TaskManager::upDateHUD.Add([self] {
        if (self) self->updatePoint();
    });
    updatePoint();
    HarloManager::GameUiShow(HarloManager::PAGE_TASK);
    // For a look at every task of both tables, a screenful at a time, in every state (in memory only; nothing is
    // saved): "rows0" shows rows 1-6 of each table, "rows6" rows 7-12, "rows12" the rest.
    for (int first : {0, 6, 12})
        PanelStage::Register("rows" + std::to_string(first), this, [this, first] { stageRows(first); });
}

void TaskControl::stageRows(int first) {
    for (bool daily : {true, false}) {
        TaskManager::BeanList& list = TaskManager::List(daily);
        list.clear();
        int n = 0;
        for (const auto& [key, row] : daily ? TaskManager::dailyTaskDataList : TaskManager::weeklyTaskDataList) {
            // Past the first test n counts from 1, so rows first + 1 to first + kDailyCount are
            // kept. With first 6, the first kept row has n 7 and status 7 % 3 = 1, claimable; the
            // next is claimed, and the one after is open at half its goal.
            if (n++ < first || n > first + TaskManager::kDailyCount) continue;
            const int status = n % 3;
            list.emplace_back(key, TaskBean{key, status == 0 ? row.needValue / 2 : row.needValue, status});
        }
    }
    for (auto& item : items)
        if (item) engine::GameObject::Destroy(item->gameObject());
    // Clearing the vector takes the old entries' places away at once, even while their objects are
    // still children of the list.
    items.clear();
    createItems(true);
    createItems(false);
    updatePoint();
}

void TaskControl::OnDestroy() {
    TaskManager::upDateHUD.Remove(point_);
    if (instance.get() == this) instance = nullptr;
}

// Makes the entries of one list first and orders them afterwards, since a move to the front or the
// end only holds once no more entries are added.
void TaskControl::createItems(bool daily) {
    engine::GameObject* list = daily ? content_daily.get() : content_weekly.get();
    std::vector<TaskItemControl*> made;
    for (const auto& [key, bean] : TaskManager::List(daily)) {
        const TaskData* row = TaskManager::RowOf(key, daily);
        // A record whose row is not in its table gets no entry, and neither does one whose layout
        // fails to load.
        if (!row) continue;
        TaskItemControl* item = TaskItemControl::Create(list->transform());
        if (!item) continue;
        // SetUp already redraws the entry, but onMoved is still empty at that point, so no layout
        // runs on a half-built list.
        item->SetUp(key, *row, daily);
        engine::Handle<TaskControl> self(this);
        engine::Handle<engine::GameObject> where(list);
        item->onMoved = [self, where] {
            if (self && where) self->layout(where.get());
        };
        items.emplace_back(item);
        made.push_back(item);
    }
    // A video task leads; a claimed one goes last.
    for (TaskItemControl* item : made) {
        // Each call moves its entry to the very front, so of several video tasks the last one made
        // leads. The claimed test comes second, so a claimed video task still ends at the bottom.
        if (std::to_string(item->data.taskType) == "1") item->transform()->SetAsFirstSibling();
        if (const TaskBean* b = item->bean(); b && b->taskStatus == 2) item->transform()->SetAsLastSibling();
    }
    // This refresh moves claimable entries to the front, ahead of the video tasks placed above. It
    // walks made and not the children, whose order changes meanwhile.
    for (TaskItemControl* item : made) item->UpdateHUD();
    // The entries lay the list out through onMoved, but an empty list has none to do so and still
    // needs its height set.
    layout(list);
    if (auto* scroll = ui.Find<engine::ScrollRect>(daily ? "list_daily" : "list_weekly")) {
        // Scrolling still under way would carry the list off the top again.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1);  // the top of the list
    }
}

void TaskControl::layout(engine::GameObject* content) {
    // In sibling order; entries being destroyed (a restaged list) keep no place.
    engine::Transform* t = content->transform();
    // Counts only the entries that get a position, so a skipped child leaves no gap. The third
    // entry has place 2 and lies at y = -148.
    int place = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* go = t->GetChild(i)->gameObject();
        auto* item = go->GetComponent<TaskItemControl>();
        const bool live =
            item && std::any_of(items.begin(), items.end(), [item](const auto& h) { return h.get() == item; });
        auto* rect = go->GetComponent<engine::RectTransform>();
        if (live && rect) rect->anchoredPosition = {0, -kEntryStep * static_cast<float>(place++)};
    }
    // At least the view's height, so a short list rests at the top.
    auto* box = content->GetComponent<engine::RectTransform>();
    auto* view = t->parent() ? t->parent()->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Ten entries need a height of 740; a taller view wins over that.
    if (box && view) box->sizeDelta.y = std::max(view->rect().h, kEntryStep * static_cast<float>(place));
}

// Sets both toggles, so exactly one is on whether the call came from Start or from a toggle.
void TaskControl::selectTab(bool daily) {
    toggle_daily->SetIsOn(daily, false);
    toggle_weekly->SetIsOn(!daily, false);
    ui.Find<engine::Text>("toggle_daily/label")->color = daily ? c_activate : c_disactivate;
    ui.Find<engine::Text>("toggle_weekly/label")->color = daily ? c_disactivate : c_activate;
    list_daily->SetActive(daily);
    list_weekly->SetActive(!daily);
}

void TaskControl::updatePoint() {
    if (!ui.ok()) return;
    ui.FindObject("toggle_daily/dot")->SetActive(TaskManager::HaveDoneDailyTask());
    ui.FindObject("toggle_weekly/dot")->SetActive(TaskManager::HaveDoneWeeklyTask());
}

void TaskControl::click_close() {
    // The close button and the mask both lead here, and a second call would start another
    // CloseView on the same scene.
    if (closing_) return;
    closing_ = true;
    Sound(SoundName::ui_clickClose);
    if (anim_task) anim_task->Play("UI Close");
    StartCoroutine(MyTools::CloseView(anim_task.get(), p_mask.get(), true, SceneName::Task));
}
