// The task screen: entries in their order (claimable first, claimed last), the tab dots, and a claim that pays
// once and moves the entry down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameBean.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/TaskControl.h"
#include "meta/TaskItemControl.h"
#include "meta/TaskManager.h"
#include "support/game/GameTestFixture.h"

namespace {

class TaskScreenTest : public game_test::GameTestFixture {
protected:
    // The order matters: the tables come first, then the load that marks the records as read, then
    // the records themselves, and the screen last, since it builds its entries from them.
    void SetUp() override {
        GameTestFixture::SetUp();
        GameBean::playerGolds = 0;
        GameBean::playerProp.assign(7, 0);
        // Each row is id, type, goal, award type and award value. "c" is the video task, type 1,
        // and "d" is the purchase task, type 2, whose goal is counted in hundredths.
        TaskManager::dailyTaskDataList = {{"a", {"a", 0, 3, 6, 100}},
                                          {"b", {"b", 3, 50, 6, 100}},
                                          {"c", {"c", 1, 2, 6, 100}},
                                          {"d", {"d", 2, 500, 6, 100}}};
        TaskManager::weeklyTaskDataList = {{"w", {"w", 0, 10, 6, 800}}};
        TaskManager::loadTaskBean();  // nothing saved: marks the records read, so the screen keeps these
        // One record for each state the order depends on: "a" claimed, "b" and "c" open, "d" done
        // and waiting for its claim.
        TaskManager::dailyTaskBeanList = {
            {"a", {"a", 3, 2}}, {"b", {"b", 10, 0}}, {"c", {"c", 0, 0}}, {"d", {"d", 500, 1}}};
        TaskManager::weeklyTaskBeanList = {{"w", {"w", 1, 0}}};
        StartEngine();
        screen = eng->Instantiate(TaskControl::MakePrefab())->GetComponent<TaskControl>();
        // The condition is never true, so RunUntil uses up its limit of two frames; the tests
        // below step frames the same way.
        RunUntil([] { return false; }, 2);
    }
    // Reads the order of the children under the list, which is what the player sees, and passes
    // over children that are not task entries.
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        engine::Transform* list = screen->content_daily->transform();
        for (int i = 0; i < list->childCount(); ++i)
            if (auto* item = list->GetChild(i)->gameObject()->GetComponent<TaskItemControl>()) out.push_back(item->key);
        return out;
    }
    // Handles in items can be empty, so each is tested before its key is read. The result is null
    // when no entry has the key.
    TaskItemControl* Item(const std::string& key) const {
        for (const auto& h : screen->items)
            if (h && h->key == key) return h.get();
        return nullptr;
    }
    TaskControl* screen = nullptr;
};

