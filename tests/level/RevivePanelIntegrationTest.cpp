// The revive offer in the game scene: the doubling coin price, the daily video revives and their countdown, the
// revive packs, declining into the lose panel, endless play without an offer, and the streak warning.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "economy/ProductCatalogue.h"
#include "economy/SdkControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/ResultPanels.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "support/game/LevelFixture.h"

namespace {

using engine::GameObject;
using Result = GameHUDControl::Result;

constexpr int kSecond = 60;  // frames

class Revive : public game_test::LevelFixture {
protected:
    static bool Shown(const engine::Handle<GameObject>& go) { return go && go->activeInHierarchy(); }
    bool Shown(const char* widget) const {
        GameObject* go = hud->revivePanel->reviveUi.FindObject(widget);
        return go && go->activeInHierarchy();
    }
    // Runs until the chains' push-back has released them.
    void FinishRevive() {
        RunUntil([&] { return !GameHUDControl::isGamePause; }, 20 * kSecond);
        ASSERT_FALSE(GameHUDControl::isGamePause) << "the push-back never released the chain";
        eng->RunFrames(kSecond / 2);
        ASSERT_FALSE(Shown(hud->revivePanel->p_moveBack));
    }
    std::string Price() const { return hud->revivePanel->t_revivePrice->text; }
};

// Coin revives double the next price; a video revive between leaves the count but the price still doubles.
TEST_F(Revive, CoinPricesDoubleWithinALevel) {
    Play(0, 0, [] { GameBean::playerGolds = 10000; });
    struct Step {
        int videosLeft;
        const char* pay;  // the button pressed
        const char* price;
        int coinsAfter;
        int endBackNum;
    };
    const Step steps[] = {{0, "b_reviveCoins", "600", 9400, 1},
                          {1, "b_reviveAds", "1200", 9400, 1},
                          {0, "b_reviveCoins", "2400", 7000, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.price);
        GameBean::todayAdsReviveNum = s.videosLeft;
        hud->showReborn();
        ASSERT_TRUE(Shown(hud->revivePanel->p_moveBack));
        EXPECT_TRUE(GameHUDControl::isGamePause);
        EXPECT_EQ(Price(), s.price);
        EXPECT_EQ(hud->revivePanel->t_revivePricePack1->text, s.price);
        Press(hud->revivePanel->reviveUi, s.pay);
        EXPECT_EQ(GameBean::playerGolds, s.coinsAfter);
        EXPECT_EQ(hud->endBackNum, s.endBackNum);
        FinishRevive();
        EXPECT_EQ(shooter->Player_off, 0);
    }
    EXPECT_EQ(GameBean::todayAdsReviveNum, 0);
}

// The video view shows only while video revives are left today, once per level; a video revive takes one.
TEST_F(Revive, TheVideoOfferFollowsTheDailyCount) {
    for (int left : {0, 2}) {
        SCOPED_TRACE(left);
        shooter = nullptr;
        Play(0, 0, [left] { GameBean::todayAdsReviveNum = left; });
        hud->showReborn();
        EXPECT_EQ(Shown(hud->revivePanel->view_freeRevive), left > 0);
        EXPECT_EQ(Shown(hud->revivePanel->view_goldRevive), left == 0);
        if (left == 0) continue;
        EXPECT_EQ(hud->revivePanel->t_reviveCutDownTime->text, "5");
        Press(hud->revivePanel->reviveUi, "b_reviveAds");
        EXPECT_EQ(GameBean::todayAdsReviveNum, left - 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("todayAdsReviveNum"), left - 1);
        EXPECT_EQ(hud->endBackNum, 0);
        FinishRevive();
        hud->showReborn();
        EXPECT_FALSE(Shown(hud->revivePanel->view_freeRevive)) << "the video revive is offered once a level";
    }
}

// A second press while the panel closes neither charges nor revives again, nor declines the revive under way.
TEST_F(Revive, APressWhileTheOfferClosesIsIgnored) {
    Play(0, 0, [] {
        GameBean::playerGolds = 2000;
        GameBean::todayAdsReviveNum = 0;
    });
    hud->showReborn();
    eng->RunFrames(kSecond / 2);
    auto* coins = hud->revivePanel->reviveUi.Find<engine::Button>("b_reviveCoins");
    coins->onClick.Invoke();
    coins->onClick.Invoke();
    hud->revivePanel->reviveUi.Find<engine::Button>("b_cancelMoveBack")->onClick.Invoke();
    EXPECT_EQ(GameBean::playerGolds, 1400);
    EXPECT_EQ(hud->endBackNum, 1);
    EXPECT_NE(shooter->Player_off, 1) << "the revive was declined after all";
    FinishRevive();
    EXPECT_EQ(shooter->Player_off, 0);
}

// With the SDK in use the video revive waits for the finished video; only then a revive is taken from today's.
TEST_F(Revive, WithTheSdkTheVideoReviveWaitsForTheVideo) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
    sdk.SetResult("HasVideo", true);
    sdk.videosFinish = false;
    Play(0, 0, [] {
        FrameworkInit::instance->isUseSdk = true;
        GameBean::todayAdsReviveNum = 2;
    });
    hud->showReborn();
    eng->RunFrames(kSecond / 2);
    Press(hud->revivePanel->reviveUi, "b_reviveAds");
    EXPECT_EQ(sdk.CountOf("ShowVideo"), 1u);
    eng->RunFrames(kSecond);
    EXPECT_TRUE(Shown(hud->revivePanel->p_moveBack));
    EXPECT_EQ(GameBean::todayAdsReviveNum, 2);

