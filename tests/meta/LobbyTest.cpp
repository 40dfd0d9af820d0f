#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "economy/MarketControl.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ChapterControl.h"
#include "meta/LevelControl.h"
#include "meta/LevelScene.h"
#include "support/game/FrameworkFixture.h"

namespace {

constexpr int kLanguageEnglish = 1;

class LobbyTest : public framework_test::FrameworkFixture {
protected:
    void TearDown() override {
        LevelControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // The framework, then whatever the test sets in the save, then the lobby loaded in place as the game does.
    LevelControl* Open(const std::function<void()>& arrange = {}, std::function<void(FrameworkInit&)> fw = {}) {
        Boot(fw ? std::move(fw) : [](FrameworkInit& f) { f.isUseSdk = false; });
        Frames(1);
        GameBean::gameLanguage = kLanguageEnglish;
        if (arrange) arrange();
        engine::SceneManager::Register("Level", BuildLevelScene);
        LoadScene::loadNewScene(SceneName::Level);
        Frames(2);
        return LevelControl::instance.get();
    }
    static bool Shown(const char* widget) {
        engine::GameObject* go = LevelControl::instance->ui.FindObject(widget);
        return go && go->activeInHierarchy();
    }
    static std::string TextOf(const char* widget) {
        return LevelControl::instance->ui.Require<engine::Text>(widget)->text;
    }
    static void Press(const char* widget) {
        LevelControl::instance->ui.Require<engine::Button>(widget)->onClick.Invoke();
    }
    // Stars per level index, the rest of a 200-level list without any.
    static void Stars(const std::vector<std::pair<int, int>>& starred) {
        GameBean::levelBeanList.assign(200, {});
        for (auto [index, stars] : starred) GameBean::levelBeanList[static_cast<std::size_t>(index)].levelStar = stars;
    }
};

TEST_F(LobbyTest, ChapterLocksAndStarsFollowTheSave) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> starred;
        std::vector<bool> locked;  // chapters 1..4
        std::vector<std::string> stars;
    };
    std::vector<std::pair<int, int>> full;
    for (int i = 0; i < 40; ++i) full.emplace_back(i, 3);
    const std::vector<Case> cases = {
        {"fresh save", {}, {false, true, true, true}, {"0/120", "0/120", "0/120", "0/120"}},
        {"level 39 only", {{38, 3}}, {false, true, true, true}, {"3/120", "0/120", "0/120", "0/120"}},
        {"chapter 1 full", full, {false, false, true, true}, {"120/120", "0/120", "0/120", "0/120"}},
        // Level 80 alone unlocks chapter 3 and counts in chapter 2; chapter 2 itself stays locked.
        {"level 80 only", {{79, 1}, {80, 2}}, {false, true, false, true}, {"0/120", "1/120", "2/120", "0/120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stars(c.starred);
        for (int chapter = 1; chapter <= 4; ++chapter) {
            EXPECT_EQ(ChapterControl::IsLocked(chapter), c.locked[chapter - 1]) << "chapter " << chapter;
            EXPECT_EQ(std::to_string(ChapterControl::Stars(chapter)) + "/120", c.stars[chapter - 1]);
        }
    }
    // The cards show the same from a save the lobby opens on.
    Open([] { Stars({{39, 2}, {40, 3}}); });
    ASSERT_NE(LevelControl::instance.get(), nullptr);
    EXPECT_FALSE(LevelControl::instance->chapters[1]->isLock);
    EXPECT_TRUE(LevelControl::instance->chapters[2]->isLock);
    EXPECT_EQ(TextOf("chapter_1/stars/t_star"), "2/120");
    EXPECT_EQ(TextOf("chapter_2/stars/t_star"), "3/120");
    EXPECT_FALSE(Shown("chapter_2/lock"));
    EXPECT_TRUE(Shown("chapter_3/lock"));
    EXPECT_FALSE(Shown("chapter_3/stars"));
}

TEST_F(LobbyTest, UnlockedChapterOpensTheInformationScreenWhileThereIsNoLevelList) {
    Open([] {
        GameBean::levelBeanList.assign(200, {});
        for (int i = 0; i < 42; ++i) GameBean::levelBeanList[i].levelStar = 1;
    });
    engine::SceneManager::Register("LevelInfor", [](engine::SceneBuildContext&) {});
    LevelControl::instance->chapters[2]->click();  // locked: nothing opens
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LevelInfor"), nullptr);
    LevelControl::instance->chapters[1]->click();
    Frames(1);
    EXPECT_EQ(GameBean::currentChapterID, 1);
    EXPECT_EQ(GameBean::currentLevelID, 42);  // the next level to play in chapter 2
    EXPECT_NE(engine::SceneManager::GetSceneByName("LevelInfor"), nullptr);
}

TEST_F(LobbyTest, FreeCoinVideoPaysByCountryAndCountsPerDay) {
    struct Case {
        const char* country;
        int coins;
    };
    for (const Case& c : {Case{"US", 10}, Case{"DE", 300}}) {
        SCOPED_TRACE(c.country);
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        sdk.SetResult("getCountryZipCode", std::string(c.country));
        sdk.SetResult("HasVideo", true);
        Open(
            [] {
                FrameworkInit::moremoteConfig["ads_daily_enable"] = "1";
                FrameworkInit::moremoteConfig["today_dailyAds_num"] = "2";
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
        VeskPlatform::FinishWatchVideo.Invoke();
        EXPECT_EQ(GameBean::playerGolds, 100 + c.coins);
        EXPECT_EQ(MarketControl::lastReward, (std::vector<MarketControl::RewardEntry>{{6, c.coins}}));
        EXPECT_EQ(GameBean::adsWatchValues, 2);
        EXPECT_FALSE(Shown("b_freeCoin")) << "the day's videos are used up";
        TearDown();
        SetUp();
    }
}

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
            GameBean::playerGolds = 0;
            std::fill(GameBean::playerProp.begin(), GameBean::playerProp.end(), 0);
        });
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
            Seconds(1);
        }
        EXPECT_EQ(GameBean::playerKeyNum, c.keysLeft);
        EXPECT_EQ(GameBean::playerGolds, c.coins);
        int props = 0;
        for (int n : GameBean::playerProp) props += n;
        EXPECT_EQ(props, c.props);
        TearDown();
        SetUp();
    }
}

