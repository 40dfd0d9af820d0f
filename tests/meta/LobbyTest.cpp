/*
 * Drives the lobby screen from save data to visible widgets. A test boots the framework, writes
 * the static save fields, loads the Level scene, fires button handlers directly and steps frames
 * or seconds, then reads back widgets, scenes and save values. That order matters: platform,
 * stored preferences and stub scenes go in before the boot or the scene load that reads them, and
 * save fields are set between the two. Tests that open one lobby per table row tear the fixture
 * down and set it up again by hand, because the save, the lobby and its once-per-run flags are
 * statics shared by the process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GuideManange.h"
#include "data/LoadScene.h"
#include "data/MyTools.h"
#include "data/VeskPlatform.h"
#include "economy/MarketControl.h"
#include "economy/ProductCatalogue.h"
#include "economy/SdkControl.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/AwheelControl.h"
#include "meta/AwheelScene.h"
#include "meta/ChapterControl.h"
#include "meta/LevelControl.h"
#include "meta/LevelScene.h"
#include "meta/LobbyPiggyBank.h"
#include "meta/PigMananger.h"
#include "meta/TaskManager.h"
#include "support/game/FrameworkFixture.h"
#include "support/game/SevenChapterTable.h"

namespace {

constexpr int kLanguageEnglish = 1;

class LobbyTest : public framework_test::FrameworkFixture {
protected:
    // The lobby's statics are reset while the framework still exists, and the base fixture takes
    // the framework down afterwards. Loops also call this by hand, followed by SetUp, so it can
    // run several times within one test.
    void TearDown() override {
        LevelControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // The framework, then whatever the test sets in the save, then the lobby loaded in place as the game does.
    LevelControl* Open(const std::function<void()>& arrange = {}, std::function<void(FrameworkInit&)> fw = {}) {
        // Passing fw replaces the default callback instead of adding to it. Tests that script the
        // platform SDK therefore hand in their own callback, even an empty one, so that isUseSdk
        // is not switched off.
        Boot(fw ? std::move(fw) : [](FrameworkInit& f) { f.isUseSdk = false; });
        // The stored preferences have been read into GameBean before arrange runs, so the values a
        // test assigns there survive until the lobby reads them. A test of the reading itself must
        // fill PlayerPrefs before calling Open.
        Frames(1);
        // The tests compare literal texts such as "Free*10" and "Unlocks after level 1", so the
        // language is fixed before the lobby writes its labels.
        GameBean::gameLanguage = kLanguageEnglish;
        if (arrange) arrange();
        engine::SceneManager::Register("Level", BuildLevelScene);
        LoadScene::loadNewScene(SceneName::Level);
        // Two frames pass before the caller looks at the lobby. The returned pointer is borrowed
        // from LevelControl::instance and is null if no lobby came up, which is why several tests
        // assert on it first.
        Frames(2);
        return LevelControl::instance.get();
    }
    // A widget that does not exist counts as not shown, and so does an active widget under an
    // inactive parent. Needs a live lobby, as the instance is dereferenced without a check.
    static bool Shown(const char* widget) {
        engine::GameObject* go = LevelControl::instance->ui.FindObject(widget);
        return go && go->activeInHierarchy();
    }
    // Reads the label whether or not it is visible. The countdown test depends on this when it
    // checks the zeroed timers of buttons that have already gone.
    static std::string TextOf(const char* widget) {
        return LevelControl::instance->ui.Require<engine::Text>(widget)->text;
    }
    // Invokes the click handlers without going through touch input, so neither visibility nor
    // interactable is consulted here. Where those matter, the test checks them separately.
    static void Press(const char* widget) {
        LevelControl::instance->ui.Require<engine::Button>(widget)->onClick.Invoke();
    }
    // Stars per level index, the rest of a 280-level list (seven chapters) without any.
    static void Stars(const std::vector<std::pair<int, int>>& starred) {
        // Assigning the whole list wipes the stars of the previous case. Indices are zero-based,
        // so {38, 3} gives three stars to level 39.
        GameBean::levelBeanList.assign(280, {});
        for (auto [index, stars] : starred) GameBean::levelBeanList[static_cast<std::size_t>(index)].levelStar = stars;
    }
};

// Works in two passes. The static chapter queries are first checked against a level table and a
// save with no lobby open, then one real lobby confirms that its cards follow the same rules.
TEST_F(LobbyTest, ChapterLocksAndStarsFollowTheSave) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> starred;
        std::string locked;        // chapters 1..7: 'L' locked, '.' open
        std::vector<int> stars;    // chapters 1..7
        std::size_t levels = 280;  // rows of the level table; the save holds 280 records
    };
    const game_test::SevenChapterTable table;
    // Three stars on 40 levels make the 120 of a complete chapter. The first list ends on level 40
    // and so opens chapter 2; the second wins all 80 levels of the short table.
    std::vector<std::pair<int, int>> full, shipped;
    for (int i = 0; i < 40; ++i) full.emplace_back(i, 3);
    for (int i = 0; i < 80; ++i) shipped.emplace_back(i, 3);
    std::vector<Case> cases = {
        {"fresh save", {}, ".LLLLLL", {0, 0, 0, 0, 0, 0, 0}},
        {"level 39 only", {{38, 3}}, ".LLLLLL", {3, 0, 0, 0, 0, 0, 0}},
        {"chapter 1 full", full, "..LLLLL", {120, 0, 0, 0, 0, 0, 0}},
        // Level 80 alone unlocks chapter 3 and counts in chapter 2; chapter 2 itself stays locked.
        {"level 80 only", {{79, 1}, {80, 2}}, ".L.LLLL", {0, 1, 2, 0, 0, 0, 0}},
        {"level 280 only", {{279, 3}}, ".LLLLLL", {0, 0, 0, 0, 0, 0, 3}},
        // An 80-level table under a longer save: the chapters it has no levels for stay closed with every level won.
        {"80-level table, all won", shipped, "..LLLLL", {120, 120, 0, 0, 0, 0, 0}, 80},
    };
    // Chapter c opens on a star of level (c - 1) * 40, the last of the chapter before, and on nothing else.
    for (int c = 2; c <= 7; ++c) {
        std::string locked = ".LLLLLL";
        // For c = 3 the single star sits on index 79, which is level 80. Position 2 of the lock
        // string opens, giving ".L.LLLL", while the star itself counts in chapter 2, at stars[1].
        locked[static_cast<std::size_t>(c - 1)] = '.';
        std::vector<int> stars(7, 0);
        stars[static_cast<std::size_t>(c - 2)] = 1;
        cases.push_back({"level " + std::to_string((c - 1) * 40) + " only", {{(c - 1) * 40 - 1, 1}}, locked, stars});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed again for every case, because the resize on the next line cuts the shared
        // level data and a shortened table would otherwise carry over into the following case.
        table.Install();
        GameData::instance().levelData.resize(c.levels);
        Stars(c.starred);
        for (int chapter = 1; chapter <= LevelControl::kChapters; ++chapter) {
            const std::size_t i = static_cast<std::size_t>(chapter - 1);
            EXPECT_EQ(ChapterControl::IsLocked(chapter), c.locked[i] == 'L') << "chapter " << chapter;
            // A chapter is still to come when its first level lies past the end of the table. With
            // 80 rows, chapter 3 starts at index 80 and 80 >= 80 holds, so chapters 3 to 7 are
            // coming; with 280 rows none is.
            EXPECT_EQ(ChapterControl::IsComing(chapter), i * 40 >= c.levels) << "chapter " << chapter;
            EXPECT_EQ(ChapterControl::Stars(chapter), c.stars[i]) << "chapter " << chapter;
        }
    }
    // The cards show the same from a save the lobby opens on.
    Open([] { Stars({{39, 2}, {40, 3}}); });
    ASSERT_NE(LevelControl::instance.get(), nullptr);
    // The save gives level 40 two stars and level 41 three. Level 40 opens chapter 2 and counts in
    // chapter 1 as "2/120", and level 41 gives chapter 2 its "3/120". The chapters array counts
    // from 0 while the widget names count from 1.
    EXPECT_FALSE(LevelControl::instance->chapters[1]->isLock);
    EXPECT_TRUE(LevelControl::instance->chapters[2]->isLock);
    EXPECT_EQ(TextOf("chapter_1/stars/t_star"), "2/120");
    EXPECT_EQ(TextOf("chapter_2/stars/t_star"), "3/120");
    EXPECT_FALSE(Shown("chapter_2/lock"));
    EXPECT_TRUE(Shown("chapter_3/lock"));
    // A locked card shows its lock in place of the star counter, so the two widgets are checked as
    // a pair.
    EXPECT_FALSE(Shown("chapter_3/stars"));
}

// Opens a fresh lobby for each progress value and checks the scroll position twice: as the exact
// offset stored for the chapter, and as geometry, with the card wholly inside the map.
TEST_F(LobbyTest, AutomaticLocationBringsTheChapterOfTheNextLevelIntoView) {
    struct Case {
        // Progress is the number of levels won in a row and block is the zero-based chapter
        // expected in view. The rows fit (progress - 1) / 40: at 200 the view stays on chapter 5
        // (199 / 40 = 4), and at 201 it moves on to chapter 6 (200 / 40 = 5). Progress 0 gives
        // block 0.
        int progress, block;
    } cases[] = {{0, 0}, {1, 0}, {41, 1}, {81, 2}, {121, 3}, {161, 4}, {200, 4}, {201, 5}, {241, 6}, {280, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        Open([&c] {
            // Set within arrange, so the switch is in place when the lobby loads and picks its
            // scroll position.
            FrameworkInit::moremoteConfig["open_auto_location_chapter"] = "1";
            std::vector<std::pair<int, int>> won;
            for (int i = 0; i < c.progress; ++i) won.emplace_back(i, 1);
            Stars(won);
        });
        ASSERT_NE(LevelControl::instance.get(), nullptr);
        const std::vector<float>& levelX = LevelControl::instance->levelX;
        ASSERT_EQ(levelX.size(), static_cast<std::size_t>(LevelControl::kChapters));
        EXPECT_FLOAT_EQ(LevelControl::instance->ui.Require<engine::RectTransform>("content")->anchoredPosition.x,
                        levelX[static_cast<std::size_t>(c.block)]);
        Frames(1);  // the chapter's card is whole in the map once the map has settled
        const engine::Rect view = LevelControl::instance->ui.Require<engine::RectTransform>("map")->worldRect();
        const engine::Rect card =
            LevelControl::instance->ui.Require<engine::RectTransform>("chapter_" + std::to_string(c.block + 1))
                ->worldRect();
        // Half a unit of slack on both sides absorbs float rounding in the world rectangles.
        EXPECT_GE(card.x, view.x - 0.5f);
        EXPECT_LE(card.x + card.w, view.x + view.w + 0.5f);
        // Ends this case's lobby and prepares a fresh fixture for the next. After the last case
        // the fixture is left set up, which is what the framework's own closing TearDown expects.
        TearDown();
        SetUp();
    }
}

// LevelSelect is not registered here, so a click on an open chapter goes straight to LevelInfor.
TEST_F(LobbyTest, UnlockedChapterOpensTheInformationScreenWhileThereIsNoLevelList) {
    Open([] {
        GameBean::levelBeanList.assign(200, {});
        // Forty-two wins cover chapter 1 and the first two levels of chapter 2. Chapter 2 is open
        // because level 40 has a star, and chapter 3 stays locked because level 80 has none.
        for (int i = 0; i < 42; ++i) GameBean::levelBeanList[i].levelStar = 1;
    });
    // An empty builder is enough, since the test asks only whether a scene of that name was
    // loaded.
    engine::SceneManager::Register("LevelInfor", [](engine::SceneBuildContext&) {});
    LevelControl::instance->chapters[2]->click();  // locked: nothing opens
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LevelInfor"), nullptr);
    LevelControl::instance->chapters[1]->click();
    Frames(1);
    EXPECT_EQ(GameBean::currentChapterID, 1);
    // Both IDs count from zero: chapter ID 1 is chapter 2, and level ID 42 is level 43, the first
    // one without a star.
    EXPECT_EQ(GameBean::currentLevelID, 42);  // the next level to play in chapter 2
    EXPECT_NE(engine::SceneManager::GetSceneByName("LevelInfor"), nullptr);
}

// Runs the free coin button through a scripted Android SDK. The country code fixes the payout, 10
// coins for US and 300 for DE, and the daily limit comes from the remote configuration.
TEST_F(LobbyTest, FreeCoinVideoPaysByCountryAndCountsPerDay) {
    struct Case {
        const char* country;
        int coins;
    };
    for (const Case& c : {Case{"US", 10}, Case{"DE", 300}}) {
        SCOPED_TRACE(c.country);
        // Platform and scripted answers are installed ahead of Open, so they are already there
        // when the booting framework and the lobby ask for the country and for a video.
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        sdk.SetResult("getCountryZipCode", std::string(c.country));
        sdk.SetResult("HasVideo", true);
        Open(
            [] {
                FrameworkInit::moremoteConfig["ads_daily_enable"] = "1";
                FrameworkInit::moremoteConfig["today_dailyAds_num"] = "2";
                // One of the two videos of the day is already used, so the button still shows, and
                // a single further view reaches the limit and must hide it.
                GameBean::adsWatchValues = 1;
                GameBean::adsCdTime = FrameworkInit::GetNowTime();
                GameBean::playerGolds = 100;
            },
            [](FrameworkInit& f) { f.isGoogleVersion = true; });
        ASSERT_NE(LevelControl::instance.get(), nullptr);
        EXPECT_TRUE(Shown("b_freeCoin"));
        EXPECT_EQ(TextOf("t_freeCoin"), "Free*" + std::to_string(c.coins));
        Press("b_freeCoin");
        EXPECT_EQ(GameBean::playerGolds, 100) << "nothing before the video has finished";
        EXPECT_EQ(sdk.CountOf("ShowVideo"), 1u);
        // Stands for the SDK reporting a finished video. Pressing the button merely requests the
        // video, so the coins, the reward row and the day's count may change from here on and not
        // before.
        VeskPlatform::FinishWatchVideo.Invoke();
        EXPECT_EQ(GameBean::playerGolds, 100 + c.coins);
        // Reward rows are pairs of type and amount, and type 6 stands for coins.
        EXPECT_EQ(MarketControl::lastReward, (std::vector<MarketControl::RewardEntry>{{6, c.coins}}));
        EXPECT_EQ(GameBean::adsWatchValues, 2);
        EXPECT_FALSE(Shown("b_freeCoin")) << "the day's videos are used up";
        TearDown();
        SetUp();
    }
}

// Covers the refusal one key short of the price, the plain opening and the opening by video. The
// video turns 30 coins and one prop into 60 coins and two props for the same five keys.
TEST_F(LobbyTest, KeyChestSpendsFiveKeysAndDoublesByVideo) {
    struct Case {
        const char* name;
        int keys;
        const char* button;
        int keysLeft, coins, props;
    };
    for (const Case& c : {Case{"four keys", 4, "b_openBox", 4, 0, 0}, Case{"five keys", 5, "b_openBox", 0, 30, 1},
                          Case{"five keys, video", 5, "b_videoOpenBox", 0, 60, 2}}) {
        SCOPED_TRACE(c.name);
        Open([&] {
            GameBean::playerKeyNum = c.keys;
            // Coins and props start from zero, so the totals read at the end are exactly what the
            // chest paid.
            GameBean::playerGolds = 0;
            std::fill(GameBean::playerProp.begin(), GameBean::playerProp.end(), 0);
        });
        // The last tip is static and may still hold the text of an earlier case, so it is cleared
        // to tie the one found below to this press.
        MarketControl::lastTip.clear();
        Press("b_keyBox");
        if (c.keys < LevelControl::kBoxKeys) {
            EXPECT_FALSE(Shown("p_key"));
            EXPECT_EQ(MarketControl::lastTip, "key_baoxiang_infor");
        } else {
            EXPECT_TRUE(Shown("p_key"));
            EXPECT_FALSE(Shown("b_openBox")) << "the buttons come 2 s later";
            Seconds(2.1);
            EXPECT_TRUE(Shown(c.button));
            Press(c.button);
            EXPECT_TRUE(Shown("p_boxResult"));
            // The rewards are not paid at the press but during the opening animation, so the
            // totals are read after a second has passed.
            Seconds(1);
        }
        EXPECT_EQ(GameBean::playerKeyNum, c.keysLeft);
        EXPECT_EQ(GameBean::playerGolds, c.coins);
        // Which prop comes out is drawn by weight, so the test adds up all the props and checks
        // the number, not the kind.
        int props = 0;
        for (int n : GameBean::playerProp) props += n;
        EXPECT_EQ(props, c.props);
        TearDown();
        SetUp();
    }
}

// A stored piggy level outside 0-99 (a negative one once crashed the lobby at every start) is clamped when read;
// a level past the products hides the bank.
TEST_F(LobbyTest, AStoredPiggyLevelOutOfRangeOpensTheLobby) {
    // Levels -5 and INT_MIN are read as 0 and INT_MAX as 99. Level 4 lies within the stored range
    // and is kept, but it is already past the last piggy product, so its button is hidden just as
    // for 99.
    struct Case {
        int stored, read;
        bool shown;
    };
    for (const Case& c : {Case{-5, 0, true}, Case{INT_MIN, 0, true}, Case{4, 4, false}, Case{INT_MAX, 99, false}}) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetInt("isFristInGame", 1);
        engine::PlayerPrefs::SetInt("isOpenPropGuide", 1);
        engine::PlayerPrefs::SetInt("isFirstShowPig", 1);
        // Goes into PlayerPrefs before Open and not into GameBean during arrange, because the
        // clamping under test happens while the stored value is being read.
        engine::PlayerPrefs::SetInt("pigLv", c.stored);
        ASSERT_TRUE(Open());
        EXPECT_EQ(GameBean::pigLv, c.read);
        EXPECT_EQ(Shown("b_pig"), c.shown);
        // Called on the bank itself so that the click handler also runs for levels 4 and 99, whose
        // button is hidden. There is no expected result beyond getting through the click and two
        // more frames.
        LevelControl::instance->piggyBank->click_pig();
        Frames(2);
        TearDown();
        SetUp();
    }
}

// The bank's size depends on its level: 3000 at level 0, 8000 at level 1 and 45000 at level 3,
// with no bank at level 4. Buying is possible well before it is full, as 1000 of 3000 shows, while
// the panel opens unasked only in the row where saved equals the size, 8000 of 8000.
TEST_F(LobbyTest, PiggyBankShowsItsLevelAndGoesAwayAfterTheLast) {
    struct Case {
        int pigLv, saved;
        bool shown;
        const char* value;
        bool canBuy, full;
    };
    for (const Case& c : {Case{0, 0, true, "3000", false, false}, Case{0, 1000, true, "3000", true, false},
                          Case{1, 8000, true, "8000", true, true}, Case{3, 0, true, "45000", false, false},
                          Case{4, 0, false, "", false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.pigLv) + ", saved " + std::to_string(c.saved));
        Open([&] {
            GameBean::isFirstShowPig = 1;
            GameBean::pigLv = c.pigLv;
            GameBean::pigSaveCurrentGold = c.saved;
        });
        EXPECT_EQ(Shown("b_pig"), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextOf("t_pigValue"), c.value);
            EXPECT_EQ(TextOf("t_pigProgress"), std::to_string(c.saved) + "/" + c.value);
            EXPECT_EQ(LevelControl::instance->ui.Require<engine::Button>("b_buyPig")->interactable, c.canBuy);
            EXPECT_EQ(Shown("p_pig"), c.full) << "a full piggy bank opens itself";
        } else {
            EXPECT_FALSE(Shown("p_pig"));
        }
        TearDown();
        SetUp();
    }
}

// A roll r from 0 to 99 picks the first entry whose running sum is greater than r, so a roll equal
// to a sum belongs to the next entry. For the pack, 9 gives outcome 0 and 10 gives outcome 1; for
// the chest, 39 gives index 2 and 40 gives index 3.
TEST_F(LobbyTest, FloatingPackAndChestDrawByTheirWeights) {
    Open();
    // The rolls are passed in as arguments and the lobby is held as const, so the two mappings are
    // checked without randomness and without paying anything out.
    const LevelControl& lobby = *LevelControl::instance;
    // Floating pack weights 10, 20, 10, 5, 10, 5, 30, 10: running sums 10, 30, 40, 45, 55, 60, 90, 100.
    const std::vector<std::pair<int, int>> floatDraws = {{0, 0},  {9, 0},  {10, 1}, {29, 1}, {40, 3}, {44, 3}, {59, 5},
                                                         {60, 6}, {75, 6}, {89, 6}, {90, 7}, {95, 7}, {99, 7}};
    for (auto [r, outcome] : floatDraws) EXPECT_EQ(lobby.floatOutcome(r), outcome) << "r = " << r;
    // Chest weights 10, 20, 10, 10, 10, 10, 30: running sums 10, 30, 40, 50, 60, 70, 100.
    const std::vector<std::pair<int, int>> boxDraws = {{0, 0}, {10, 1}, {39, 2}, {40, 3}, {69, 5}, {70, 6}, {99, 6}};
    for (auto [r, index] : boxDraws) EXPECT_EQ(lobby.boxPropIndex(r), index) << "r = " << r;
}

TEST_F(LobbyTest, FloatingPackPaysOutItsDrawAsTheRewardRow) {
    Open([] {
        GameBean::playerGolds = 0;
        std::fill(GameBean::playerProp.begin(), GameBean::playerProp.end(), 0);
    });
    // The outcome cannot be chosen from here, so twenty payouts are made and each is checked
    // against the row it produced. The balances are read again every round because earlier payouts
    // remain in them.
    for (int i = 0; i < 20; ++i) {
        const int golds = GameBean::playerGolds, aims = GameBean::playerProp[6];
        LevelControl::instance->floatPayout();
        // One payout reports exactly one row, and the row of the round before has to be replaced,
        // not kept alongside it.
        ASSERT_EQ(MarketControl::lastReward.size(), 1u);
        const auto [type, amount] = MarketControl::lastReward[0];
        if (type == 6) {
            EXPECT_EQ(GameBean::playerGolds - golds, 30);
        }
        // Type 9 is matched with playerProp[6]: the reward number is not the prop's index, and
        // anyone changing the mapping must keep the row and the stored prop in step.
        if (type == 9) {
            EXPECT_EQ(GameBean::playerProp[6] - aims, 1);
        }
        EXPECT_NE(type, 7) << "prop 6 shows as type 9";
        EXPECT_EQ(amount, type == 6 ? 30 : 1);
    }
    // Twenty payouts leave the counter at 20, so each adds one to a count that started at zero in
    // the fresh fixture.
    EXPECT_EQ(GameBean::adsFloatWatchValues, 20);
}

// The first back key must be used up by the open panel and must not bring up the quit question as
// well; only the second one, with no panel left, asks.
TEST_F(LobbyTest, BackKeyClosesTheTopPanelThenAsksToQuit) {
    Open([] {
        GameBean::isFirstShowPig = 1;
        GameBean::pigLv = 0;
        // An empty bank does not open its panel by itself, so the panel seen below comes from the
        // button press.
        GameBean::pigSaveCurrentGold = 0;
    });
    Press("b_pig");
    Frames(1);
    ASSERT_TRUE(Shown("p_pig"));
    PressBack();
    Seconds(1);
    EXPECT_FALSE(Shown("p_pig"));
    // The quit view belongs to the tree of TipsControl, where Shown, which searches the lobby's
    // own tree, would not find it.
    auto quitShown = [] {
        engine::GameObject* go = TipsControl::instance->ui.FindObject("view_quit");
        return go && go->activeInHierarchy();
    };
    EXPECT_FALSE(quitShown());
    PressBack();
    Frames(2);
    EXPECT_TRUE(quitShown());
}

TEST_F(LobbyTest, TheRatingRewardHidesTheRateButtonAndTheLobbyStopsListeningWhenItGoes) {
    Open([] { GameBean::isRateGame = 0; });
    ASSERT_TRUE(Shown("b_rate"));
    VeskPlatform::rateRewarde();
    EXPECT_FALSE(Shown("b_rate"));
    // The flag has to reach PlayerPrefs and not just GameBean, so that the button stays away after
    // a restart.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isRateGame"), 1);
    engine::SceneManager::Register("Other", [](engine::SceneBuildContext&) {});
    LoadScene::loadNewScene("Other");
    Frames(2);
    // Loading another scene has to clear the lobby's instance; only then does the next call show
    // that a late reward event is harmless to a lobby that no longer exists.
    ASSERT_FALSE(LevelControl::instance);
    VeskPlatform::rateRewarde();  // the gone lobby's listener was removed: nothing reaches it
}

// A button whose scene is not registered is hidden. Task is the one screen registered here, while
// shop and settings show without a scene being registered for them.
TEST_F(LobbyTest, ButtonsOfScreensTheGameDoesNotHaveStayHidden) {
    Open([] {
        engine::SceneManager::Register("Task", [](engine::SceneBuildContext&) {});
        // Progress is set to 20 so that a missing scene, not a progress requirement, is what the
        // hidden buttons have in common.
        SetProgress(20);
    });
    EXPECT_TRUE(Shown("b_task"));
    for (const char* hidden : {"b_sign", "b_awheel", "b_endless", "b_yangcheng", "b_huodong", "b_limitedGifts"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    for (const char* built : {"b_shop", "b_setting"}) EXPECT_TRUE(Shown(built)) << built;
    // Compares whole vectors, so the order of the names counts as well as their presence.
    EXPECT_EQ(
        LevelControl::HiddenScreenButtons(),
        (std::vector<std::string>{"b_sign", "b_awheel", "b_endless", "b_yangcheng", "b_huodong", "b_limitedGifts"}));
}

}  // namespace

namespace {

// The counterpart of the hidden buttons: with the scenes registered, all three buttons show at
// progress 2, and the progress rule is applied at the press. Sign opens, while Endless and
// YangCheng do not yet.
TEST_F(LobbyTest, ScreensOpenFromTheProgressTheyNeed) {
    struct Case {
        const char* button;
        const char* scene;
        bool opens;  // at progress 2
    };
    const Case cases[] = {
        {"b_sign", "Sign", true}, {"b_endless", "Endless", false}, {"b_yangcheng", "YangCheng", false}};
    Open([&] {
        for (const Case& c : cases) engine::SceneManager::Register(c.scene, [](engine::SceneBuildContext&) {});
        SetProgress(2);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(Shown(c.button));
        Press(c.button);
        Frames(1);
        EXPECT_EQ(engine::SceneManager::GetSceneByName(c.scene) != nullptr, c.opens);
    }
}

}  // namespace

namespace {

using framework_test::kHour;
using framework_test::kMinute;

// A stand-in for a screen the lobby opens by name, counting how often it was built.
struct StandIn {
    explicit StandIn(const char* scene) {
        engine::SceneManager::Register(scene, [this](engine::SceneBuildContext&) { ++built; });
    }
    int built = 0;
};

// Looks at the widget's own flag and ignores its parents, so a notification dot can be checked
// even while the button carrying it is hidden.
bool ActiveSelf(const char* widget) {
    engine::GameObject* go = LevelControl::instance->ui.FindObject(widget);
    return go && go->activeSelf();
}

// Checks the two time formats directly, then on the lobby's labels. Hours are not wrapped into
// days, so 30 hours read "30:00:00". The minutes format counts total minutes without a leading
// zero, so 61 seconds read "1:01", yet zero reads "00:00".
TEST_F(LobbyTest, CountdownsWriteTheirTimesAsTheLobbyShowsThem) {
    struct Case {
        const char* name;
        std::int64_t left;
        std::string hours, minutes;
    };
    const Case cases[] = {
        {"30 hours", 30 * kHour, "30:00:00", "1800:00"},
        {"2 hours", 2 * kHour, "02:00:00", "120:00"},
        {"1 h 36 min", kHour + 36 * kMinute, "01:36:00", "96:00"},
        {"61 s", 61 * engine::DateTime::kTicksPerSecond, "00:01:01", "1:01"},
        {"over", 0, "00:00:00", "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MyTools::HoursText(c.left), c.hours);
        EXPECT_EQ(MyTools::TotalMinutesText(c.left), c.minutes);
    }
    // The same texts on the lobby: infinite energy 30 h, the event 1 h 36 min, limited gifts 2 h.
    StandIn event("HuoDong"), gifts("LimitedGifts");
    // The screens of both events are registered beforehand, since their buttons stay hidden
    // without them however much time is left.
    Open([this] {
        SetProgress(2);
        GameBean::date_infiniteEnergy = In(30 * kHour);
        GameBean::jiangliActivity = true;
        GameBean::dateTime_jiangliLv = In(kHour + 36 * kMinute);
        GameBean::limitedGiftsActivity = true;
        GameBean::dateTime_limitedGifts = In(2 * kHour);
    });
    EXPECT_EQ(TextOf("t_infiniteTime"), "30:00:00");
    EXPECT_TRUE(Shown("b_huodong"));
    EXPECT_EQ(TextOf("t_huodongTime"), "01:36:00");
    EXPECT_TRUE(Shown("b_limitedGifts"));
    EXPECT_EQ(TextOf("t_limitedTime"), "120:00");
    // Both end: the texts read zero and the buttons go.
    Advance(2 * kHour + kMinute);
    // Moving the clock does not by itself rewrite the labels. The lobby needs a little running
    // time to refresh them and hide the buttons.
    Seconds(0.6);
    EXPECT_EQ(TextOf("t_huodongTime"), "00:00:00");
    EXPECT_FALSE(Shown("b_huodong"));
    EXPECT_EQ(TextOf("t_limitedTime"), "00:00");
    EXPECT_FALSE(Shown("b_limitedGifts"));
}

TEST_F(LobbyTest, TimedButtonsNeverShowWithoutTheirScreen) {
    Open([this] {
        GameBean::jiangliActivity = GameBean::limitedGiftsActivity = true;
        GameBean::dateTime_jiangliLv = GameBean::dateTime_limitedGifts = In(kHour);
    });
    // A full second is run so that a timer refresh, and not only the first layout, gets its chance
    // to bring the buttons up by mistake.
    Seconds(1);
    EXPECT_FALSE(Shown("b_huodong"));
    EXPECT_FALSE(Shown("b_limitedGifts"));
}

// Progress 17 and 18 lie on either side of the limit. The lobby is then loaded a second time
// without a reset, so the static flag still stands and the count of built screens must not grow.
TEST_F(LobbyTest, LimitedGiftsOpenThemselvesOncePerRunFromProgress18) {
    struct Case {
        int progress;
        int opened;
    };
    for (const Case& c : {Case{17, 0}, Case{18, 1}}) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        StandIn gifts("LimitedGifts");
        auto arrange = [&] {
            SetProgress(c.progress);
            GameBean::limitedGiftsActivity = true;
            GameBean::dateTime_limitedGifts = In(kHour);
        };
        Open(arrange);
        Seconds(1.2);
        EXPECT_EQ(gifts.built, c.opened);
        // The flag is set only when the screen did open, so a player at progress 17 has not used
        // up the automatic opening of this run.
        EXPECT_EQ(LevelControl::isAutoOpenLimited, c.opened == 1);
        // Back in the lobby later in the same run: not again.
        LoadScene::loadNewScene(SceneName::Level);
        Seconds(1.2);
        EXPECT_EQ(gifts.built, c.opened);
        TearDown();
        SetUp();
    }
}

TEST_F(LobbyTest, TopRewardsButtonOpensItsPanelUntilTheEventEnds) {
    Open([this] {
        GameBean::topRewardsActivity = true;
        GameBean::dateTime_topRewards = In(10 * engine::DateTime::kTicksPerSecond);
    });
    ASSERT_TRUE(Shown("b_topRewards"));
    Press("b_topRewards");
    Frames(2);
    // The panel is part of the tree of TipsControl, not of the lobby's, so it is looked up there.
    engine::GameObject* panel = TipsControl::instance->ui.FindObject("view_topRewarde");
    EXPECT_TRUE(panel && panel->activeInHierarchy());
    // One second beyond the ten the event had left; the button goes at the lobby's next refresh.
    Advance(11 * engine::DateTime::kTicksPerSecond);
    Seconds(0.6);
    EXPECT_FALSE(Shown("b_topRewards"));
}

// Two decisions are tested together. A new calendar day clears isSignToDay and sets a finished
// cycle of 15 back to 0, while the screen opens if the day is unsigned and progress is at least 1.
TEST_F(LobbyTest, SignInOpensItselfOnTheFirstVisitOfADay) {
    struct Case {
        const char* name;
        int progress;
        std::int64_t since;  // from the last sign-in
        int signDay, isSignToDay;
        int signDayAfter;
        bool opens;
    };
    // The third row keeps day 15 because the cycle restarts only with a new day. The last row
    // shows that the day is still cleared at progress 0, although nothing opens.
    const Case cases[] = {
        {"new day, cycle over", 3, 24 * kHour, 15, 1, 0, true},
        {"new day, cycle goes on", 3, 24 * kHour, 6, 2, 6, true},
        {"same day, signed", 3, kHour, 15, 1, 15, false},
        {"same day, not signed", 3, kHour, 4, 0, 4, true},
        {"progress 0", 0, 24 * kHour, 2, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Midday, so an hour back is the same calendar day.
        SetNow(engine::DateTime::FromParts(2024, 3, 10, 12));
        StandIn sign("Sign");
        Open([&] {
            SetProgress(c.progress);
            GameBean::signTime = Ago(c.since);
            GameBean::signDay = c.signDay;
            GameBean::isSignToDay = c.isSignToDay;
        });
        Frames(1);
        EXPECT_EQ(sign.built, c.opens ? 1 : 0);
        EXPECT_EQ(GameBean::signDay, c.signDayAfter);
        if (c.since >= 24 * kHour) {
            EXPECT_EQ(GameBean::isSignToDay, 0);
        }
        // Holds for the rows that opened nothing too: the chance is spent by visiting the lobby,
        // not by showing the screen.
        EXPECT_FALSE(LevelControl::instance->isAutoShowSign) << "the automatic opening is spent";
        TearDown();
        SetUp();
    }
}

// At progress 0 the button and its dot are visible, but a press gives a notice in place of the
// screen.
TEST_F(LobbyTest, SignInButtonNeedsProgressOneAndItsDotMeansNotSignedToday) {
    StandIn sign("Sign");
    Open([] {
        SetProgress(0);
        GameBean::isSignToDay = 0;
    });
    ASSERT_TRUE(Shown("b_sign"));
    EXPECT_TRUE(Shown("b_sign/dot"));
    // The log is emptied first, so the notice found below was written by this press.
    infos.clear();
    Press("b_sign");
    Frames(1);
    EXPECT_EQ(sign.built, 0);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "LevelControl: notice Unlocks after level 1"), infos.end());
    GameBean::isSignToDay = 1;
    // No event announces the change of the flag. The dot follows at the lobby's periodic refresh,
    // so time has to pass before it is read.
    Seconds(0.6);
    EXPECT_FALSE(Shown("b_sign/dot"));
}

// Apart from the network, the conditions for opening are met: the screen exists, progress is 5 and
// the last sign-in was two days ago. Whatever stays closed here is held back by the missing
// connection.
TEST_F(LobbyTest, NoNetworkHidesTheSignInButtonAndNothingOpens) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ScriptedPlatformSdk::Install().SetResult("IsOpenNetWork", false);
    StandIn sign("Sign");
    Open(
        [this] {
            SetProgress(5);
            GameBean::signTime = Ago(48 * kHour);
            GameBean::isSignToDay = 1;
        },
        [](FrameworkInit&) {});
    EXPECT_FALSE(Shown("b_sign"));
    EXPECT_EQ(sign.built, 0);
    EXPECT_EQ(GameBean::isSignToDay, 1) << "no day is reset without the network";
}

// Status 0 is an open task, 1 a finished one waiting to be claimed and 2 a claimed one. A single
// status 1 in either the daily or the weekly list is enough for the dot.
TEST_F(LobbyTest, TaskDotShowsWhileADoneTaskWaitsToBeClaimed) {
    struct Case {
        const char* name;
        std::string daily, weekly;
        bool dot;
    };
    // Builds a saved list as JSON holding one task, with the id both as the key and inside the
    // record.
    auto record = [](const char* id, int status) {
        return std::string(R"({")") + id + R"(": {"id": ")" + id + R"(", "taskProgress": 3, "taskStatus": )" +
               std::to_string(status) + "}}";
    };
    // Nothing saved or unreadable: a fresh set is drawn, all open.
    const Case cases[] = {
        {"nothing saved", "", "", false},
        {"all open", record("d01", 0), record("w01", 0), false},
        {"a daily one done", record("d01", 1), record("w01", 2), true},
        {"a weekly one done", record("d01", 2), record("w01", 1), true},
        {"claimed", record("d01", 2), record("w01", 2), false},
        {"unreadable", "{\"d01\": 3", record("w01", 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open([&] {
            engine::PlayerPrefs::SetString("dailyTaskBean", c.daily);
            engine::PlayerPrefs::SetString("weeklyTaskBean", c.weekly);
            // Without today's stamp the saved tasks would count as an earlier day's and could be
            // replaced by a new draw before the dot is looked at.
            GameBean::WriteTime("dayTaskTime", FrameworkInit::GetNowTime());  // drawn today
        });
        EXPECT_EQ(ActiveSelf("b_task/dot"), c.dot);
        TearDown();
        SetUp();
    }
    // A change raised by the task manager refreshes the dot.
    Open();
    EXPECT_FALSE(ActiveSelf("b_task/dot"));
    // Changing the list alone tells the lobby nothing. The dot turns on through the call that
    // follows, with no frame run in between, so the lobby must be listening to the task manager.
    TaskManager::dailyTaskBeanList = {{"d01", TaskBean{"d01", 3, 1}}};
    TaskManager::UpdateTaskProgress();
    EXPECT_TRUE(ActiveSelf("b_task/dot"));
}

// The hint needs progress 5 and at least one skill below its last level, and it is given once per
// run. The last part reloads the lobby without a reset to see that the static flag silences the
// second visit.
TEST_F(LobbyTest, SkillHintShowsOncePerRunWhileASkillCanGrow) {
    const std::vector<YangchengData>& table = GameData::instance().yangchengData;
    ASSERT_FALSE(table.empty());
    std::vector<int> maxed;
    // Levels count from zero up to the last price entry, so a skill with six prices would end at
    // level 5.
    for (const YangchengData& skill : table) maxed.push_back(static_cast<int>(skill.price.size()) - 1);
    std::vector<int> oneBelow = maxed;
    // Lowers the second skill alone, which shows that one skill with room to grow is enough.
    oneBelow[1] -= 1;
    struct Case {
        const char* name;
        int progress;
        std::vector<int> levels;
        bool hint;
    };
    const Case cases[] = {
        {"progress 4", 4, oneBelow, false},
        {"every skill at its last level", 5, maxed, false},
        {"one skill below its last level", 5, oneBelow, true},
    };
    // The dot and the call for attention, which plays whenever the button shows.
    auto hinting = [] {
        auto* anim = LevelControl::instance->ui.Find<engine::Animation>("b_yangcheng");
        // An animation on a hidden button is not playing, so for a hidden button it is enough that
        // "Attention" is set to start on enabling. On a visible button it must really be running.
        const bool calling = anim && anim->playOnEnable == "Attention" &&
                             (anim->IsPlaying("Attention") || !anim->gameObject()->activeInHierarchy());
        return ActiveSelf("b_yangcheng/dot") && calling;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open([&] {
            SetProgress(c.progress);
            GameBean::skillLv = c.levels;
        });
        EXPECT_EQ(hinting(), c.hint);
        // The flag follows progress alone. With every skill at its last level no hint appears, yet
        // the run's one chance is marked as used.
        EXPECT_EQ(LevelControl::isShowYangChengPoint, c.progress >= 5);
        TearDown();
        SetUp();
    }
    // Once a run: the next lobby stays quiet; pressing the button stops a running hint.
    StandIn skills("YangCheng");
    Open([&] {
        SetProgress(5);
        GameBean::skillLv = oneBelow;
    });
    ASSERT_TRUE(hinting());
    LoadScene::loadNewScene(SceneName::Level);
    Frames(2);
    EXPECT_FALSE(hinting());
    // Clearing the flag by hand imitates a new run, so a running hint is available again for the
    // button press to stop.
    LevelControl::isShowYangChengPoint = false;
    LoadScene::loadNewScene(SceneName::Level);
    Frames(2);
    ASSERT_TRUE(hinting());
    Press("b_yangcheng");
    EXPECT_FALSE(hinting());
    // Stopping the animation must also put the button back to its normal scale, or it would stay
    // frozen at whatever size the last animated frame had.
    EXPECT_EQ(LevelControl::instance->ui.FindObject("b_yangcheng")->transform()->localScale().x, 1.0f);
}

// Follows the chest along its timeline: no payment 0.4 s after the press, 30 coins by 0.7 s, the
// looping animation by 1.2 s. Leaving is blocked until the payment has been made.
TEST_F(LobbyTest, KeyChestAnimatesByKeysAndPaysOnlyOnItsEndEvent) {
    Open([] {
        GameBean::playerKeyNum = 4;
        GameBean::playerGolds = 0;
    });
    LevelControl& lobby = *LevelControl::instance;
    EXPECT_EQ(lobby.keyChest->keyBoxAnim->currentAnimation(), "jingzhi");
    GameBean::playerKeyNum = 5;
    // The key count was changed behind the lobby's back, so the display has to be refreshed for
    // the chest to switch from its four-key to its five-key animation.
    lobby.updateHUD();
    EXPECT_EQ(lobby.keyChest->keyBoxAnim->currentAnimation(), "kekai");
    Press("b_keyBox");
    Seconds(2.1);
    Press("b_openBox");
    EXPECT_EQ(lobby.keyChest->boxResultAnim->currentAnimation(), "baoxiangkai");
    Seconds(0.4);
    EXPECT_EQ(GameBean::playerGolds, 0) << "nothing before the chest's \"end\"";
    EXPECT_FALSE(Shown("b_continueBox")) << "leaving now would lose the rewards";
    PressBack();
    Frames(1);
    EXPECT_TRUE(Shown("p_boxResult")) << "nor does the back key leave";
    Seconds(0.3);
    EXPECT_EQ(GameBean::playerGolds, 30);
    EXPECT_TRUE(Shown("b_continueBox"));
    Seconds(0.5);
    EXPECT_EQ(lobby.keyChest->boxResultAnim->currentAnimation(), "baoxiangxunhuan");
    // Two more seconds let the loop run on, so a payment tied to any finished animation, and not
    // to the opening's own end event, would show up here as extra coins.
    Seconds(2);
    EXPECT_EQ(GameBean::playerGolds, 30) << "the loop pays nothing more";
    PressBack();  // now it goes on, as the button does
    Seconds(1);
    EXPECT_FALSE(Shown("p_boxResult"));
    EXPECT_EQ(GameBean::playerGolds, 30);
}

// Plays the opening without a purchase. The reward row must be missing after one second and
// present after two, when the "buy" animation has finished and the panel has closed.
TEST_F(LobbyTest, PiggyOpeningShowsItsCoinsWhenBuyCompletes) {
    Open([] {
        GameBean::isFirstShowPig = 1;
        GameBean::pigLv = 1;  // raised by the purchase
    });
    LevelControl& lobby = *LevelControl::instance;
    LevelControl::pigGetGold = 3000;
    // The reward list is static, so it is emptied to make sure that the row found at the end comes
    // from this opening.
    MarketControl::lastReward.clear();
    lobby.showPigOpen();
    EXPECT_TRUE(Shown("p_pigOpen"));
    EXPECT_EQ(lobby.piggyBank->pigOpenAnim->skin(), "1");
    EXPECT_EQ(lobby.piggyBank->pigOpenAnim->currentAnimation(), "buy");
    Seconds(1.0);
    EXPECT_TRUE(MarketControl::lastReward.empty());
    Seconds(1.0);
    EXPECT_EQ(MarketControl::lastReward, (std::vector<MarketControl::RewardEntry>{{6, 3000}}));
    EXPECT_FALSE(Shown("p_pigOpen"));
}

TEST_F(LobbyTest, ButtonsSendTheirNewPlayerEvents) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
    std::vector<std::unique_ptr<StandIn>> screens;
    for (const char* s : {"Sign", "Task", "Awheel", "Endless", "YangCheng"})
        screens.push_back(std::make_unique<StandIn>(s));
    Open(
        [] {
            SetProgress(10);
            // Already signed in today, so the sign-in screen does not open by itself over the
            // lobby and the events come from the presses alone.
            GameBean::isSignToDay = 1;
            GameBean::signTime = FrameworkInit::GetNowTime();
        },
        [](FrameworkInit&) {});
    // A precondition of the whole table: the events checked here are those of new players.
    ASSERT_TRUE(FrameworkInit::isNewPlayer);
    struct Case {
        const char* button;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"b_sign", {"signIn", "Signin"}}, {"b_task", {"renwu"}},       {"b_shop", {"event_9", "shop"}},
        {"b_setting", {"setup"}},         {"b_awheel", {"turntable"}}, {"b_endless", {"endless"}},
        {"b_yangcheng", {"strengthen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Forgets the calls made at start-up and by earlier buttons, so the list compared below
        // holds this press alone, in the order sent.
        sdk.calls.clear();
        Press(c.button);
        std::vector<std::string> sent;
        for (const auto& call : sdk.CallsOf("OnCustomEvent")) sent.push_back(std::get<std::string>(call.args.at(0)));
        EXPECT_EQ(sent, c.events);
    }
}

}  // namespace

namespace {

// Strict comparisons mean that rectangles which merely touch do not overlap: one from x = 0 with
// width 10 and one starting at x = 10 give false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Lays the lobby out at four screen sizes, forces the listed buttons on and compares the
// rectangles of buttons, their texts and the visible chapter cards pair by pair.
TEST_F(LobbyTest, AtRestNoCardOrButtonSitsUnderAnother) {
    const std::vector<std::string> buttons = {
        "b_sign",     "b_task",         "b_awheel",  "b_huodong",   "b_topRewards", "b_rank",
        "b_freeCoin", "b_rate",         "b_shop",    "b_keyBox",    "b_pig",        "b_noAds",
        "b_xinshou",  "b_limitedGifts", "b_endless", "b_yangcheng", "b_setting"};
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{1280, 720}, Case{2340, 1080}, Case{1920, 1080}, Case{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Set before Open, so the lobby is laid out for this size from the start.
        engine::Device::SetScreenSize(c.w, c.h);
        Open();
        // Every button a phone may show, with its label and timer.
        std::vector<std::pair<std::string, engine::Rect>> rects;
        for (const std::string& b : buttons) {
            engine::GameObject* go = LevelControl::instance->ui.RequireObject(b);
            go->SetActive(true);
            // Takes the button's own rectangle and those of its texts, since a label or timer may
            // reach beyond the button. Other children, such as icons, are left out.
            for (engine::RectTransform* part : go->GetComponentsInChildren<engine::RectTransform>())
                if (part->gameObject() == go || part->GetComponent<engine::Text>())
                    rects.emplace_back(b, part->worldRect());
        }
        // Cards scroll inside the map, which clips them; those in view are whole.
        const engine::Rect view = LevelControl::instance->ui.Require<engine::RectTransform>("map")->worldRect();
        int cardsInView = 0;
        for (int n = 1; n <= LevelControl::kChapters; ++n) {
            const engine::Rect card =
                LevelControl::instance->ui.Require<engine::RectTransform>("chapter_" + std::to_string(n))->worldRect();
            // Cards scrolled entirely out of the map are skipped. One that is even partly visible
            // must fit completely, which rules out a card cut off at the edge at rest.
            if (!Overlap(card, view)) continue;
            ++cardsInView;
            EXPECT_GE(card.x, view.x - 0.5f) << "chapter " << n << " is cut at the left";
            EXPECT_LE(card.x + card.w, view.x + view.w + 0.5f) << "chapter " << n << " is cut at the right";
            rects.emplace_back("chapter_" + std::to_string(n), card);
        }
        EXPECT_GE(cardsInView, 3);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].first != rects[j].first) {
                    // Rectangles under the same name are not compared, as a label normally lies on
                    // its own button.
                    EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
                        << rects[i].first << " and " << rects[j].first;
                }
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

TEST_F(LobbyTest, NewcomerPackButtonShowsWhileItsOfferRunsAndOpensTheShopsPack) {
    Open([this] {
        GameBean::isBuyXinShouLibao = 0;
        GameBean::dateTime_xinshou = In(kHour);
    });
    ASSERT_TRUE(Shown("b_xinshou"));
    EXPECT_EQ(TextOf("t_xinshouTime"), "01:00:00");
    Press("b_xinshou");
    Frames(1);
    // The pack's panel belongs to the shop, so the question goes to MarketControl and not to the
    // lobby's widgets.
    EXPECT_TRUE(MarketControl::instance->isOpen("p_xinshou"));
}

// The two requests are served in order within the frames that Open runs. The starting chapter ID
// of 3 shows that the lobby really sets it to 0, the first chapter.
TEST_F(LobbyTest, TheTutorialsRequestOpensTheLevelListThenTheInformationScreen) {
    std::vector<std::string> opened;
    for (const char* scene : {"LevelSelect", "LevelInfor"})
        engine::SceneManager::Register(scene,
                                       [&opened, scene](engine::SceneBuildContext&) { opened.emplace_back(scene); });
    Open([] {
        GuideManange::isAutoOpenSelectLevel = GuideManange::isAutoOpenLevelInfor = true;
        GameBean::currentChapterID = 3;
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"LevelSelect", "LevelInfor"}));
    EXPECT_EQ(GameBean::currentChapterID, 0);
    // The requests are cleared once served; left standing, they would open both screens again at
    // the next visit to the lobby.
    EXPECT_FALSE(GuideManange::isAutoOpenSelectLevel);
    EXPECT_FALSE(GuideManange::isAutoOpenLevelInfor);
}

}  // namespace

namespace {

// Takes the two sides of the purchase limit, which is 1000 coins for the level 0 bank. From there
// on the lobby icon changes to its full picture, although the bank holds 3000, while the picture
// on the panel stays the same.
TEST_F(LobbyTest, PiggyButtonShowsAFullBankOnceItCanBeBought) {
    struct Case {
        int saved;
        const char* button;
        bool canBuy;
    };
    for (const Case& c : {Case{999, "lobby_pig_0", false}, Case{1000, "lobby_pig_0_full", true}}) {
        SCOPED_TRACE(c.saved);
        Open([&] {
            GameBean::isFirstShowPig = 1;
            GameBean::pigLv = 0;
            GameBean::pigSaveCurrentGold = c.saved;
        });
        const engine::UiTree& ui = LevelControl::instance->ui;
        EXPECT_EQ(ui.Require<engine::Image>("i_pigIcon")->sprite->name, c.button);
        EXPECT_EQ(ui.Require<engine::Image>("i_pigPanel")->sprite->name, "lobby_pig_0");
        EXPECT_EQ(ui.Require<engine::Text>("t_pigPrice")->outlineColor,
                  c.canBuy ? LevelControl::instance->piggyBank->c_canBuyOutline
                           : LevelControl::instance->piggyBank->c_cannotBuyOutline);
        // The buy button draws attention to itself only when buying is possible; otherwise no
        // animation is set to start with it.
        EXPECT_EQ(ui.Require<engine::Animation>("b_buyPig")->playOnEnable, c.canBuy ? "Attention" : "");
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// A piggy bank bought in the lobby (the publisher answer naming its id) pays its coins, raises the piggy level and
// plays the opening; PigMananger read the stored piggy values when the lobby started.
TEST_F(LobbyTest, ABoughtPiggyBankOpensInTheLobbyAndPays) {
    // These two keys feed PigMananger and are separate from the GameBean piggy fields, which are
    // given different values below so that the two cannot be confused.
    engine::PlayerPrefs::SetInt("pigLevel", 2);
    engine::PlayerPrefs::SetInt("pigGolds", 700);
    ASSERT_TRUE(Open([] {
        GameBean::isFirstShowPig = 1;
        GameBean::pigLv = 0;
        GameBean::pigSaveCurrentGold = 3000;
        GameBean::playerGolds = 0;
    }));
    EXPECT_EQ(PigMananger::pigLevel, 2);
    EXPECT_EQ(PigMananger::pigGolds, 700);
    // Open's default callback leaves the SDK off, so the component that receives purchase answers
    // is added here and given a frame to start.
    SdkControl* sdk = FrameworkInit::instance->gameObject()->AddComponent<SdkControl>();
    Frames(1);
    const IAPSettings* pig = ProductCatalogue::ByName("iap_15_pig_0");
    ASSERT_TRUE(pig);
    // The product is identified by its id, as in a publisher's answer. The whole effect is checked
    // right after the call: 3000 coins, level 0 raised to 1 and the opening panel on screen.
    sdk->successCallBack(0, pig->iapProductId, false);
    EXPECT_EQ(GameBean::playerGolds, 3000);
    EXPECT_EQ(GameBean::pigLv, 1);
    EXPECT_EQ(LobbyPiggyBank::pigGetGold, 3000);
    EXPECT_TRUE(Shown("p_pigOpen"));
}

}  // namespace

namespace {

// The lobby's wheel: its button opens it, a coin spin and a video spin (at once on the desktop) land and pay in the
// reward pop-up, and the day's second spin closes the wheel and takes the button away.
TEST_F(LobbyTest, TheWheelSpinsTwiceADayFromTheLobbyAndPaysInThePopUp) {
    engine::SceneManager::Register("Awheel", BuildAwheelScene);
    Open([] {
        GameBean::adsAwheelCount = 0;
        GameBean::playerGolds = 1000;
    });
    ASSERT_TRUE(Shown("b_awheel"));
    Press("b_awheel");
    Frames(3);
    AwheelControl* wheel = AwheelControl::instance.get();
    ASSERT_TRUE(wheel && wheel->ui.ok());
    // Shortens the turning time so that both spins finish quickly.
    wheel->rotateDuration = 0.3f;
    for (int spin = 0; spin < 2; ++spin) {
        // Cleared before each spin, so the count below proves exactly one reward pop-up per spin
        // and not a sum over both.
        infos.clear();
        spin == 0 ? wheel->spinGold() : wheel->spin();
        // Waits for the wheel to report that it has stopped, within a bound, so a wheel that never
        // lands fails the test and does not hang it.
        ASSERT_TRUE(RunUntil([&] { return !wheel->isStart; }, 120));
        EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                                [](const std::string& l) { return l.rfind("TipsControl: received", 0) == 0; }),
                  1)
            << "spin " << spin;
        // Gives the pop-up and whatever follows it time to finish: the next spin after the first
        // round, the closing of the wheel after the second.
        Seconds(2.5);
    }
    EXPECT_EQ(AwheelControl::ChipCount(), 1) << "the video spin's chip";
    EXPECT_FALSE(AwheelControl::instance) << "the day's last spin closed the wheel";
    EXPECT_FALSE(Shown("b_awheel"));
}

}  // namespace
