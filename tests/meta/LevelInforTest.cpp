/*
 * Plays through the level information screen: choosing props, the free random prop, tutorial and
 * win-streak props, spending energy on play, and the ways out. Each test goes through Open, which
 * boots the framework, fills the save and then loads the screen, so whatever the screen reads
 * while opening belongs in the arrange callback. The chosen props live in static fields of
 * GameHUDControl, which outlast the screen. Notices and scene loads are recognised by exact lines
 * in the log that the fixture collects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GuideManange.h"
#include "data/LoadScene.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "meta/HuoDongManager.h"
#include "meta/LevelInforControl.h"
#include "meta/LevelInforScene.h"
#include "meta/SelectPropControl.h"
#include "platform/text/LanguageMananger.h"
#include "support/game/FrameworkFixture.h"

using engine::PlayerPrefs;

namespace {

using framework_test::kHour;
using framework_test::kMinute;
constexpr int kLanguageEnglish = 1;
constexpr std::int64_t kSecond = engine::DateTime::kTicksPerSecond;
// The prop id behind each slot, by slot number. The two differ at the end: slot 3 holds prop 6.
constexpr std::array<int, 4> kSlotProps{0, 1, 2, 6};

class LevelInforTest : public framework_test::FrameworkFixture {
protected:
    // Clears the static state of the three controls before the fixture takes down the framework.
    // One test also calls this by hand between its cases.
    void TearDown() override {
        LevelInforControl::ResetForTests();
        GuideManange::ResetForTests();
        HuoDongManager::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // The framework on the desktop (adverts granted at once), then whatever the test sets in the save, then the
    // screen added on top as the lobby opens it. Its item-video panel stays shut unless the test asks for it.
    LevelInforControl* Open(const std::function<void()>& arrange = {}, bool adsSeen = true) {
        Boot([](FrameworkInit& f) { f.isUseSdk = false; });
        Frames(1);
        GameBean::gameLanguage = kLanguageEnglish;
        // The defaults: progress 10, no props in stock, five energy and the first level. A test
        // that needs something else overrides it in arrange.
        SetProgress(10);
        std::fill(GameBean::playerProp.begin(), GameBean::playerProp.end(), 0);
        GameBean::playerEnergy = 5;
        GameBean::currentLevelID = 0;
        // Runs after the defaults so that it can replace them, and before the load so that the
        // screen opens on the result.
        if (arrange) arrange();
        // The key is built after arrange, which may have chosen another level. Without this mark
        // the item-video panel could open over the widgets that a test looks at.
        if (adsSeen) PlayerPrefs::SetInt("ShowAds" + std::to_string(GameBean::currentLevelID), 1);
        engine::SceneManager::Register("LevelInfor", BuildLevelInforScene);
        LoadScene::loadSceneAdd(SceneName::LevelInfor);
        Frames(2);
        return LevelInforControl::instance.get();
    }
    // Takes the slot number from 0 to 3, not the prop id. Prop 6 is Slot(3).
    static SelectPropControl& Slot(int front) { return *LevelInforControl::instance->propList[front]; }
    static std::array<bool, 4> Selected() { return GameHUDControl::prop_select; }
    // Compares whole log lines and searches everything collected so far, so a test that repeats a
    // notice has to clear infos in between.
    bool Tipped(const std::string& text) const {
        return std::find(infos.begin(), infos.end(), "TipsControl: tip " + text) != infos.end();
    }
    bool Logged(const std::string& line) const { return std::find(infos.begin(), infos.end(), line) != infos.end(); }
    // Counts a widget as shown only if its parents are active too. A name that is not found reads
    // as not shown, so a misspelt name would satisfy an EXPECT_FALSE.
    static bool Shown(const char* widget) {
        engine::GameObject* go = LevelInforControl::instance->ui.FindObject(widget);
        return go && go->activeInHierarchy();
    }
};

TEST_F(LevelInforTest, APropBelowItsUnlockLevelIsGreyAndCannotBeSelected) {
    // Unlock levels: prop 0 at 1, prop 1 at 3, prop 2 at 4, prop 6 at 5.
    Open([] {
        SetProgress(3);
        std::fill(GameBean::playerProp.begin(), GameBean::playerProp.end(), 5);
    });
    // Progress 3 reaches the unlock level of prop 1, which is 3, but not 4 for prop 2 or 5 for
    // prop 6. That locks slots 2 and 3.
    const std::array<bool, 4> locked{false, false, true, true};
    for (int front = 0; front < 4; ++front) {
        SCOPED_TRACE(front);
        SelectPropControl& slot = Slot(front);
        EXPECT_EQ(slot.isLock, locked[front]);
        auto* icon = slot.gameObject()->transform()->Find("icon")->gameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(icon->grey, locked[front]);
        // The add button stays hidden on locked slots and, because the stock is 5, on the open
        // ones as well.
        EXPECT_EQ(slot.obj_add->activeSelf(), false);
        EXPECT_EQ(slot.t_num->gameObject()->activeSelf(), !locked[front]);
        // On a locked slot this click selects nothing and raises the notice that is checked after
        // the loop.
        slot.click_select();
        EXPECT_EQ(Selected()[front], !locked[front]);
    }
    // The notice names the prop and the level the player sees.
    EXPECT_TRUE(Tipped("Fewer colours unlocks at level 5"));
    // The number told is the unlock level plus one: 4 reads as level 5, and 5 as level 6.
    EXPECT_TRUE(Tipped("Aiming line unlocks at level 6"));
}

TEST_F(LevelInforTest, PlayWithoutEnergyOpensTheEnergyPanelAndStartsNothing) {
    Open([this] {
        GameBean::playerEnergy = 0;
        GameBean::playerAddEnergyTime = In(kHour);  // no point due while the test runs
    });
    LevelInforControl::instance->click_playGame();
    // Two seconds is longer than the one-second effect that comes before a real start, so a load
    // that was wrongly begun would have been logged by now.
    Seconds(2);
    ASSERT_TRUE(MarketControl::instance);
    EXPECT_TRUE(MarketControl::instance->isOpen("p_energy"));
    EXPECT_EQ(GameBean::playerEnergy, 0);
    // The click flag and the event mask both stay down, so the refused start does not leave the
    // screen blocked.
    EXPECT_FALSE(LevelInforControl::instance->isClickPlay);
    EXPECT_FALSE(Logged("Load Scene Name: Game"));
    EXPECT_FALSE(Shown("obj_eventMask"));
}

TEST_F(LevelInforTest, PlaySpendsOneEnergyOnceAndLoadsTheLevelWithTheChosenProps) {
    Open([] {
        GameBean::playerProp[0] = 1;
        GameBean::playerProp[6] = 2;
        // A waiting tutorial would choose prop 6 by itself and keep it chosen. With the mark
        // cleared, the click on slot 3 is what selects it.
        PlayerPrefs::SetInt("guidePropId6", 0);
    });
    Slot(0).click_select();
    Slot(3).click_select();
    Slot(1).click_select();  // none in stock: a prop for a video, granted at once on the desktop
    Slot(1).click_select();  // bought props can be taken off again
    // Taking the prop off again leaves the one from the video in stock.
    EXPECT_EQ(GameBean::playerProp[1], 1);
    LevelInforControl* screen = LevelInforControl::instance.get();
    screen->click_playGame();
    // The second click falls within the effect of the first and must not pay again: 5 energy
    // becomes 4, not 3.
    screen->click_playGame();
    EXPECT_EQ(GameBean::playerEnergy, 4);
    EXPECT_TRUE(Shown("obj_eventMask"));
    EXPECT_FALSE(Logged("Load Scene Name: Game"));  // a second of the energy effect first
    PressBack();                                    // the spent energy is not lost to the back key
    Seconds(1.1);
    EXPECT_TRUE(Logged("Load Scene Name: Game"));
    EXPECT_EQ(GameBean::selectGameMode, 0);
    // Slots 0 and 3 were clicked once and stay on. Slot 1 was clicked twice and is off.
    EXPECT_EQ(Selected(), (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(GameBean::playerEnergy, 4);
}

// The chapter (its music and field background) is the played level's, also when the win panel's next level is the
// first of the next chapter and the chapter chosen in the lobby is an earlier one.
TEST_F(LevelInforTest, PlayTakesTheChapterOfTheLevelPlayed) {
    // A chapter has 40 levels, so index 39 gives 39 / 40 = 0, while 40 and 79 both give 1. The
    // chapter set beforehand differs from the expected one in each case, so the right value must
    // come from play.
    struct Case {
        int level, chapterBefore, chapter;
    } cases[] = {{39, 1, 0}, {40, 0, 1}, {79, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        Open([&c] {
            GameBean::currentLevelID = c.level;
            GameHUDControl::chapterIndex = c.chapterBefore;
        });
        LevelInforControl::instance->click_playGame();
        Seconds(1.1);
        ASSERT_TRUE(Logged("Load Scene Name: Game"));
        EXPECT_EQ(GameHUDControl::chapterIndex, c.chapter);
        // Gives the next case a freshly booted framework. The last SetUp is paired with the
        // TearDown that the test runner calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(LevelInforTest, TheRandomPropFollowsItsWeightsAndIsFreeForThisLevelOnly) {
    LevelInforControl* screen = Open();
    struct Draw {
        int r, front;
    };
    // The draws run from 0 to 99 with weights 30, 30, 10 and 30, so the slots begin at 0, 30, 60
    // and 70. The values on both sides of each border are tried: 29 still gives slot 0 and 30
    // gives slot 1.
    for (Draw d : {Draw{0, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}, {65, 2}, {69, 2}, {70, 3}, {95, 3}, {99, 3}})
        EXPECT_EQ(screen->drawFront(d.r), d.front) << "r = " << d.r;

    // A copy of the stock, to show below that the free prop is not added to the player's props.
    const std::vector<int> stock = GameBean::playerProp;
    screen->click_getRandomProp();
    // This is a slot number, and adsFreePropID holds the same one. The name needs the prop id, so
    // slot 3 looks up "iap_prop_6".
    const int front = screen->getPropIndex;
    EXPECT_EQ(GameHUDControl::adsFreePropID, front);
    EXPECT_TRUE(Selected()[front]);
    EXPECT_EQ(GameBean::playerProp, stock);
    EXPECT_TRUE(Shown("p_getProp"));
    // The offer disappears once it has been used on this screen.
    EXPECT_FALSE(Shown("b_randomPropBack"));
    const std::string name = LanguageMananger::getText("iap_prop_" + std::to_string(kSlotProps[front]));
    EXPECT_EQ(screen->t_getPropName->text, "Free for this level: " + name);
    // The won prop stays chosen.
    Slot(front).click_select();
    EXPECT_TRUE(Selected()[front]);
    EXPECT_TRUE(Tipped("A free prop can't be taken off"));
}

TEST_F(LevelInforTest, TheWinStreakRefusesPropZeroFromLevelTwoAndPropTwoFromLevelOne) {
    struct Row {
        int streak, front;
        bool refused;
    };
    Open([] {
        GameBean::jiangliActivity = true;
        std::fill(GameBean::playerProp.begin(), GameBean::playerProp.end(), 3);
    });
    // Prop 2 is refused from streak 1 and prop 0 from streak 2, so streak 1 still allows slot 0.
    // Slots 1 and 3 stay free to choose even at streak 3.
    for (Row row :
         {Row{1, 0, false}, {2, 0, true}, {3, 0, true}, {0, 2, false}, {1, 2, true}, {3, 1, false}, {3, 3, false}}) {
        SCOPED_TRACE("streak " + std::to_string(row.streak) + ", slot " + std::to_string(row.front));
        // A slot left selected by an earlier row would be switched off by the click instead of on.
        GameHUDControl::prop_select = {};
        GameBean::jiangliLv = row.streak;
        // Drops the notices of earlier rows, since Tipped would otherwise still find an old
        // refusal in a row that expects none.
        infos.clear();
        Slot(row.front).click_select();
        EXPECT_EQ(Selected()[row.front], !row.refused);
        EXPECT_EQ(Tipped("Your win streak already gives you this prop"), row.refused);
    }
}

TEST_F(LevelInforTest, AWaitingTutorialPropIsTakenAlongForFree) {
    struct Row {
        std::vector<int> waiting;  // "guidePropId" + id = 1
        int guidePropIndex;
        std::array<bool, 4> selected;
    };
    const std::vector<Row> rows = {
        {{}, -1, {}},
        {{0}, 0, {}},  // prop 0 is marked only
        {{1}, 1, {false, true, false, false}},
        {{6}, 6, {false, false, false, true}},
        {{6, 2}, 2, {false, false, true, false}},  // the first of 0, 1, 2, 6
    };
    // The screen is opened once, and each row runs initLevelInfor on it again. That call must also
    // drop the previous selection: the row for prop 6 follows the one for prop 1, yet expects slot
    // 3 alone.
    LevelInforControl* screen = Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.waiting));
        // The marks are stored preferences and outlast a row, so all four are cleared before the
        // row sets its own.
        for (int id : {0, 1, 2, 6}) PlayerPrefs::SetInt("guidePropId" + std::to_string(id), 0);
        for (int id : row.waiting) PlayerPrefs::SetInt("guidePropId" + std::to_string(id), 1);
        // -1 means that no tutorial prop was found. The first row expects it to stay that way.
        GameHUDControl::guidePropIndex = -1;
        screen->initLevelInfor();
        EXPECT_EQ(GameHUDControl::guidePropIndex, row.guidePropIndex);
        EXPECT_EQ(Selected(), row.selected);
        EXPECT_EQ(GameBean::playerProp, std::vector<int>(7, 0));  // no stock needed, none given
        // This leaves out both -1 and prop 0, which is marked without being selected, so neither
        // has a selection to keep.
        if (row.guidePropIndex > 0) {
            Slot(SelectPropControl::FrontOf(row.guidePropIndex)).click_select();
            EXPECT_TRUE(Selected()[SelectPropControl::FrontOf(row.guidePropIndex)]) << "a tutorial prop stays";
        }
    }
}

TEST_F(LevelInforTest, TheTitleShowsTheLevelNumberAndTheStarsItsSaveHolds) {
    struct Row {
        int levelID, stars, shownID;
    };
    // The highest level index in the table. A larger level id is brought down to it, and a
    // negative one is raised to 0.
    const int last = static_cast<int>(GameData::instance().levelData.size()) - 1;
    LevelInforControl* screen = Open();
    for (Row row : {Row{0, 0, 0}, {8, 2, 8}, {3, 3, 3}, {100000, 0, last}, {-4, 1, 0}}) {
        SCOPED_TRACE(row.levelID);
        GameBean::levelBeanList.assign(static_cast<std::size_t>(last) + 1, {});
        // The stars go to the level that will really be shown: for id -4 they are stored at index
        // 0, where the screen has to find the one star.
        GameBean::levelBeanList[static_cast<std::size_t>(std::clamp(row.levelID, 0, last))].levelStar = row.stars;
        GameBean::currentLevelID = row.levelID;
        screen->initLevelInfor();
        // The corrected id is written back to the save data, so later readers get a valid index
        // too: 100000 becomes the last index.
        EXPECT_EQ(GameBean::currentLevelID, row.shownID);
        EXPECT_EQ(screen->t_title->text, "Level " + std::to_string(row.shownID + 1));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(screen->starsList[i]->activeSelf(), i < row.stars) << "star " << i;
    }
    // A language change while it shows builds the title again.
    GameBean::gameLanguage = 0;
    // The last row left level index 0 on the screen, so the title in the new language carries the
    // number 1.
    GameBean::FuncUpdateTEXT();
    EXPECT_EQ(screen->t_title->text, "第1关");
}

TEST_F(LevelInforTest, TheRandomPropWaitsOutItsCoolDownWithAClock) {
    struct Row {
        std::int64_t ticks;
        const char* text;
    };
    // Minutes run on past an hour, so 61 minutes and 9 seconds read 61:09. A time already past
    // reads 00:00.
    for (Row row : {Row{-5 * kSecond, "00:00"},
                    {0, "00:00"},
                    {59 * kSecond, "00:59"},
                    {65 * kSecond, "01:05"},
                    {61 * kMinute + 9 * kSecond, "61:09"}})
        EXPECT_EQ(LevelInforControl::TimeText(row.ticks), row.text);

    // The cool-down must be in place before the screen opens, because the clock and the blocked
    // button are checked at once: 125 seconds read 02:05.
    LevelInforControl* screen = Open([this] { GameBean::adsLevelInforRandomItemCdTime = In(125 * kSecond); });
    auto* button = screen->b_randomPropBack->GetComponent<engine::Button>();
    EXPECT_TRUE(Shown("t_randomTime"));
    EXPECT_EQ(screen->t_randomPropTime->text, "02:05");
    EXPECT_FALSE(button->interactable);
    // 125 - 124 leaves one second. The running time after it lets the screen refresh its text.
    Advance(124 * kSecond);
    Seconds(1);
    EXPECT_EQ(screen->t_randomPropTime->text, "00:01");
    // Now 126 of the 125 seconds have gone, so the clock disappears and the button can be pressed
    // again.
    Advance(2 * kSecond);
    Seconds(1);
    EXPECT_FALSE(Shown("t_randomTime"));
    EXPECT_TRUE(button->interactable);
}

TEST_F(LevelInforTest, TheVideoOfferOpensByItselfOncePerLevelAndNeverInTheTutorial) {
    struct Row {
        const char* name;
        bool seen, tutorial, enabled, opens;
    };
    Open();
    // The counter is raised before use, so the four rows take level indexes 5 to 8 and none meets
    // the mark left by another.
    int levelID = 4;  // a level of its own per row: the offer is remembered per level
    for (Row row : {Row{"first visit", false, false, true, true},
                    {"seen on this level", true, false, true, false},
                    {"tutorial", false, true, true, false},
                    {"switched off remotely", false, false, false, false}}) {
        SCOPED_TRACE(row.name);
        // The offer is decided while the screen opens, so each row unloads it, changes the
        // conditions and loads it again.
        LoadScene::unLoadSceneAsync(SceneName::LevelInfor);
        Frames(2);
        const std::string key = "ShowAds" + std::to_string(++levelID);
        GameBean::currentLevelID = levelID;
        GuideManange::isDoGuide = row.tutorial;
        FrameworkInit::moremoteConfig["ads_levelInfor_enable"] = row.enabled ? "1" : "0";
        if (row.seen) PlayerPrefs::SetInt(key, 1);
        LoadScene::loadSceneAdd(SceneName::LevelInfor);
        Frames(2);
        LevelInforControl* screen = LevelInforControl::instance.get();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Shown("p_itemAds"), row.opens);
        // The level is marked either because it was seen before or because the offer has just
        // opened. The tutorial row leaves it unmarked, so the tutorial does not use up the level's
        // offer.
        EXPECT_EQ(PlayerPrefs::GetInt(key, 0), row.seen || row.opens ? 1 : 0);
        // This holds for the rows already seen and in the tutorial: the panel stays shut, but the
        // button for the random prop is still available.
        if (!row.opens && row.enabled) {
            // The offer sits where play is for the first seconds instead.
            auto* offer = screen->b_randomPropBack->GetComponent<engine::RectTransform>();
            EXPECT_FALSE(Shown("b_play"));
            EXPECT_EQ(offer->anchoredPosition, screen->trans_playPos->anchoredPosition);
            // By now the button has moved to its own place and play has appeared in the spot it
            // held.
            Seconds(2.1);
            EXPECT_TRUE(Shown("b_play"));
            EXPECT_EQ(offer->anchoredPosition, screen->trans_propPos->anchoredPosition);
        }
        if (!row.enabled) {
            // No offer on this screen: play is there from the start, in the middle.
            EXPECT_FALSE(Shown("b_randomPropBack"));
            EXPECT_TRUE(Shown("b_play"));
            EXPECT_EQ(screen->b_play->GetComponent<engine::RectTransform>()->anchoredPosition.x, 0.0f);
        }
    }
}

TEST_F(LevelInforTest, TheBackKeyClosesTheScreenAndDropsTheChosenProps) {
    Open([] { GameBean::playerProp[0] = 1; });
    Slot(0).click_select();
    ASSERT_TRUE(Selected()[0]);
    PressBack();
    Seconds(1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LevelInfor"), nullptr);
    EXPECT_EQ(LevelInforControl::instance.get(), nullptr);
    // The selection is static and would otherwise be carried into the next level although the
    // screen has gone.
    EXPECT_EQ(Selected(), (std::array<bool, 4>{}));
    // Here the screen lies on top of another one, so closing it unloads it without loading the
    // lobby. The next test covers the case where a level controller exists.
    EXPECT_FALSE(Logged("Load Scene Name: Level"));
}

TEST_F(LevelInforTest, ClosedOverAFinishedLevelItGoesBackToTheLobby) {
    Open();
    // The level controller of the game scene below; its level start is not needed here.
    auto* level = GameHUDControl::AddTo(engine::GameObject::Create("GameHUD"));
    // The controller's instance is all that matters: with it present, closing loads the lobby
    // instead of merely unloading the screen. Disabled, it does not start a level.
    level->setEnabled(false);
    ASSERT_TRUE(GameHUDControl::instance);
    LevelInforControl::instance->click_close();
    Frames(2);
    EXPECT_EQ(LoadScene::sceneName(), "Level");
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LevelInfor"), nullptr);
}

}  // namespace

namespace {

// The event and gift buttons open their screens by name, and only screens this game has: a missing one is logged
// and nothing loads.
TEST_F(LevelInforTest, TheEventAndGiftButtonsOpenOnlyScreensThatExist) {
    LevelInforControl* infor = Open();
    ASSERT_TRUE(infor);
    // Drops errors logged while opening, so the count of two below belongs to the two buttons
    // alone.
    errors.clear();
    infor->showHuodong();
    infor->click_limitedGifts();
    Frames(2);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("HuoDong"), nullptr);
    int built = 0;
    // Once a builder is registered under the name, the same button that just failed opens the
    // screen. The builder writes to a local variable, so it must not run after this test has
    // returned.
    engine::SceneManager::Register("HuoDong", [&built](engine::SceneBuildContext&) { ++built; });
    infor->showHuodong();
    Frames(2);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(HuoDongManager::openState, 1) << "opened from the information screen";
}

}  // namespace