    sdk.Answer("onFinishWatchVideo", "");
    eng->RunFrames(2);
    EXPECT_EQ(GameBean::todayAdsReviveNum, 1);
    EXPECT_EQ(hud->endBackNum, 0);
    FinishRevive();
}

// A revive paid by a pack (its purchase's fulfilment revives with state 2) takes neither a coin revive nor a video
// revive, yet pushes back like the others.
TEST_F(Revive, APackReviveTakesNeitherCount) {
    Play(0, 0, [] {
        GameBean::playerGolds = 0;
        GameBean::todayAdsReviveNum = 2;
    });
    hud->showReborn();
    hud->revivePanel->reviveState = 2;
    hud->revive();
    EXPECT_EQ(hud->endBackNum, 0);
    EXPECT_EQ(GameBean::todayAdsReviveNum, 2);
    EXPECT_EQ(GameBean::playerGolds, 0);
    FinishRevive();
    EXPECT_EQ(shooter->Player_off, 0);
}

// The countdown reads 5, 4, 3, 2, 1, 0 a second apart and gives way to the coin view 6 s after it opened.
TEST_F(Revive, TheCountdownSwitchesToTheCoinViewAfterSixSeconds) {
    Play(0);
    hud->showReborn();
    eng->RunFrames(kSecond / 2);
    for (int k = 5; k >= 0; --k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Shown(hud->revivePanel->view_freeRevive));
        EXPECT_EQ(hud->revivePanel->t_reviveCutDownTime->text, std::to_string(k));
        eng->RunFrames(kSecond);
    }
    EXPECT_FALSE(Shown(hud->revivePanel->view_freeRevive));
    EXPECT_TRUE(Shown(hud->revivePanel->view_goldRevive));
    EXPECT_TRUE(Shown("b_reviveCoins"));
    EXPECT_EQ(Price(), "600");
}

struct PackCase {
    int progress;
    int coins;
    const char* remote;
    int packState;
    bool coinButton, pack1, pack2;
};

