// The result panels: what a win, an endless end and a loss pay and write into the save state, and what they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/HarloManager.h"
#include "data/HuoDongRequest.h"
#include "data/LevelBean.h"
#include "data/TaskProgress.h"
#include "economy/ProductCatalogue.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/ResultPanels.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "support/game/GameTestFixture.h"

using engine::GameObject;

namespace {

// Indexes run 0 to 5 here, so index 5 is the last level, the one without a next. Tests that need
// more progress replace the list with 12, 20 or 30 entries.
constexpr int kLevels = 6;

// A test arranges the static save state, makes a controller with Level, sets currLevelStar and
// calls a show method; Settle then runs the star animation out. Table tests call SetUp and
// TearDown themselves for each row, on top of the calls googletest makes around the test, so both
// must stand running twice in a row.
class ResultPanelsTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        // The coins of an endless run differ within a range, so a fixed seed keeps a run
        // repeatable.
        engine::Random::InitState(7);
        GameBean::levelBeanList.clear();
        for (int i = 0; i < kLevels; ++i) GameBean::levelBeanList.push_back({i, 0, false});
        // The payments are checked as differences from these amounts: a win worth 30 coins and a
        // key must leave 130 and 3, and one win must bring the energy from 0 to 1.
        GameBean::playerGolds = 100;
        GameBean::playerKeyNum = 2;
        GameBean::playerEnergy = 0;
    }

    // The level controller of level `index`, started.
    GameHUDControl* Level(int index) {
        // The index goes in before the controller exists, so its start frame never sees the level
        // of an earlier case. Settings the start may need, such as selectGameMode, must likewise
        // be made before this call.
        GameBean::currentLevelID = index;
        GameHUDControl* hud = GameHUDControl::AddTo(GameObject::Create("GameHUD"));
        eng->RunFrames(1);
        return hud;
    }

    // Long enough for every star animation's intro.
    void Settle() { eng->RunFrames(3 * 60); }

    // The controller keeps ownership, so the pointer is good only as long as the panel it holds.
    // It can be null, which is why the tests assert it before use.
    ResultPanels* Panel(GameHUDControl& hud) { return hud.resultPanel.get(); }

    // A widget counts as shown only if it and its parents are active. A name that is not in the
    // panel gives false, the same as a hidden widget, so a renamed widget has to be renamed in the
    // tests too.
    static bool Shown(ResultPanels& p, const char* widget) {
        GameObject* go = p.ui.FindObject(widget);
        return go && go->activeInHierarchy();
    }

    // Reads the stars back from the saved text instead of the list in memory, so a win that
    // changed only the memory is noticed. A list that does not parse or is too short gives -1,
    // which matches no star count.
    static int StoredStars(int index) {
        std::string error;
        auto list = LevelBean::ParseList(engine::PlayerPrefs::GetString("levelBean"), {}, error);
        return list && index < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(index)].levelStar : -1;
    }
};

// The stored stars are the level's final value, while coins and keys are gains on top of the 100
// and 2 from SetUp.
struct WinCase {
    int before;  // stars of the level before this win
    int stars;   // stars of this win
    int stored;
    int coins;
    int keys;
};

// A first clear pays coins by stars; three stars for the first time pay a key; the best stars only ever rise.
TEST_F(ResultPanelsTest, AWinWritesItsStarsUpwardsAndPaysFirstClearsAndFirstThreeStars) {
    // Coins depend on the level having had no stars: 0 to 3 pays 30 and a key, 2 to 3 pays the key
    // alone, and 1 to 2 pays nothing. The stored value is the larger of the two counts, so 3
    // followed by a win with 1 stays 3.
    const WinCase cases[] = {{0, 1, 1, 5, 0}, {0, 2, 2, 15, 0}, {0, 3, 3, 30, 1}, {2, 1, 2, 0, 0},
                             {1, 2, 2, 0, 0}, {2, 3, 3, 0, 1},  {3, 3, 3, 0, 0},  {3, 1, 3, 0, 0}};
    for (const WinCase& c : cases) {
        SCOPED_TRACE("before " + std::to_string(c.before) + ", stars " + std::to_string(c.stars));
        SetUp();
        const int index = 2;
        GameBean::levelBeanList[index].levelStar = c.before;
        GameHUDControl* hud = Level(index);
        hud->currLevelStar = c.stars;
        hud->showWin();

        // No frame has run since showWin, so the stars, the payments and the commit must all
        // happen inside that call and not wait for the animation.
        EXPECT_EQ(GameBean::levelBeanList[index].levelStar, c.stored);
        EXPECT_EQ(StoredStars(index), c.stored);
        // The key is paid through the key count; the stored list never marks it.
        EXPECT_EQ(engine::PlayerPrefs::GetString("levelBean").find("true"), std::string::npos);
        EXPECT_FALSE(engine::PlayerPrefs::store().hasUnsavedChanges()) << "the win was not committed";
        EXPECT_EQ(GameBean::playerGolds, 100 + c.coins);
        EXPECT_EQ(GameBean::playerKeyNum, 2 + c.keys);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGolds"), 100 + c.coins);
        // The current level moves on after every win in the table, replays included, and so does
        // the energy below.
        EXPECT_EQ(GameBean::currentLevelID, index + 1);
        EXPECT_EQ(GameBean::playerEnergy, 1);

        ResultPanels* p = Panel(*hud);
        ASSERT_TRUE(p);
        EXPECT_FALSE(Shown(*p, "view_win_infor")) << "the rewards show once the stars are in";
        Settle();
        EXPECT_EQ(p->litStars(), c.stars);
        EXPECT_TRUE(Shown(*p, "view_win_infor"));
        // The coin group follows the first clear and not the star count: a replay from 2 to 3
        // stars shows the key without the coins.
        EXPECT_EQ(Shown(*p, "g_coin"), c.before == 0);
        EXPECT_EQ(Shown(*p, "i_key"), c.keys == 1);
        EXPECT_TRUE(Shown(*p, "b_next"));
        TearDown();
    }
}