TEST_F(TaskScreenTest, ClaimableLeadsClaimedTrailsAndAClaimPaysOnceAndMovesDown) {
    ASSERT_TRUE(screen && screen->ui.ok());
    EXPECT_EQ(Order(), (std::vector<std::string>{"d", "c", "b", "a"}))
        << "done first, the video task next, claimed last";
    EXPECT_TRUE(screen->ui.FindObject("toggle_daily/dot")->activeSelf());
    // The only weekly task stands at 1 of 10, so nothing there can be claimed.
    EXPECT_FALSE(screen->ui.FindObject("toggle_weekly/dot")->activeSelf());
    EXPECT_TRUE(screen->list_daily->activeSelf());
    EXPECT_FALSE(screen->list_weekly->activeSelf());

    TaskItemControl* d = Item("d");
    ASSERT_TRUE(d);
    // Looking for "5" alone would also accept "500", so the next check rules out the raw goal.
    EXPECT_NE(d->ui.Find<engine::Text>("t_infor")->text.find("5"), std::string::npos) << "a goal of 500 reads 5";
    EXPECT_EQ(d->ui.Find<engine::Text>("t_infor")->text.find("500"), std::string::npos);
    EXPECT_EQ(d->ui.Find<engine::Text>("t_progress")->text, "5/5");
    EXPECT_FALSE(Item("b")->ui.Find<engine::Button>("b_get")->interactable) << "an open task cannot be claimed";
    // Calling the handler directly goes past the button's interactable flag, so this proves that
    // the claim itself refuses an open task.
    Item("b")->click_get();
    EXPECT_EQ(GameBean::playerGolds, 0);

    d->click_get();
    EXPECT_EQ(GameBean::playerGolds, 100);
    // It goes behind "a", which was claimed before it.
    EXPECT_EQ(Order().back(), "d");
    EXPECT_TRUE(d->ui.FindObject("obj_claimed")->activeSelf());
    EXPECT_FALSE(d->ui.FindObject("b_get")->activeSelf());
    // "d" was the one claimable daily task, so its claim also puts out the tab's dot.
    EXPECT_FALSE(screen->ui.FindObject("toggle_daily/dot")->activeSelf());
    // The pointer taken before the claim still serves: the entry was moved in the list, not built
    // anew.
    d->click_get();
    EXPECT_EQ(GameBean::playerGolds, 100) << "paid once";

    // Progress while the screen is open moves the bar and the entry.
    TaskManager::updateTask("1", 2, false);
    // 0 + 2 reaches the goal of 2, so "c" becomes claimable and overtakes the open "b".
    EXPECT_EQ(Order().front(), "c");
    EXPECT_EQ(Item("c")->ui.Find<engine::Text>("t_progress")->text, "2/2");
    Item("c")->click_video();  // no SDK on the desktop: doubled at once
    // The 100 already held plus twice the award of 100.
    EXPECT_EQ(GameBean::playerGolds, 300);
}

// A table drawing more entries than the panel shows: the list scrolls, from the first entry to the last.
TEST_F(TaskScreenTest, ALongListScrollsToItsLastEntry) {
    // The screen from SetUp holds entries for the old records, so it is dropped and a new one is
    // made once the ten records are in place.
    engine::GameObject::Destroy(screen->gameObject());
    TaskManager::dailyTaskBeanList.clear();
    for (int i = 0; i < 10; ++i) {
        const std::string key = "t" + std::to_string(i);
        TaskManager::dailyTaskDataList[key] = {key, 0, 3, 6, 100};
        TaskManager::dailyTaskBeanList.emplace_back(key, TaskBean{key, 0, 0});
    }
    screen = eng->Instantiate(TaskControl::MakePrefab())->GetComponent<TaskControl>();
    RunUntil([] { return false; }, 30);  // past the panel's show
    ASSERT_EQ(Order().size(), 10u);
    auto* scroll = screen->ui.Find<engine::ScrollRect>("list_daily");
    ASSERT_TRUE(scroll);
    // The whole height of the entry must lie inside the view, give or take one unit for rounding;
    // an entry cut by the edge does not count. Only the vertical extent is compared.
    const auto inView = [&](const std::string& key) {
        const engine::Rect view = scroll->viewRect()->worldRect();
        const engine::Rect entry = Item(key)->GetComponent<engine::RectTransform>()->worldRect();
        return entry.y >= view.y - 1 && entry.y + entry.h <= view.y + view.h + 1;
    };
    const std::string first = Order().front(), last = Order().back();
    EXPECT_TRUE(inView(first));
    EXPECT_FALSE(inView(last)) << "ten entries fit the panel without scrolling";
    // Position 0 is the bottom end of the list; the frame after it lets the new position reach the
    // entries' rectangles.
    scroll->SetVerticalNormalizedPosition(0);
    RunUntil([] { return false; }, 1);
    EXPECT_TRUE(inView(last));
    EXPECT_FALSE(inView(first));
}

// Amount is static and needs no engine, so this runs without the fixture. Type 2 is divided by 100
// and loses its trailing zeros, so 150 reads 1.5 and not 1.50; other types keep their number.
TEST(TaskItemAmount, PurchaseGoalsShowInWholeCurrency) {
    EXPECT_EQ(TaskItemControl::Amount(2, 500), "5");
    EXPECT_EQ(TaskItemControl::Amount(2, 99), "0.99");
    EXPECT_EQ(TaskItemControl::Amount(2, 150), "1.5");
    EXPECT_EQ(TaskItemControl::Amount(3, 500), "500");
}

}  // namespace