// From progress 14, short of coins and with the remote switch on, a pack replaces the coin button: pack 1, or
// pack 2 while pack 1 is the one bought.
TEST_F(Revive, RevivePacksReplaceTheCoinButtonWhenCoinsRunShort) {
    const PackCase cases[] = {{13, 0, "1", 0, true, false, false}, {14, 600, "1", 0, true, false, false},
                              {14, 0, "0", 0, true, false, false}, {14, 0, "1", 0, false, true, false},
                              {14, 0, "1", 1, false, false, true}, {14, 0, "1", 2, false, true, false}};
    for (const PackCase& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + ", coins " + std::to_string(c.coins) + ", switch " +
                     c.remote + ", pack state " + std::to_string(c.packState));
        shooter = nullptr;
        Play(0, 0, [c] {
            for (int i = 0; i < c.progress; ++i) GameBean::levelBeanList.at(static_cast<std::size_t>(i)).levelStar = 1;
            GameBean::playerGolds = c.coins;
            GameBean::todayAdsReviveNum = 0;
            GameBean::revivePackageState = c.packState;
            GameBean::revivePackageShow = 0;
            FrameworkInit::moremoteConfig["fuhuolibao_enable"] = c.remote;
        });
        hud->showReborn();
        EXPECT_TRUE(Shown(hud->revivePanel->view_goldRevive));
        EXPECT_EQ(Shown("b_reviveCoins"), c.coinButton);
        EXPECT_EQ(Shown(hud->revivePanel->view_revive_package_1), c.pack1);
        EXPECT_EQ(Shown(hud->revivePanel->view_revive_package_2), c.pack2);
        EXPECT_EQ(GameBean::revivePackageShow, c.pack2 ? 1 : 0);
        if (!c.coinButton) {
            // The pack view's coin button is short of coins too: it only offers coins, nothing is spent.
            Press(hud->revivePanel->reviveUi, c.pack1 ? "b_reviveCoinsPack1" : "b_reviveCoinsPack2");
            EXPECT_EQ(GameBean::playerGolds, c.coins);
            EXPECT_TRUE(Shown(hud->revivePanel->p_moveBack));
        }
    }
}

// Declining with a shot in flight: the panel closes, the loss waits for the shot, then the chain drains into the
// hole and the lose panel opens.
TEST_F(Revive, DecliningWaitsForTheLastShotAndEndsInTheLosePanel) {
    Play(0);
    FireUpwards();

    hud->showReborn();
    ASSERT_TRUE(Shown(hud->revivePanel->p_moveBack));
    Press(hud->revivePanel->reviveUi, "b_cancelMoveBack");
    EXPECT_EQ(shooter->Player_off, 1);
    EXPECT_FALSE(GameHUDControl::isGamePause);
    int waited = 0;
    for (; shooter->LastBall && waited < 5 * kSecond; ++waited) {
        ASSERT_FALSE(GameHUDControl::isLose) << "the loss did not wait for the shot";
        eng->RunFrames(1);
    }
    EXPECT_GT(waited, 5);
    EXPECT_FALSE(Shown(hud->revivePanel->p_moveBack));
    RunUntil([&] { return hud->result != Result::None; }, 120 * kSecond);
    ASSERT_EQ(hud->result, Result::Lost);
    ASSERT_TRUE(hud->resultPanel);
    EXPECT_EQ(hud->resultPanel->kind, ResultPanels::Kind::Lose);
    for (auto& line : shooter->SetOfLines) EXPECT_TRUE(line->GeneratedBalls.empty());
}

// An endless run that reaches the hole is over: no offer, the run ends.
TEST_F(Revive, AnEndlessRunHasNoRevive) {
    Play(0, 1, [] {
        GameBean::jiangliActivity = true;
        GameBean::jiangliLv = 2;
    });
    hud->showReborn();
    EXPECT_FALSE(Shown(hud->revivePanel->p_moveBack));
    EXPECT_FALSE(Shown(hud->revivePanel->p_loseRewarde));
    EXPECT_EQ(shooter->Player_off, 1);
    RunUntil([&] { return hud->result != Result::None; }, 120 * kSecond);
    EXPECT_EQ(hud->result, Result::EndlessOver);
}