TEST_F(LobbyTest, PiggyBankShowsItsLevelAndGoesAwayAfterTheLast) {
    struct Case {
        int pigLv, saved;
        bool shown;
        const char* value;
        bool canBuy, full;
    };
    for (const Case& c : {Case{0, 0, true, "3000", false, false}, Case{0, 1000, true, "3000", true, false},
                          Case{1, 8000, true, "8000", true, true}, Case{3, 0, false, "", false, false}}) {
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

TEST_F(LobbyTest, FloatingPackAndChestDrawByTheirWeights) {
    Open();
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
    for (int i = 0; i < 20; ++i) {
        const int golds = GameBean::playerGolds, aims = GameBean::playerProp[6];
        LevelControl::instance->floatPayout();
        ASSERT_EQ(MarketControl::lastReward.size(), 1u);
        const auto [type, amount] = MarketControl::lastReward[0];
        if (type == 6) {
            EXPECT_EQ(GameBean::playerGolds - golds, 30);
        }
        if (type == 9) {
            EXPECT_EQ(GameBean::playerProp[6] - aims, 1);
        }
        EXPECT_NE(type, 7) << "prop 6 shows as type 9";
        EXPECT_EQ(amount, type == 6 ? 30 : 1);
    }
    EXPECT_EQ(GameBean::adsFloatWatchValues, 20);
}

TEST_F(LobbyTest, BackKeyClosesTheTopPanelThenAsksToQuit) {
    Open([] {
        GameBean::isFirstShowPig = 1;
        GameBean::pigLv = 0;
        GameBean::pigSaveCurrentGold = 0;
    });
    Press("b_pig");
    Frames(1);
    ASSERT_TRUE(Shown("p_pig"));
    PressBack();
    Seconds(1);
    EXPECT_FALSE(Shown("p_pig"));
    auto quitShown = [] {
        engine::GameObject* go = TipsControl::instance->ui.FindObject("view_quit");
        return go && go->activeInHierarchy();
    };
    EXPECT_FALSE(quitShown());
    PressBack();
    Frames(2);
    EXPECT_TRUE(quitShown());
}

TEST_F(LobbyTest, ButtonsOfScreensTheGameDoesNotHaveStayHidden) {
    Open([] {
        engine::SceneManager::Register("Task", [](engine::SceneBuildContext&) {});
        SetProgress(20);
    });
    EXPECT_TRUE(Shown("b_task"));
    for (const char* hidden : {"b_sign", "b_awheel", "b_endless", "b_yangcheng", "b_huodong", "b_limitedGifts"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    for (const char* built : {"b_shop", "b_setting"}) EXPECT_TRUE(Shown(built)) << built;
    EXPECT_EQ(
        LevelControl::HiddenScreenButtons(),
        (std::vector<std::string>{"b_sign", "b_awheel", "b_endless", "b_yangcheng", "b_huodong", "b_limitedGifts"}));
}

}  // namespace

namespace {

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
