/*
 * Tests the list of one chapter's levels: forty items on five pages, with locks, stars and marks
 * taken from the save and the level table. Open writes the save and the chapter before it loads
 * the scene, because the list is built from them while opening. In the control, curChapter is the
 * page shown, whereas GameBean::currentChapterID is the chapter. An item is reached by its slot
 * from 0 to 39, and its level index is chapter * 40 + slot. Page moves take moveSpeed seconds, so
 * positions are checked after that time has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LevelData.h"
#include "data/LoadScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "meta/LevelSelectControl.h"
#include "meta/LevelSelectItemControl.h"
#include "meta/MenuScene.h"
#include "support/game/FrameworkFixture.h"
#include "support/game/SevenChapterTable.h"

namespace {

class LevelSelectTest : public framework_test::FrameworkFixture {
protected:
    // Also called by hand, followed by SetUp, in the tests that open the list several times, so
    // that each opening starts from a new framework.
    void TearDown() override {
        LevelSelectControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // A save of 80 levels whose first `stars.size()` levels have those stars, chapter `chapter` open in the list.
    LevelSelectControl& Open(const std::vector<int>& stars, int chapter = 0, const std::function<void()>& tables = {}) {
        Boot([](FrameworkInit& f) { f.isUseSdk = false; });
        Frames(1);
        // The save below takes its length from the level table, so another table has to be
        // installed first or the two would not match in size.
        if (tables) tables();
        GameBean::levelBeanList.assign(GameData::instance().levelData.size(), {});
        // Levels beyond the given stars keep the default of a new entry. The vector must not be
        // longer than the table, since the index is not checked.
        for (std::size_t i = 0; i < stars.size(); ++i) GameBean::levelBeanList[i].levelStar = stars[i];
        GameBean::currentChapterID = chapter;
        engine::SceneManager::Register("LevelSelect", BuildLevelSelectScene);
        // An empty scene is enough here: the tests only ask whether it was loaded, and the real
        // screen need not be built.
        engine::SceneManager::Register("LevelInfor", [](engine::SceneBuildContext&) {});
        LoadScene::loadSceneAdd(SceneName::LevelSelect);
        Frames(2);
        EXPECT_TRUE(LevelSelectControl::instance);
        return *LevelSelectControl::instance;
    }
    static LevelSelectItemControl& Item(int slot) { return *LevelSelectControl::instance->items.at(slot); }
    // The item's template and marks are those of its row: hard (not boss) items on their own template, the boss mark
    // on boss and hard levels, the scarab and clock marks by play mode.
    static void ExpectMarksOfItsRow(LevelSelectItemControl& item) {
        const LevelData* row = GameData::instance().getLevelData(item.levelID, 0);
        ASSERT_NE(row, nullptr);
        // The boss mode wins over the hard mark: a row with both keeps the ordinary template but
        // still shows the boss mark.
        const bool hard = row->isHard == 1 && row->gameMode != 3;
        EXPECT_EQ(item.ui.root()->name, hard ? "levelItemHard" : "levelItem");
        EXPECT_EQ(Shown(item.obj_boss), row->gameMode == 3 || row->isHard == 1);
        EXPECT_EQ(Shown(item.obj_scarab), row->gamePlayMode == 1);
        EXPECT_EQ(Shown(item.obj_clock), row->gamePlayMode == 2);
    }
    // An empty handle counts as hidden. Only the object's own switch is read, so an item on a page
    // parked out of view can still count as shown.
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeSelf(); }
    static float X(int page) { return LevelSelectControl::instance->view_list[page]->anchoredPosition.x; }
    // Spreads the distance evenly over several drag events, so the list has to add them up: -101
    // in five events arrives as -20.2 each time, far below the threshold on its own.
    static void Drag(LevelSelectControl& list, float dx, int events) {
        engine::PointerEventData e;
        list.OnBeginDrag(e);
        e.delta = {dx / static_cast<float>(events), 0};
        for (int i = 0; i < events; ++i) list.OnDrag(e);
        list.OnEndDrag(e);
    }
};

TEST_F(LevelSelectTest, FortyLevelsOnFivePagesWithLocksStarsAndTheirMarks) {
    // Progress 13: levels 1-13 cleared with 1-3 stars, level 14 (index 13) is next to play, the rest are locked.
    std::vector<int> stars;
    // The stars repeat 1, 2, 3, so the thirteenth level (index 12) has 12 % 3 + 1 = 1.
    for (int i = 0; i < 13; ++i) stars.push_back(i % 3 + 1);
    LevelSelectControl& list = Open(stars);
    ASSERT_EQ(list.items.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        LevelSelectItemControl& item = Item(i);
        SCOPED_TRACE("level index " + std::to_string(i));
        EXPECT_EQ(item.levelID, i);
        // Eight items to a page: index 13, the next to play, sits on page 13 / 8 = 1.
        EXPECT_EQ(item.gameObject()->transform()->parent(), list.view_list[i / 8]->gameObject()->transform());
        EXPECT_EQ(item.t_nums[0]->text, std::to_string(i + 1));
        // The next level to play has no stars yet but is open, so the locks begin at index 14.
        EXPECT_EQ(item.isLock, i > 13);
        EXPECT_EQ(Shown(item.obj_lock), i > 13);
        EXPECT_EQ(Shown(item.obj_unlock), i <= 13);
        EXPECT_EQ(Shown(item.obj_current), i == 13);
        const int want = i < 13 ? i % 3 + 1 : 0;
        for (int s = 0; s < 3; ++s) EXPECT_EQ(Shown(item.stars[s]), s < want);
        ExpectMarksOfItsRow(item);
    }
}

// Over a seven-chapter table every chapter's list has every kind of item to show.
TEST_F(LevelSelectTest, EveryChapterOfASevenChapterTableShowsItsFortyLevelsAndTheirMarks) {
    // Declared outside the loop because the callback refers to it. Each opening installs it again
    // after its boot.
    const game_test::SevenChapterTable table;
    auto sevenChapters = [&table] { table.Install(); };
    // Chapters 1 and 2 done, chapter 3 played to level 93 (index 92): its list opens on page 1.
    const int progress = 92;
    for (int chapter = 0; chapter < 7; ++chapter) {
        SCOPED_TRACE("chapter index " + std::to_string(chapter));
        // 92 starred levels, indexes 0 to 91, make index 92 the next to play, whichever chapter is
        // opened.
        LevelSelectControl& list = Open(std::vector<int>(progress, 2), chapter, sevenChapters);
        ASSERT_EQ(list.items.size(), 40u);
        EXPECT_EQ(list.t_areaName->key(), "key_areaName_" + std::to_string(chapter));
        // Finished chapters open on the last page, 4. In chapter index 2 the next level is slot 92
        // - 80 = 12, so page 12 / 8 = 1. Chapters not yet reached open on page 0.
        EXPECT_EQ(list.curChapter, chapter < 2 ? 4 : chapter == 2 ? 1 : 0);
        for (int slot = 0; slot < 40; ++slot) {
            LevelSelectItemControl& item = Item(slot);
            const int index = chapter * 40 + slot;
            EXPECT_EQ(item.levelID, index);
            EXPECT_EQ(item.gameObject()->transform()->parent(), list.view_list[slot / 8]->gameObject()->transform());
            EXPECT_EQ(item.t_nums[0]->text, std::to_string(index + 1));
            EXPECT_EQ(item.isLock, index > progress);
            ExpectMarksOfItsRow(item);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LevelSelectTest, AChapterTheTableDoesNotHaveShowsTheLastOneThatItHas) {
    // The shipped table: a request for chapter index 2 (or a damaged negative one) never opens an empty list.
    for (int asked : {2, 6, 9, -3}) {
        SCOPED_TRACE("chapter index " + std::to_string(asked));
        const int levels = static_cast<int>(GameData::instance().levelData.size());
        // With 80 levels the last chapter index is 79 / 40 = 1, so 2, 6 and 9 all become 1, while
        // -3 becomes 0. Taking one off first keeps an exactly full table from yielding a chapter
        // too many.
        const int want = std::clamp(asked, 0, (levels - 1) / 40);
        LevelSelectControl& list = Open({}, asked);
        // The corrected chapter is written back, so the save data and the list agree on what is
        // shown.
        EXPECT_EQ(GameBean::currentChapterID, want);
        ASSERT_FALSE(list.items.empty());
        EXPECT_EQ(list.items.front()->levelID, want * 40);
        TearDown();
        SetUp();
    }
}

TEST_F(LevelSelectTest, OpensOnThePageOfTheNextLevelOrTheLastPage) {
    // The page is the next level's slot divided by eight: progress 13 gives 1, 39 gives 4, and 60
    // in chapter index 1 gives slot 20 and so page 2. Chapter index 1 at progress 13 does not hold
    // the next level and opens on page 0.
    struct Case {
        int progress;
        bool lastStarred;
        int chapter;
        int page;
    } cases[] = {{0, false, 0, 0},  {13, false, 0, 1}, {39, false, 0, 4}, {20, true, 0, 4},
                 {45, false, 1, 0}, {60, false, 1, 2}, {13, false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + " chapter " + std::to_string(c.chapter));
        GameBean::levelBeanList.assign(80, {});
        for (int i = 0; i < c.progress; ++i) GameBean::levelBeanList[i].levelStar = 1;
        // Stars on the chapter's last level send the list to the last page even with gaps before
        // it: here indexes 20 to 38 have none.
        if (c.lastStarred) GameBean::levelBeanList[39].levelStar = 2;
        EXPECT_EQ(LevelSelectControl::OpeningPage(c.chapter), c.page);
    }
    // The list itself: shown page at 0, the others parked, the indicator on it, the arrows at the ends.
    LevelSelectControl& list = Open(std::vector<int>(13, 1));
    EXPECT_EQ(list.curChapter, 1);
    // Pages before the shown one wait at the left point and those after it at the right point, so
    // the next page comes in from the proper side.
    EXPECT_FLOAT_EQ(X(0), list.point_left->anchoredPosition.x);
    EXPECT_FLOAT_EQ(X(1), 0);
    for (int p = 2; p < 5; ++p) EXPECT_FLOAT_EQ(X(p), list.point_right->anchoredPosition.x);
    EXPECT_EQ(list.pointLight->anchoredPosition.x, list.pointList[1]->anchoredPosition.x);
}

TEST_F(LevelSelectTest, ArrowsMoveOnePageAndStopAtTheEnds) {
    LevelSelectControl& list = Open({});
    EXPECT_FALSE(Shown(engine::Handle<engine::GameObject>(list.b_left.get())));
    list.click_left();  // nothing left of page 0
    EXPECT_EQ(list.curChapter, 0);
    for (int want = 1; want <= 4; ++want) {
        list.click_right();
        list.click_right();  // ignored: the first move still runs
        EXPECT_EQ(list.curChapter, want);
        // The light is checked before any time has run: it jumps to the new page at once, while
        // the pages are still sliding.
        EXPECT_EQ(list.pointLight->anchoredPosition.x, list.pointList[want]->anchoredPosition.x);
        Seconds(list.moveSpeed + 0.1);
        EXPECT_FALSE(list.isMoveAction);
        EXPECT_FLOAT_EQ(X(want), 0);
        EXPECT_FLOAT_EQ(X(want - 1), list.point_left->anchoredPosition.x);
    }
    EXPECT_FALSE(list.b_right->activeSelf());
    EXPECT_TRUE(list.b_left->activeSelf());
    // At the last page the click must not begin a move either. A move left running would make the
    // list ignore the next real one.
    list.click_right();
    EXPECT_EQ(list.curChapter, 4);
    EXPECT_FALSE(list.isMoveAction);
}

TEST_F(LevelSelectTest, ADragBeyondTheThresholdTurnsThePageAndSpringsBackAtTheEnds) {
    // The threshold must be exceeded: -100 stays on the page and -101 turns it. A drag to the left
    // goes forward and one to the right goes back. At pages 0 and 4 a long drag outwards stays
    // where it is.
    struct Case {
        int startPage;
        float drag;
        int page;
    } cases[] = {{0, -100, 0}, {0, -101, 1}, {0, 150, 0}, {2, 101, 1}, {2, 90, 2}, {4, -300, 4}};
    LevelSelectControl& list = Open({});
    for (const Case& c : cases) {
        SCOPED_TRACE("from page " + std::to_string(c.startPage) + " drag " + std::to_string(c.drag));
        while (list.curChapter != c.startPage) {
            // The sign follows the finger and not the page number: 1 goes to the page before and
            // -1 to the one after. Each step is given time to finish before the next.
            list.move(c.startPage > list.curChapter ? 1 : -1);
            Seconds(list.moveSpeed + 0.1);
        }
        Drag(list, c.drag, 5);
        // The dragged distance is back to zero as soon as the drag ends, so the next drag does not
        // start with what this one left.
        EXPECT_EQ(list.moveOffx, 0);
        EXPECT_EQ(list.curChapter, c.page);
        Seconds(list.moveSpeed + 0.1);
        EXPECT_FALSE(list.isMoveAction);
        EXPECT_FLOAT_EQ(X(c.page), 0);
        // The first page has no neighbour before it, and the last page none after it, so each side
        // is checked only where a page exists.
        if (c.page > 0) {
            EXPECT_FLOAT_EQ(X(c.page - 1), list.point_left->anchoredPosition.x);
        }
        if (c.page < 4) {
            EXPECT_FLOAT_EQ(X(c.page + 1), list.point_right->anchoredPosition.x);
        }
    }
}

TEST_F(LevelSelectTest, OnlyAnUnlockedLevelOpensItsInformationScreen) {
    GameHUDControl::chapterIndex = 0;
    // 45 starred levels make index 45 the next to play. In chapter index 1 that is slot 5, which
    // is open, while slot 6 (index 46) is the first locked one.
    Open(std::vector<int>(45, 3), 1);
    // Chapter 2: level 41 is cleared, level 47 (index 46) is locked.
    Item(6).click_level();
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LevelInfor"), nullptr);
    EXPECT_NE(GameBean::currentLevelID, 46);
    // Goes through the button's own event and not the method, so this also checks that the item is
    // connected to its click.
    Item(5).gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
    EXPECT_NE(engine::SceneManager::GetSceneByName("LevelInfor"), nullptr);
    EXPECT_EQ(GameBean::currentLevelID, 45);
    // It was set to 0 before the list opened, so the 1 must have come from opening the level.
    EXPECT_EQ(GameHUDControl::chapterIndex, 1);
}

TEST_F(LevelSelectTest, CloseFadesTheBackPanelOnceThenUnloadsTheList) {
    LevelSelectControl& list = Open({});
    list.click_close();
    // The second click comes while the fade is running and must neither restart it nor unload the
    // list twice.
    list.click_close();
    Seconds(LevelSelectControl::kCloseFade + 0.2);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LevelSelect"), nullptr);
}

}  // namespace