// Declining on a win streak warns first, with the boat of the streak level; closing the warning returns to the
// offer, confirming it declines and ends the streak.
TEST_F(Revive, DecliningOnAStreakShowsTheWarningOfItsLevel) {
    for (int lv : {1, 2, 3}) {
        SCOPED_TRACE(lv);
        shooter = nullptr;
        Play(0, 0, [lv] {
            GameBean::jiangliActivity = true;
            GameBean::jiangliLv = lv;
        });
        hud->showReborn();
        Press(hud->revivePanel->reviveUi, "b_cancelMoveBack");
        ASSERT_TRUE(Shown(hud->revivePanel->p_loseRewarde));
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(Shown(hud->revivePanel->view_jiangli_List[k - 1]), k == lv) << k;
        EXPECT_EQ(shooter->Player_off, 0);
        ASSERT_FALSE(FrameworkInit::closeList.empty());
        EXPECT_EQ(FrameworkInit::closeList.back()->obj_.get(), hud->revivePanel->p_loseRewarde.get());

        Press(hud->revivePanel->loseRewardeUi, "b_loseRewardeClose");
        eng->RunFrames(kSecond / 2);
        EXPECT_FALSE(Shown(hud->revivePanel->p_loseRewarde));
        EXPECT_TRUE(Shown(hud->revivePanel->p_moveBack)) << "back to the offer";
        EXPECT_TRUE(GameHUDControl::isGamePause);
        EXPECT_EQ(GameBean::jiangliLv, lv);

        Press(hud->revivePanel->reviveUi, "b_cancelMoveBack");
        Press(hud->revivePanel->loseRewardeUi, "b_loseRewardeConfirm");
        EXPECT_EQ(GameBean::jiangliLv, 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("jiangliLv", -1), 0);
        EXPECT_EQ(shooter->Player_off, 1);
        eng->RunFrames(kSecond / 2);
        EXPECT_FALSE(Shown(hud->revivePanel->p_loseRewarde));
        EXPECT_FALSE(Shown(hud->revivePanel->p_moveBack));
    }
}

}  // namespace

namespace {

// A revive pack bought while the offer is open revives with state 2 (no coin or video revive taken) and marks the
// pack bought; bought after the offer closed, it grants the rest and revives nothing.
TEST_F(Revive, ABoughtRevivePackRevivesOnlyFromTheOpenOffer) {
    Play(0, 0, [] {
        GameBean::todayAdsReviveNum = 2;
        GameBean::revivePackageState = 0;
    });
    SdkControl* sdk = GameObject::Create("sdk")->AddComponent<SdkControl>();
    const IAPSettings* pack = ProductCatalogue::ByName("iap_13_libao_revive_1");
    ASSERT_TRUE(pack);
    sdk->successCallBack(*pack);
    EXPECT_EQ(hud->revivePanel->reviveState, 0) << "no offer was open";
    EXPECT_EQ(GameBean::revivePackageState, 1);

    hud->showReborn();
    eng->RunFrames(kSecond / 2);
    sdk->successCallBack(*pack);
    EXPECT_EQ(hud->revivePanel->reviveState, 2);
    EXPECT_EQ(hud->endBackNum, 0);
    EXPECT_EQ(GameBean::todayAdsReviveNum, 2);
    FinishRevive();
    EXPECT_EQ(shooter->Player_off, 0);
}

// With the SDK the double reward waits for the finished video; without a video it shows the no-video tip.
TEST_F(Revive, WithTheSdkTheDoubleRewardWaitsForTheVideo) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
    sdk.SetResult("HasVideo", true);
    sdk.videosFinish = false;
    Play(0, 0, [] { FrameworkInit::instance->isUseSdk = true; });
    hud->currLevelStar = 3;
    hud->showWin();
    ResultPanels* p = hud->resultPanel.get();
    ASSERT_TRUE(p);
    const int golds = GameBean::playerGolds;
    p->click_doubleRewarde();
    EXPECT_EQ(sdk.CountOf("ShowVideo"), 1u);
    EXPECT_EQ(GameBean::playerGolds, golds);
    EXPECT_TRUE(hud->isShowInterstitial);
    sdk.Answer("onFinishWatchVideo", "");
    eng->RunFrames(2);
    EXPECT_EQ(GameBean::playerGolds, golds + p->rewardCoin);
    EXPECT_FALSE(hud->isShowInterstitial);
}

}  // namespace