TEST_F(ResultPanelsTest, AFirstWinMovesTheLevelProgressOn) {
    // Stars of 3 and 1 give a progress of 2, not 4: levels with stars are counted, their stars are
    // not added up. The win on index 2 then makes it 3.
    GameBean::levelBeanList[0].levelStar = 3;
    GameBean::levelBeanList[1].levelStar = 1;
    ASSERT_EQ(GameBean::getLevelProgrees(), 2);
    GameHUDControl* hud = Level(2);
    hud->currLevelStar = 1;
    hud->showWin();
    EXPECT_EQ(GameBean::getLevelProgrees(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelID"), 3);
}

// A first three-star clear counts for the tasks: a win, three stars, the stars and the coins.
// A win raises its task types; a boss win counts three stars whatever the level's count, and raises "13" too.
TEST_F(ResultPanelsTest, AWinRaisesItsTaskProgress) {
    using Raised = std::vector<std::pair<std::string, int>>;
    // The whole list is compared, so the order of the calls counts as well as their values. "16"
    // carries the coins of the first clear, 15 for two stars and 30 for three. The boss row wins
    // with 1 star yet expects the 3 stars and 30 coins of a full clear.
    const struct {
        int gameMode, stars;
        Raised expected;
    } cases[] = {
        {0, 3, {{"0", 1}, {"8", 1}, {"9", 3}, {"16", 30}}},
        {0, 2, {{"0", 1}, {"9", 2}, {"16", 15}}},
        {3, 1, {{"13", 1}, {"0", 1}, {"8", 1}, {"9", 3}, {"16", 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "game mode " << c.gameMode << ", stars " << c.stars);
        SetUp();
        Raised raised;
        // The listener writes into this pass's vector by reference, so it must not be called once
        // the pass has ended.
        TaskProgress::onProgress.Add([&](const std::string& key, int value) { raised.emplace_back(key, value); });
        GameHUDControl* hud = Level(0);
        // Set after Level has run the start frame, so whatever the start writes there, showWin
        // sees the mode of this row.
        GameHUDControl::gameMode = c.gameMode;
        hud->currLevelStar = c.stars;
        hud->showWin();
        EXPECT_EQ(raised, c.expected);
        TearDown();
    }
}

// The last level has no next one.
TEST_F(ResultPanelsTest, TheLastLevelsWinOffersNoNextLevel) {
    GameHUDControl* hud = Level(kLevels - 1);
    hud->currLevelStar = 2;
    hud->showWin();
    Settle();
    ASSERT_TRUE(Panel(*hud));
    EXPECT_FALSE(Shown(*Panel(*hud), "b_next"));
    EXPECT_TRUE(Shown(*Panel(*hud), "bt_winClose"));
}

// Past the first levels the double reward is offered; it pays the coins and the key again, once.
TEST_F(ResultPanelsTest, TheDoubleRewardPaysTheFirstClearAgainOnce) {
    // Levels 0 to 4 are cleared and index 5 is not, so the win is a first clear with five levels
    // behind it. With three stars it pays 30 coins and a key, which gives 130 and 3.
    for (int i = 0; i < 5; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 1;
    GameHUDControl* hud = Level(5);
    hud->currLevelStar = 3;
    hud->showWin();
    ResultPanels* p = Panel(*hud);
    ASSERT_TRUE(p);
    Settle();
    ASSERT_TRUE(Shown(*p, "b_doubleAds"));
    EXPECT_EQ(GameBean::playerGolds, 130);
    EXPECT_EQ(GameBean::playerKeyNum, 3);
    // The button pays the same amount again, 130 to 160 coins and 3 to 4 keys. The direct call
    // after it stands for a second press and must pay nothing, even though it does not go through
    // the hidden button.
    p->ui.Find<engine::Button>("b_doubleAds")->onClick.Invoke();
    p->click_doubleRewarde();
    EXPECT_EQ(GameBean::playerGolds, 160);
    EXPECT_EQ(GameBean::playerKeyNum, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerKeyNum"), 4);
    EXPECT_FALSE(Shown(*p, "b_doubleAds"));
    // The label shows the sum of both payments, 30 and 30, not the second one alone.
    EXPECT_EQ(p->ui.Find<engine::Text>("t_goldNum")->text, "x60");
}

// The coins are drawn at random, so a row gives the lowest and highest gain allowed instead of one
// value.
struct EndlessCase {
    int stars;
    int minCoins, maxCoins;
    int keys;
    bool coinGroup;
};

TEST_F(ResultPanelsTest, AnEndlessEndShowsItsStarsAndPaysByThem) {
    // Nothing is paid below two stars; two stars pay 5 to 10 coins and each further star moves
    // both ends up by 10, so four pay 25 to 30. Only five stars add a key.
    const EndlessCase cases[] = {{0, 0, 0, 0, false},  {1, 0, 0, 0, false},  {2, 5, 10, 0, true},
                                 {3, 15, 20, 0, true}, {4, 25, 30, 0, true}, {5, 35, 40, 1, true}};
    for (const EndlessCase& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars));
        SetUp();
        GameBean::selectGameMode = 1;
        GameBean::endlessStarCollect = {3, 0};
        GameHUDControl* hud = Level(0);
        hud->currLevelStar = c.stars;
        hud->showWinEndless();
        EXPECT_GE(GameBean::playerGolds - 100, c.minCoins);
        EXPECT_LE(GameBean::playerGolds - 100, c.maxCoins);
        EXPECT_EQ(GameBean::playerKeyNum, 2 + c.keys);
        // The best result starts at 3 and only rises: a run with 2 stars leaves 3, a run with 5
        // makes it 5.
        EXPECT_EQ(GameBean::endlessStarCollect[0], std::max(3, c.stars));
        EXPECT_FALSE(engine::PlayerPrefs::store().hasUnsavedChanges());
        ResultPanels* p = Panel(*hud);
        ASSERT_TRUE(p);
        EXPECT_TRUE(GameObject::Find("EndlessWinPanel"));
        Settle();
        EXPECT_EQ(p->litStars(), c.stars);
        EXPECT_EQ(Shown(*p, "g_coinEndless"), c.coinGroup);
        EXPECT_EQ(Shown(*p, "i_keyEndless"), c.keys == 1);
        TearDown();
    }
}

// On a phone in its first run: the new-player steps and milestones a result sends, then the level's finish, as
// the scripted SDK logs them (up to and including the first "OnLevelFinish").
std::vector<std::string> ResultEventLog(ScriptedPlatformSdk& sdk) {
    // Calls to other SDK methods are passed over. A log of "event5", "event_4" and a finish for
    // "1" becomes those two names and "finish 1"; custom events after that finish are left out.
    // Without a finish, as in the endless test, every custom event is returned.
    std::vector<std::string> log;
    for (const auto& c : sdk.calls) {
        if (c.method == "OnCustomEvent") log.push_back(std::get<std::string>(c.args.at(0)));
        if (c.method != "OnLevelFinish") continue;
        log.push_back("finish " + std::get<std::string>(c.args.at(0)));
        break;
    }
    return log;
}

// The publisher's build on a phone with the SDK on, its start-up framework booted (tables and save read), in the
// app's first run.
ScriptedPlatformSdk& PublisherPhone(engine::Engine& eng) {
    // The framework needs a start scene to load, and an empty one keeps the app's real screens out
    // of the test.
    engine::SceneManager::Register("Probe", [](engine::SceneBuildContext&) {});
    eng.Instantiate(FrameworkInit::MakePrefab([](FrameworkInit& fw) { fw.startScene = "Probe"; }));
    eng.RunFrames(3);  // past the start scene's load, which would take the level with it
    // The platform and the new-player flag are set after the boot frames, so reading the save
    // cannot overwrite the flag. Callers arrange their own save state after this function for the
    // same reason.
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    FrameworkInit::isNewPlayer = true;
    return ScriptedPlatformSdk::Install();
}

// Indexes count from 0 and the names sent count from 1, so index 3 ends in "finish 4". The video
// milestones need a first clear and stop at 3: five videos on index 10 send "video3_level11".
// Others also come on a replay, as "event5" on the first level, "event_11" on the fourth once a
// video has been watched, and "level7_shop" for a buyer.
TEST_F(ResultPanelsTest, AWinSendsItsNewPlayerStepsAndMilestonesBeforeItsFinish) {
    struct Case {
        int index, progress;
        bool firstDay;
        int videos, before;
        bool endlessStar, buyer;
        std::vector<std::string> log;
    } cases[] = {
        {0, 0, true, 0, 0, false, false, {"event5", "event_4", "finish 1"}},
        {0, 0, false, 0, 0, false, false, {"event5", "finish 1"}},
        {0, 2, true, 0, 1, false, false, {"event5", "finish 1"}},  // a replay on the first day
        {2, 2, false, 1, 0, false, false, {"video1_level3", "finish 3"}},
        {3, 3, true, 1, 0, false, false, {"event_5", "event_11", "video1_level4", "finish 4"}},
        {3, 3, false, 2, 0, false, false, {"event_11", "video2_level4", "finish 4"}},
        {3, 5, true, 3, 2, true, false, {"event_11", "finish 4"}},  // a replay: no first-clear milestone
        {3, 3, true, 0, 0, false, false, {"event_5", "finish 4"}},
        {6, 6, true, 2, 0, true, true, {"event_6", "video2_level7", "level7_Leve1", "level7_shop", "finish 7"}},
        {6, 8, false, 1, 3, true, true, {"level7_shop", "finish 7"}},
        {10, 10, true, 5, 0, true, true, {"event_7", "video3_level11", "level11_Leve1", "level11_shop", "finish 11"}},
        {10, 10, false, 2, 0, false, false, {"video2_level11", "finish 11"}},
        {13, 13, false, 0, 0, true, true, {"level14_Leve1", "level11_shop", "finish 14"}},
        {13, 13, false, 0, 0, false, false, {"finish 14"}},
        {19, 19, false, 1, 0, false, false, {"video1_level20", "finish 20"}},
        {19, 19, false, 4, 0, false, false, {"video3_level20", "finish 20"}},
        {4, 4, true, 2, 0, false, false, {"finish 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", progress " << c.progress << ", first day "
                                        << c.firstDay << ", videos " << c.videos << ", before " << c.before);
        SetUp();
        ScriptedPlatformSdk& sdk = PublisherPhone(*eng);
        GameBean::levelBeanList.assign(20, {});
        for (int i = 0; i < c.progress; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 1;
        // Written after the loop, because a replayed level lies among those the loop has just
        // given one star. The check below catches a row whose own stars would change the progress
        // it claims.
        GameBean::levelBeanList[static_cast<std::size_t>(c.index)].levelStar = c.before;
        ASSERT_EQ(GameBean::getLevelProgrees(), c.progress);
        GameBean::playDayTime = c.firstDay ? 0 : 2;
        GameBean::WatchVideoCount(c.videos);
        GameBean::endlessStarCollect = {c.endlessStar ? 1 : 0, 0};
        GameBean::isVip = c.buyer ? 1 : 0;
        GameHUDControl* hud = Level(c.index);
        hud->currLevelStar = 3;
        // Cleared after the level has started, so only the calls made by the result reach the log.
        sdk.calls.clear();
        hud->showWin();
        EXPECT_EQ(ResultEventLog(sdk), c.log);
        TearDown();
    }
}

// The first row meets all three conditions and each other row breaks just one: four stars, the
// second stage or a later day. The log must otherwise be empty, so any further custom event fails
// the test too.
TEST_F(ResultPanelsTest, AnEndlessRunSendsEvent8OnlyForFiveStarsAtStageOneOnTheFirstDay) {
    struct Case {
        int index, stars;
        bool firstDay, sent;
    } cases[] = {{0, 5, true, true}, {0, 4, true, false}, {1, 5, true, false}, {0, 5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.index << ", stars " << c.stars << ", first day "
                                        << c.firstDay);
        SetUp();
        ScriptedPlatformSdk& sdk = PublisherPhone(*eng);
        GameBean::selectGameMode = 1;
        GameBean::endlessStarCollect = {0, 0};
        GameBean::playDayTime = c.firstDay ? 0 : 2;
        GameHUDControl* hud = Level(c.index);
        hud->currLevelStar = c.stars;
        sdk.calls.clear();
        hud->showWinEndless();
        EXPECT_EQ(ResultEventLog(sdk), c.sent ? std::vector<std::string>{"event_8"} : std::vector<std::string>{});
        TearDown();
    }
}

TEST_F(ResultPanelsTest, TheDebugPanelsWinEndsTheLevelAsWonInNormalAndEndlessPlay) {
    struct Case {
        int mode;
        const char* panel;
        int stars;
    } cases[] = {{0, "WinPanel", 3}, {1, "EndlessWinPanel", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        SetUp();
        GameBean::selectGameMode = c.mode;
        GameBean::endlessStarCollect = {0, 0};
        GameHUDControl* hud = Level(1);
        // With no stars earned, the 3 or 5 found afterwards can only come from the debug win
        // itself.
        hud->currLevelStar = 0;
        hud->debugView->debug_toWin();
        ASSERT_TRUE(Panel(*hud));
        EXPECT_TRUE(GameObject::Find(c.panel));
        if (c.mode == 0) {
            EXPECT_EQ(GameBean::levelBeanList[1].levelStar, c.stars);
            EXPECT_EQ(GameBean::currentLevelID, 2);
        } else {
            EXPECT_EQ(GameBean::endlessStarCollect[1], c.stars);
        }
        TearDown();
    }
}

// The first call goes from index 4 to 5. The second starts on 5 and must stay there, since index 6
// would lie outside the list.
TEST_F(ResultPanelsTest, TheDebugPanelsNextLevelStopsAtTheLast) {
    GameHUDControl* hud = Level(kLevels - 2);
    hud->debugView->debug_nextLevel();
    EXPECT_EQ(GameBean::currentLevelID, kLevels - 1);
    GameBean::currentLevelID = kLevels - 1;
    hud->debugView->debug_nextLevel();
    EXPECT_EQ(GameBean::currentLevelID, kLevels - 1);
}

// Once the stars are in: the tutorial prop's tip first, the notification offer later, each once.
TEST_F(ResultPanelsTest, TheWinsStarsInOfferTheNewPropsTipAndTheNotificationOffer) {
    // The prop preference becomes 1 in every row, but "showTns" only in the first, where the win
    // takes the progress from 1 to 2. The second row replays a cleared level, so its progress
    // stays at 5, and the third only reaches 1.
    struct Case {
        int index, progressBefore;
        int guideProp0, tns;
    } cases[] = {{1, 1, 1, 1}, {4, 5, 1, 0}, {0, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.index << ", progress " << c.progressBefore);
        SetUp();
        eng->Instantiate(TipsControl::MakePrefab());
        for (int i = 0; i < c.progressBefore; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 1;
        GameHUDControl* hud = Level(c.index);
        hud->currLevelStar = 2;
        hud->showWin();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("guidePropId0"), 0) << "not before the stars are in";
        Settle();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("guidePropId0"), c.guideProp0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("showTns"), c.tns);
        TearDown();
    }
}

// The opposite of a win on the same level: the stars stay 0 and the current level stays 1 instead
// of moving to 2. The way back is hidden until the panel has finished opening.
TEST_F(ResultPanelsTest, TheLosePanelShowsItsWayBackOnceItHasOpened) {
    GameHUDControl* hud = Level(1);
    hud->showLose();
    ResultPanels* p = Panel(*hud);
    ASSERT_TRUE(p);
    EXPECT_TRUE(GameObject::Find("LosePanel"));
    EXPECT_FALSE(Shown(*p, "view_lose_infor"));
    Settle();
    EXPECT_TRUE(Shown(*p, "view_lose_infor"));
    EXPECT_TRUE(Shown(*p, "b_retry"));
    EXPECT_EQ(p->litStars(), 0);
    EXPECT_EQ(GameBean::levelBeanList[1].levelStar, 0);
    EXPECT_EQ(GameBean::currentLevelID, 1);
}

}  // namespace

namespace {

// PigGainTarget is static and works on its arguments alone, so no fixture is needed; the suite has
// its own name because googletest does not let TEST and TEST_F share one. Stars are worth 120, 180
// and 240: 100 with two stars gives 280, while 2900 with three would give 3140 and stops at the
// capacity of 3000. No stars leave the amount as it was.
TEST(ResultPanelsPiggy, TheGainGoesByStarsAndStaysWithinTheCapacity) {
    struct Case {
        int stars, current, capacity, target;
    };
    for (const Case& c : {Case{3, 0, 3000, 240}, Case{2, 100, 3000, 280}, Case{1, 0, 3000, 120},
                          Case{3, 2900, 3000, 3000}, Case{3, 3000, 3000, 3000}, Case{0, 50, 3000, 50}})
        EXPECT_EQ(ResultPanels::PigGainTarget(c.stars, c.current, c.capacity), c.target)
            << c.stars << " stars from " << c.current;
}

// A first clear above progress 13 banks piggy coins (the introduction first, once); a replay banks none.
TEST_F(ResultPanelsTest, AFirstClearPastProgressThirteenFeedsThePiggyBank) {
    HarloManager::pay_estimate = true;
    struct Case {
        int firstShown, before, saved, shownAfter;
    };
    // The first row only shows the introduction and sets its flag, so that win banks nothing. The
    // second has seen it and banks 240 for three stars. The third replays a level that already had
    // stars and banks nothing.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{1, 0, 240, 1}, Case{1, 3, 0, 1}}) {
        SCOPED_TRACE("shown " + std::to_string(c.firstShown) + ", before " + std::to_string(c.before));
        SetUp();
        // Set again after SetUp, so that nothing the fixture resets can switch the piggy bank off
        // for this row.
        HarloManager::pay_estimate = true;
        GameBean::levelBeanList.assign(20, {});
        for (int i = 0; i < 14; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 1;
        GameBean::levelBeanList[14].levelStar = c.before;
        GameBean::isFirstShowPig = c.firstShown;
        GameBean::pigLv = 0;
        GameBean::pigSaveCurrentGold = 0;
        GameHUDControl* hud = Level(14);
        hud->currLevelStar = 3;
        hud->showWin();
        Settle();
        EXPECT_EQ(GameBean::isFirstShowPig, c.shownAfter);
        EXPECT_EQ(GameBean::pigSaveCurrentGold, c.saved);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("pigSaveCurrentGold"), c.saved);
        TearDown();
    }
    // The flag is static and outlives the test, so it is put back for those that follow.
    HarloManager::pay_estimate = false;
}

// The gain panel's bank drops in one coin a star, then stands; the count waits for the coins to land.
TEST_F(ResultPanelsTest, ThePiggyGainCountsOnceTheStarsCoinsHaveDropped) {
    HarloManager::pay_estimate = true;
    GameBean::levelBeanList.assign(20, {});
    for (int i = 0; i < 14; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 1;
    GameBean::isFirstShowPig = 1;
    GameBean::pigLv = 1;
    // Two stars add 180, so the text must go from 100 to 280 over the capacity of the bank. The
    // introduction is marked as seen above, otherwise it would come in place of the gain.
    GameBean::pigSaveCurrentGold = 100;
    GameHUDControl* hud = Level(14);
    hud->currLevelStar = 2;
    hud->showWin();
    ResultPanels* p = Panel(*hud);
    ASSERT_TRUE(p);
    ASSERT_TRUE(RunUntil([&] { return Shown(*p, "p_pigGetCoin"); }, 5 * 60));
    ASSERT_TRUE(p->pigGainAnim);
    EXPECT_EQ(p->pigGainAnim->currentAnimation(), "2xing");
    // The piggy level counts from 0 and the skins from 1, so level 1 wears skin "2".
    EXPECT_EQ(p->pigGainAnim->skin(), "2") << "the bank of piggy level 1";
    const int capacity = ProductCatalogue::PigBanks()[1].value;
    const std::string before = "100/" + std::to_string(capacity), after = "280/" + std::to_string(capacity);
    auto* text = p->ui.Find<engine::Text>("p_pigGetCoin/box/valueRow/t_pigCurrentGold");
    ASSERT_TRUE(text);
    // One second in, the text must still show the old amount; the wait after it gives the coins up
    // to three more seconds to land.
    eng->RunFrames(60);  // the coins are still dropping
    EXPECT_EQ(text->text, before);
    EXPECT_TRUE(RunUntil([&] { return text->text == after; }, 3 * 60));
    EXPECT_EQ(p->pigGainAnim->currentAnimation(), "stand");
    EXPECT_EQ(GameBean::pigSaveCurrentGold, 280) << "banked at once";
    HarloManager::pay_estimate = false;
}

// The new-player pack after a loss: a payer past progress 8, not bought, not on offer, at most three offers and
// 12 hours apart.
TEST_F(ResultPanelsTest, TheNewPlayerPackIsOfferedAfterALossOnlyWhenItsConditionsHold) {
    // Read once, so that all waits are measured from the same moment. A wait of -1 puts the next
    // offer one second in the past, which means it is already due.
    const engine::DateTime clock = FrameworkInit::GetNowTime();
    struct Case {
        const char* what;
        bool payer;
        int progress, bought, onOffer, count;
        double waitLeft;  // seconds until the next offer may come
        bool offered;
    };
    // Each refused row changes one thing from the first row, so a failure points at one condition.
    // The count is the number of offers already made: 2 still allows the third, 3 refuses the
    // fourth.
    const Case cases[] = {
        {"all conditions", true, 9, 0, 0, 0, -1, true}, {"no payer", false, 9, 0, 0, 0, -1, false},
        {"progress 8", true, 8, 0, 0, 0, -1, false},    {"bought", true, 9, 1, 0, 0, -1, false},
        {"on offer", true, 9, 0, 1, 0, -1, false},      {"third offer", true, 9, 0, 0, 2, -1, true},
        {"fourth offer", true, 9, 0, 0, 3, -1, false},  {"12 hours not over", true, 9, 0, 0, 1, 60, false},
    };
    // The rows share one SetUp, and an accepted offer changes the on-offer flag, the count and the
    // time. Every field the check depends on is therefore written anew for each row.
    for (const Case& c : cases) {
        HarloManager::pay_estimate = c.payer;
        GameBean::levelBeanList.assign(20, {});
        for (int i = 0; i < c.progress; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 1;
        GameBean::isBuyXinShouLibao = c.bought;
        GameBean::canBuyXinShou = c.onOffer;
        GameBean::xinshou_conut = c.count;
        GameBean::dateTime_xinshou = clock.AddSeconds(c.waitLeft);
        EXPECT_EQ(ResultPanels::showXinshou(), c.offered) << c.what;
        if (!c.offered) continue;
        EXPECT_EQ(GameBean::canBuyXinShou, 1) << c.what;
        EXPECT_EQ(GameBean::xinshou_conut, c.count + 1) << c.what;
        // The next offer is due 12 hours, or 43200 seconds, after this one. The 5 seconds allow
        // for the time that passes between reading the clock and making the offer.
        EXPECT_NEAR(GameBean::dateTime_xinshou.SecondsSince(clock), 12 * 3600.0, 5) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("canBuyXinShou"), 1) << c.what;
    }
    HarloManager::pay_estimate = false;
}

// Above progress 9 a win asks the platform for the cloud copy, whose answer decides the upload; at 9 it does not.
TEST_F(ResultPanelsTest, AWinLeavingProgressTenAsksForTheCloudCopy) {
    // The numbers are the progress after the win: for 10, nine levels are cleared and the win is
    // on index 9.
    for (int progress : {9, 10}) {
        SCOPED_TRACE(progress);
        SetUp();
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        engine::SceneManager::Register("Probe", [](engine::SceneBuildContext&) {});
        eng->Instantiate(FrameworkInit::MakePrefab([](FrameworkInit& f) {
            f.isUseSdk = true;
            f.isFirstGetTime = true;  // the save arranged here stands
            f.startScene = "Probe";
        }));
        eng->RunFrames(2);
        // Filled only after the framework has booted, so that its start cannot replace the
        // arranged levels.
        GameBean::levelBeanList.assign(12, {});
        for (int i = 0; i < progress - 1; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 1;
        GameHUDControl* hud = Level(progress - 1);
        hud->currLevelStar = 2;
        hud->showWin();
        ASSERT_EQ(GameBean::getLevelProgrees(), progress);
        // The request is counted before another frame runs, so showWin itself must send it. The
        // upload is counted two frames later, because it waits for the answer.
        EXPECT_EQ(sdk.CountOf("autoCloudSave"), progress > 9 ? 1u : 0u);
        eng->RunFrames(2);  // the empty cloud answers: the win's save goes up
        EXPECT_EQ(sdk.CountOf("cloudSave"), progress > 9 ? 1u : 0u);
        TearDown();
    }
}

}  // namespace

namespace {

// A stand-in for a screen a win opens by name, counting how often it was built.
struct StandIn {
    // The registered builder keeps a pointer to this object, so the object must stay in place and
    // outlive any load of its scene. In the tests it is made after SetUp, since it has to replace
    // whatever the scene name stood for before.
    explicit StandIn(const char* scene) {
        engine::SceneManager::Register(scene, [this](engine::SceneBuildContext&) { ++built; });
    }
    int built = 0;
};

// Adds what the event tests share: 30 levels, enough for the indexes up to 20, and a fixed table
// for the wheel. The table is static, so TearDown puts the saved one back.
class ResultEventsTest : public ResultPanelsTest {
protected:
    void SetUp() override {
        ResultPanelsTest::SetUp();
        GameBean::levelBeanList.assign(30, {});
        savedTop = GameData::topRewardsOddList;
        GameData::topRewardsOddList.assign(
            2,
            TopRewardsOdd{{100, 0, 0, 0, 0, 0, 0, 0}, {7, 0, 1, 7, 8, 2, 3, 7}, {1000, 2, 2, 200, 90, 1, 1, 100}, 3});
    }
    void TearDown() override {
        GameData::topRewardsOddList = savedTop;
        ResultPanelsTest::TearDown();
    }
    // A first clear of level index `index` with every level before it cleared.
    ResultPanels* FirstClear(int index, int starsBefore = 0) {
        // The progress before the win equals the index, which is how the tests choose it. Passing
        // stars for the level itself turns the win into a replay. The win always has two stars,
        // and Settle runs before returning because the event screens open only after the stars.
        for (int i = 0; i < index; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 1;
        GameBean::levelBeanList[static_cast<std::size_t>(index)].levelStar = starsBefore;
        GameHUDControl* hud = Level(index);
        hud->currLevelStar = 2;
        hud->showWin();
        Settle();
        return Panel(*hud);
    }
    std::vector<TopRewardsOdd> savedTop;
};

TEST_F(ResultEventsTest, AFirstClearAboveProgress14RaisesTheStreakOnceUpToThreeAndOpensTheEvent) {
    struct Case {
        const char* what;
        int index, starsBefore;
        bool eventOn;
        int levelBefore, levelAfter, opened;
    };
    // The streak rises when the progress before the win is above 14, so index 15 counts and index
    // 14 does not. The screen opens only when the level really changes: 2 to 3 opens it, 3 to 3
    // does not.
    const Case cases[] = {
        {"first clear at progress 15", 15, 0, true, 0, 1, 1},
        {"from two to three", 20, 0, true, 2, 3, 1},
        {"three stays three", 20, 0, true, 3, 3, 0},
        {"a replayed level", 15, 2, true, 1, 1, 0},
        {"progress 14", 14, 0, true, 1, 1, 0},
        {"the event off", 15, 0, false, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StandIn event("HuoDong");
        GameBean::jiangliActivity = c.eventOn;
        // The end lies an hour ahead, so the event is still running when the win comes.
        GameBean::dateTime_jiangliLv = In(game_test::kHour);
        GameBean::jiangliLv = c.levelBefore;
        ASSERT_TRUE(FirstClear(c.index, c.starsBefore));
        EXPECT_EQ(GameBean::jiangliLv, c.levelAfter);
        // A streak already at 3 counts as raised here: the value 3 is written again although no
        // screen opens. In the other rows the default of -1 shows that the preference was never
        // written.
        const bool raised = c.eventOn && c.starsBefore == 0 && c.index > 14;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("jiangliLv", -1), raised ? c.levelAfter : -1);
        EXPECT_EQ(event.built, c.opened);
        if (c.opened) {
            EXPECT_EQ(HuoDongRequest::openState, 1);
            EXPECT_TRUE(HuoDongRequest::isUpgradeLv);
        }
        TearDown();
    }
}

TEST_F(ResultEventsTest, TheEventScreenWaitsForThePiggyIntroduction) {
    StandIn event("HuoDong");
    HarloManager::pay_estimate = true;
    GameBean::isFirstShowPig = 0;
    GameBean::jiangliActivity = true;
    GameBean::dateTime_jiangliLv = In(game_test::kHour);
    // Progress 15 is past both limits, so this one win calls for the piggy introduction and for
    // the event screen. The second must wait until the first is closed, and then gets two frames
    // to load.
    ResultPanels* p = FirstClear(15);
    ASSERT_TRUE(p && p->p_pig);
    EXPECT_TRUE(p->p_pig->activeSelf());
    EXPECT_EQ(event.built, 0) << "not over the piggy panel";
    p->click_closePig();
    eng->RunFrames(2);
    EXPECT_EQ(event.built, 1);
    HarloManager::pay_estimate = false;
}

TEST_F(ResultEventsTest, TheWinThatReachesTheWheelsLevelOpensItAndTheTimerReadsWholeHours) {
    StandIn wheel("TopRewards");
    GameBean::topRewardsActivity = true;
    GameBean::topRewardsIndex = 0;
    GameBean::dateTime_topRewards = In(game_test::kHour + 40 * game_test::kMinute);
    engine::PlayerPrefs::SetInt("initToujiangIndex0", 2);  // introduced already
    // The win makes the count 2 of 3, so the wheel stays shut and the panel shows the progress
    // instead. An hour and 40 minutes is used because rounding the hours would show 02 in place of
    // 01.
    GameBean::topRewardsWin = 1;
    ResultPanels* p = FirstClear(3);
    ASSERT_TRUE(p);
    EXPECT_EQ(GameBean::topRewardsWin, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("topRewardsWin"), 2);
    EXPECT_EQ(wheel.built, 0);
    EXPECT_TRUE(Shown(*p, "view_topRwarde"));
    EXPECT_EQ(p->ui.Find<engine::Text>("t_topProgress")->text, "2/3");
    EXPECT_EQ(p->ui.Find<engine::Text>("t_topTime")->text, "01:40:00") << "whole hours, not rounded up";
    TearDown();

    SetUp();
    StandIn again("TopRewards");
    GameBean::topRewardsActivity = true;
    GameBean::dateTime_topRewards = In(game_test::kHour);
    engine::PlayerPrefs::SetInt("initToujiangIndex0", 2);
    GameBean::topRewardsWin = 2;
    ASSERT_TRUE(FirstClear(4));
    EXPECT_EQ(GameBean::topRewardsWin, 3);
    EXPECT_EQ(again.built, 1) << "the third win opens the wheel";
}

TEST_F(ResultEventsTest, TheFirstWinOfAnEventIntroducesTheWheelInsteadOfCounting) {
    StandIn wheel("TopRewards");
    GameBean::topRewardsActivity = true;
    GameBean::dateTime_topRewards = In(game_test::kHour);
    // A value of 1 means the event has not been introduced yet. The count stands at 2, so a win
    // that counted would open the wheel; instead the win turns the preference to 2 and leaves the
    // count alone.
    engine::PlayerPrefs::SetInt("initToujiangIndex0", 1);
    GameBean::topRewardsWin = 2;
    ASSERT_TRUE(FirstClear(3));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("initToujiangIndex0"), 2);
    EXPECT_EQ(GameBean::topRewardsWin, 2);
    EXPECT_EQ(wheel.built, 0);
}

TEST_F(ResultEventsTest, AWinOpensTheLimitedGiftsOncePerOffer) {
    StandIn gifts("LimitedGifts");
    GameBean::limitedGiftsActivity = true;
    GameBean::limitedGiftsIndex = 0;
    GameBean::dateTime_limitedGifts = In(game_test::kHour);
    engine::PlayerPrefs::SetInt("initlimitedGiftsIndex0", 1);
    ASSERT_TRUE(FirstClear(3));
    EXPECT_EQ(gifts.built, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("initlimitedGiftsIndex0"), 2);
    // There is no SetUp in between, so the preference is still 2 from the first win and the offer,
    // though still running, must not open again.
    GameHUDControl* hud = Level(4);
    hud->currLevelStar = 1;
    hud->showWin();
    Settle();
    EXPECT_EQ(gifts.built, 1) << "not on the next win";
}

}  // namespace
