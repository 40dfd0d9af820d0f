/*
 * Opens the pop-ups on a booted framework and checks what they show, pay, store and ask of the
 * platform. Most tests call Open(), trigger a panel, run frames so that clips and messages can
 * finish, then read widgets by name along with GameBean and PlayerPrefs. Rewards pass through one
 * shared reveal, which has to end before its confirm button appears. Without the SDK an advert is
 * granted at once; with it, the scripted platform answers. The last tests build small scenes or a
 * real level, to check tips across a scene change and the drawing order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/text/LanguageMananger.h"
#include "support/game/FrameworkFixture.h"

using engine::PlayerPrefs;
using framework_test::kHour;
using framework_test::kMinute;

namespace {

constexpr int kLanguageEnglish = 1;

class TipsControlTest : public framework_test::FrameworkFixture {
protected:
    // The framework (desktop: adverts are granted at once unless told otherwise), then the pop-ups in English.
    TipsControl* Open(std::function<void(FrameworkInit&)> configure = {}) {
        // The caller's settings run after the default, so a test can switch the SDK back on. The
        // function is captured by value and does not depend on the lifetime of Open's parameter.
        Boot([configure](FrameworkInit& f) {
            f.isUseSdk = false;
            if (configure) configure(f);
        });
        Frames(1);  // the start scene is in place
        // Set before the pop-ups are made, because the tests compare English texts.
        GameBean::gameLanguage = kLanguageEnglish;
        eng->Instantiate(TipsControl::MakePrefab());
        Frames(1);
        return TipsControl::instance.get();
    }
    // Looks at the whole parent chain, so a widget inside a closed view counts as hidden even if
    // it is active itself. An unknown name gives false too.
    bool Shown(const char* widget) const {
        engine::GameObject* go = TipsControl::instance->ui.FindObject(widget);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& widget) const {
        auto* t = TipsControl::instance->ui.Find<engine::Text>(widget);
        // A missing widget gives a marker with its name, so the failure message says which one was
        // looked for.
        return t ? t->text : "<no text " + widget + ">";
    }
    // Runs the get-resources reveal to its end (the confirm button is up).
    bool RevealDone() {
        // Gives up after 300 frames and returns false, so a reveal that hangs fails the test
        // instead of blocking it.
        return RunUntil([this] { return Shown("b_confirmGetRes"); }, 60 * 5);
    }
    // Lets a closing clip finish.
    void Settle() { Frames(30); }
    // Looks for the exact log line in the current language. It searches all recorded lines, so a
    // tip given earlier in the same test still counts.
    bool Tipped(const std::string& key) const {
        const std::string line = "TipsControl: tip " + LanguageMananger::getText(key);
        return std::find(infos.begin(), infos.end(), line) != infos.end();
    }
};

TEST_F(TipsControlTest, OfflineEarningsPayFivePlusFivePerHourAndTheAdvertDoubles) {
    TipsControl* tips = Open();
    SetProgress(3);
    struct Row {
        int hours;
        bool advert;
        int coins;
    };
    // The pay is 5 + 5 x hours: 0 hours give 5 and 19 give 5 + 95 = 100, which the advert doubles
    // to 200.
    for (const Row& row : {Row{0, false, 5}, Row{19, false, 100}, Row{19, true, 200}}) {
        SCOPED_TRACE("hours " + std::to_string(row.hours) + (row.advert ? " by advert" : ""));
        GameBean::playerGolds = 10;
        // Moving the clock for each row gives each its own logOutTime, so the value stored by the
        // row before cannot satisfy the check below.
        Advance(kHour);
        tips->showOffline(row.hours, (row.hours + 1) * kHour);
        Frames(1);
        ASSERT_TRUE(Shown("view_offline"));
        // The panel shows the plain earnings even when the advert will double them, so the row's
        // 200 appears as 100.
        EXPECT_EQ(TextOf("t_offlineEarnings"), std::to_string(row.coins / (row.advert ? 2 : 1)));
        if (row.advert)
            tips->click_getAdsOfflineEarnings();
        else
            tips->click_getOfflineEarnings();
        tips->click_getOfflineEarnings();  // a second tap while it closes pays nothing more
        EXPECT_EQ(GameBean::playerGolds, 10 + row.coins);
        // Collecting moves the log-out time to now, so the same absence is not counted again.
        EXPECT_EQ(PlayerPrefs::GetString("logOutTime"), std::to_string(now.ticks));
        ASSERT_TRUE(RevealDone());
        EXPECT_TRUE(Shown("item_6"));
        EXPECT_EQ(TextOf("item_6/t_value"), "x " + std::to_string(row.coins));
        EXPECT_FALSE(Shown("view_offline"));
        tips->click_confirmGetRes();
    }
}

TEST_F(TipsControlTest, OfflineAdvertButtonFollowsProgressAndTheRemoteSwitch) {
    TipsControl* tips = Open();
    struct Row {
        int progress;
        const char* enable;
        bool shown;
    };
    // Progress and switch are both needed: the first two rows each lack one of them, and only the
    // third has both.
    for (const Row& row : {Row{3, "0", false}, Row{0, "1", false}, Row{3, "1", true}}) {
        SetProgress(row.progress);
        FrameworkInit::instance->FetchParams(std::string("ads_offline_enable|") + row.enable);
        tips->showOffline(2, 3 * kHour);
        EXPECT_EQ(Shown("b_adsOffline"), row.shown) << "progress " << row.progress << " switch " << row.enable;
        // Collecting and confirming closes this row's panels, so the next row starts with none
        // open.
        tips->click_getOfflineEarnings();
        Settle();
        tips->click_confirmGetRes();
    }
}

TEST_F(TipsControlTest, TheOfflineTimeShowsWholeHoursAndMinutesCappedAtFortyEightHours) {
    // OfflineTimeText is static but takes its wording from the language set here.
    Open();
    struct Row {
        std::int64_t span;
        const char* text;
    };
    // The cap drops the minutes as well: 300 h 7 min becomes 48 h 00 min, not 48 h 07 min. 47 h 59
    // min is the last value below it, and both numbers are padded to two digits.
    for (const Row& row : {Row{47 * kHour + 59 * kMinute, "You were away for 47 h 59 min"},
                           Row{48 * kHour, "You were away for 48 h 00 min"},
                           Row{300 * kHour + 7 * kMinute, "You were away for 48 h 00 min"},
                           Row{5 * kHour + 7 * kMinute, "You were away for 05 h 07 min"}})
        EXPECT_EQ(TipsControl::OfflineTimeText(row.span), row.text);
}

// star counts from zero, so 3 is the fourth star. rated is the value expected in isRateGame
// afterwards, and it also decides whether the thank-you tip is due.
struct RateCase {
    const char* name;
    bool storeBuild;
    int star;
    const char* platformCall;  // empty: none
    int rated;
};

class RateTest : public TipsControlTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTest, FourStarsOpenTheStoreFewerShowTheThanksAndCloseUnrated) {
    const RateCase& c = GetParam();
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
    TipsControl* tips = Open([&c](FrameworkInit& f) {
        f.isShowRate = true;
        f.isUseSdk = true;
        f.isGoogleVersion = c.storeBuild;
    });
    tips->showRate();
    Frames(1);
    ASSERT_TRUE(Shown("view_rate"));
    EXPECT_FALSE(tips->ui.Find<engine::Button>("b_rate")->interactable) << "no star chosen yet";
    tips->click_star(c.star);
    EXPECT_TRUE(tips->ui.Find<engine::Button>("b_rate")->interactable);
    EXPECT_TRUE(Shown(("star_" + std::to_string(c.star) + "/On").c_str()));
    // Only the stars up to the chosen one light up. For the fifth star there is no star_5 to find,
    // which also reads as not shown.
    EXPECT_FALSE(Shown(("star_" + std::to_string(c.star + 1) + "/On").c_str()));
    tips->click_rate();
    Settle();
    EXPECT_FALSE(Shown("view_rate"));
    EXPECT_EQ(GameBean::isRateGame, c.rated);
    EXPECT_EQ(PlayerPrefs::GetInt("isRateGame"), c.rated);
    EXPECT_EQ(Tipped("key_rateCloseInfor"), c.rated == 0);
    // Checks both calls in every case, so the expected one must come exactly once and the other
    // not at all.
    for (const char* call : {"GotoMarket", "ShowRate"})
        EXPECT_EQ(sdk.CountOf(call), std::string(c.platformCall) == call ? 1u : 0u) << call;
}

// From four stars on, the publisher build goes to the market page and the store build asks for the
// platform's own rating; three stars call neither. The last argument names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(Stars, RateTest,
                         ::testing::Values(RateCase{"FourStarsPublisher", false, 3, "GotoMarket", 1},
                                           RateCase{"FiveStarsStore", true, 4, "ShowRate", 1},
                                           RateCase{"ThreeStars", false, 2, "", 0}),
                         [](const ::testing::TestParamInfo<RateCase>& p) { return p.param.name; });

TEST_F(TipsControlTest, ClosingTheRatingDialogDrawsWhenToAskAgain) {
    TipsControl* tips = Open([](FrameworkInit& f) { f.isShowRate = true; });
    // One draw in range would prove little, so it is repeated. The range includes the minimum and
    // excludes the maximum.
    for (int i = 0; i < 20; ++i) {
        tips->showRate();
        Frames(1);
        tips->click_closeRate();
        Settle();
        EXPECT_GE(GameBean::rate_playLevelCount, GameBean::rate_playerLevelMin);
        EXPECT_LT(GameBean::rate_playLevelCount, GameBean::rate_playerLevelMax);
    }
    // Closing without a rating leaves the player unrated, which is why the dialog could open again
    // on each pass.
    EXPECT_EQ(GameBean::isRateGame, 0);
}

TEST_F(TipsControlTest, TheRewardPopUpShowsEachDisplayCodeWithItsAmount) {
    TipsControl* tips = Open();
    struct Row {
        int code;
        int amount;
        const char* text;
    };
    // The amount is a count except for code 8, where it is minutes: 120 reads "2h" and 45 reads
    // "45m".
    const Row rows[] = {{0, 3, "x 3"}, {1, 1, "x 1"},     {2, 2, "x 2"}, {3, 5, "x 5"},  {4, 1, "x 1"},
                        {5, 4, "x 4"}, {6, 300, "x 300"}, {7, 1, "x 1"}, {8, 120, "2h"}, {8, 45, "45m"},
                        {9, 2, "x 2"}, {12, 5, nullptr}};  // no slot for 12: reported, nothing shown
    for (const Row& row : rows) {
        SCOPED_TRACE("code " + std::to_string(row.code) + " amount " + std::to_string(row.amount));
        int confirmed = 0;
        int hud = 0;
        // Drops the listener of the row before, whose captured counter no longer exists, and
        // leaves this row's as the one counted.
        GameBean::updateHUD.Clear();
        GameBean::updateHUD.Add([&] { ++hud; });
        tips->showGetRes({{row.code, row.amount}}, [&] { ++confirmed; });
        EXPECT_TRUE(FrameworkInit::isGetResShown && FrameworkInit::isGetResShown()) << "the back key waits";
        ASSERT_TRUE(RevealDone());
        EXPECT_EQ(hud, 1);
        // Checks every slot and not just the expected one, so an item left over from the row
        // before would be noticed.
        for (int code = 0; code < TipsControl::kDisplayCodes; ++code)
            EXPECT_EQ(Shown(("item_" + std::to_string(code)).c_str()), code == row.code) << "slot " << code;
        if (row.text) {
            EXPECT_EQ(TextOf("item_" + std::to_string(row.code) + "/t_value"), row.text);
        }
        // Goes through the button instead of the method, so the wiring of the click is covered as
        // well.
        tips->ui.Find<engine::Button>("b_confirmGetRes")->onClick.Invoke();
        EXPECT_EQ(confirmed, 1);
        EXPECT_FALSE(Shown("view_getRes"));
        EXPECT_FALSE(FrameworkInit::isGetResShown());
    }
}

TEST_F(TipsControlTest, AFreeCoinVideoPaysThreeHundredAndShowsThem) {
    TipsControl* tips = Open();
    GameBean::playerGolds = 0;
    tips->ShowShopFreeCoin(false);
    Frames(1);
    EXPECT_FALSE(Shown("b_closeFreeCoin")) << "the close button waits 2 s";
    // Together with the frame above, enough to pass the 2 s wait.
    Frames(130);
    EXPECT_TRUE(Shown("b_closeFreeCoin"));
    tips->Click_AdsGetFreeCoin();
    // No frame runs between the tap and this check, because without the SDK the advert counts as
    // watched at once.
    EXPECT_EQ(GameBean::playerGolds, 300);
    ASSERT_TRUE(RevealDone());
    EXPECT_EQ(TextOf("item_6/t_value"), "x 300");
    EXPECT_FALSE(Shown("view_freeCoin"));
}

TEST_F(TipsControlTest, WithTheSdkAndNoVideoTheOfferTipsAndGrantsNothing) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
    // The offer asks for a video before it tries to show one, so this answer alone must stop it:
    // no ShowVideo call, no coins, and the panel stays open for another try.
    sdk.SetResult("HasVideo", false);
    TipsControl* tips = Open([](FrameworkInit& f) { f.isUseSdk = true; });
    GameBean::playerGolds = 0;
    tips->ShowShopFreeCoin(false);
    tips->Click_AdsGetFreeCoin();
    EXPECT_TRUE(Tipped("key_noads"));
    EXPECT_EQ(sdk.CountOf("ShowVideo"), 0u);
    EXPECT_EQ(GameBean::playerGolds, 0);
    EXPECT_TRUE(Shown("view_freeCoin"));
}

TEST_F(TipsControlTest, OnThePhoneTheThankYouVideoThanksOnlyOnceItHasFinished) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
    sdk.SetResult("HasVideo", true);
    TipsControl* tips = Open([](FrameworkInit& f) { f.isUseSdk = true; });
    SetProgress(2);
    tips->ShowTns();
    tips->Click_AdsTNS();
    // The request goes out within the tap, but its result arrives a frame later. The checks
    // between the two prove that thanks and closing hang on the result and not on the request.
    ASSERT_EQ(sdk.CountOf("ShowVideo"), 1u);
    EXPECT_EQ(std::get<std::string>(sdk.CallsOf("ShowVideo")[0].args.at(0)), "kolreward");
    EXPECT_TRUE(Shown("view_tns")) << "nothing before the video has finished";
    EXPECT_FALSE(Tipped("key_thanksSupport"));
    Frames(1);  // the finished-video message arrives
    Settle();
    EXPECT_FALSE(Shown("view_tns"));
    EXPECT_TRUE(Tipped("key_thanksSupport"));
}

TEST_F(TipsControlTest, TheBackKeyClosesTheThankYouPanel) {
    TipsControl* tips = Open();
    SetProgress(2);
    tips->ShowTns();
    Frames(1);
    ASSERT_TRUE(Shown("view_tns"));
    // The key press is acted on in the next frame, and the closing clip then needs Settle().
    PressBack();
    Frames(1);
    Settle();
    EXPECT_FALSE(Shown("view_tns"));
    // An entry left behind would make a later back press act on a panel that is already closed.
    EXPECT_TRUE(FrameworkInit::closeList.empty());
}

TEST_F(TipsControlTest, TheBackKeyInTheLobbyWithNoPanelOpenAsksToQuit) {
    // A stand-in lobby: only the pop-ups.
    engine::SceneManager::Register("Level", [](engine::SceneBuildContext& ctx) {
        ctx.WakeFirst(engine::Engine::get().Instantiate(TipsControl::MakePrefab()));
    });
    Boot([](FrameworkInit& f) { f.isUseSdk = false; });
    LoadScene::loadNewScene("Level");
    Frames(3);
    ASSERT_TRUE(TipsControl::instance);
    // With no panel open there is nothing for the back key to close, so it brings up the quit
    // question. That question then counts as an open panel itself, which is why the second press
    // cancels it.
    PressBack();
    Frames(1);
    EXPECT_TRUE(Shown("view_quit"));
    // The back key again cancels; a third press asks again.
    PressBack();
    Frames(1);
    Settle();
    EXPECT_FALSE(Shown("view_quit"));
    EXPECT_FALSE(eng->quitRequested());
    PressBack();
    Frames(1);
    ASSERT_TRUE(Shown("view_quit"));
    TipsControl::instance->ui.Find<engine::Button>("b_yesQuit")->onClick.Invoke();
    EXPECT_TRUE(eng->quitRequested()) << "off the phone the game ends itself";
}

TEST_F(TipsControlTest, OffersGuardedByTheirFlagsNeverOpenTwice) {
    TipsControl* tips = Open([](FrameworkInit& f) { f.isShowRate = true; });
    // Each offer is shown, closed and shown again. close must be the way that sets the offer's
    // flag, since the flag is what blocks the second showing.
    struct Offer {
        const char* view;
        std::function<void()> show;
        std::function<void()> close;
    };
    const Offer offers[] = {
        {"view_tns", [&] { tips->ShowTns(); }, [&] { tips->Click_CloseTNS(); }},
        {"view_freeSkin", [&] { tips->ShowFreeSkin(); }, [&] { tips->Close_Skin(); }},
        {"view_guideProp", [&] { tips->showGuideProp(); }, [&] { tips->click_closeGuideProp(); }},
        {"view_rate", [&] { tips->showRate(); },
         [&] {
             // Rates with the fifth star, because click_closeRate would leave the player unrated
             // and the dialog free to return.
             tips->click_star(4);
             tips->click_rate();
         }},
    };
    SetProgress(2);  // props 0 (from 1) is open, 1 (from 3) is not
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.view);
        offer.show();
        Frames(1);
        ASSERT_TRUE(Shown(offer.view));
        offer.close();
        Settle();
        ASSERT_FALSE(Shown(offer.view));
        offer.show();
        Frames(1);
        EXPECT_FALSE(Shown(offer.view));
    }
    // The second call found no other prop to explain: prop 0 was already marked, and prop 1 is not
    // open at progress 2.
    EXPECT_EQ(tips->propIndex, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("guidePropId0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("guidePropId1"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("showTns"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("freeSkin"), 2);
}

TEST_F(TipsControlTest, TheTopRewardsPanelShowsTheFirstPrizeTheWinsLeftAndTheTimeLeft) {
    TipsControl* tips = Open();
    // The final 5 is the number of wins needed. With topRewardsWin at 2 the panel asks for 5 - 2 =
    // 3 more, and 1000 is the first prize's amount.
    GameData::topRewardsOddList = {TopRewardsOdd{{50, 50}, {7, 1}, {1000, 2}, 5}};
    GameBean::topRewardsLv = 0;
    GameBean::topRewardsWin = 2;
    GameBean::topRewardsActivity = true;
    GameBean::dateTime_topRewards = In(26 * kHour + 2 * kMinute + 3 * engine::DateTime::kTicksPerSecond);
    tips->click_showToprewarde();
    Frames(1);
    EXPECT_EQ(TextOf("t_topReward"), "X1000");
    EXPECT_NE(TextOf("t_toprewardeInfor").find("Win 3 more levels"), std::string::npos) << TextOf("t_toprewardeInfor");
    EXPECT_NE(TextOf("t_toprewardeInfor").find('\n'), std::string::npos);
    // Hours run past 24 instead of turning into days.
    EXPECT_EQ(TextOf("t_topCountdown"), "26:02:03");
    Advance(kHour);
    Frames(61);
    // Exactly one hour less: the countdown follows the clock moved by Advance, and the 61 frames
    // only let the text refresh.
    EXPECT_EQ(TextOf("t_topCountdown"), "25:02:03");
    // Goes past the end by more than four hours; the countdown stops at zero instead of turning
    // negative.
    Advance(30 * kHour);
    Frames(61);
    EXPECT_EQ(TextOf("t_topCountdown"), "00:00:00");
    PressBack();
    Frames(1);
    Settle();
    EXPECT_FALSE(Shown("view_topRewarde"));
}

}  // namespace

TEST_F(TipsControlTest, TheSaveStateAndThePlatformReachThePopUps) {
    TipsControl* tips = Open();
    // Back after 2.5 hours: one counted hour is offered.
    SetProgress(1);
    GameBean::isFristInGame = 1;
    // Ticks are stored as text, because PlayerPrefs integers are too small for them.
    PlayerPrefs::SetString("logOutTime", std::to_string(Ago(2 * kHour + 30 * kMinute).ticks));
    GameBean::showOffLine();
    Frames(1);
    EXPECT_TRUE(Shown("view_offline"));
    // One counted hour pays 5 + 5 x 1 = 10, while the time text still shows the full 2 h 30 min.
    EXPECT_EQ(TextOf("t_offlineEarnings"), "10");
    EXPECT_EQ(TextOf("t_offlineTime"), "You were away for 02 h 30 min");
    tips->click_getOfflineEarnings();
    ASSERT_TRUE(RevealDone());
    tips->click_confirmGetRes();
    // The platform's rating reward shows its three props.
    VeskPlatform::rateRewarde();
    ASSERT_TRUE(RevealDone());
    for (int code = 0; code < TipsControl::kDisplayCodes; ++code)
        EXPECT_EQ(Shown(("item_" + std::to_string(code)).c_str()), code <= 2) << "slot " << code;
}

TEST_F(TipsControlTest, ATipForTheNextScreenWaitsUntilTheSceneItCameFromIsLeft) {
    // Two stand-in scenes with the pop-ups: a level that cannot start and the lobby it returns to.
    const std::string kTip = "key_layoutFailed";
    for (const char* name : {"Game", "Level"})
        engine::SceneManager::Register(name, [](engine::SceneBuildContext& ctx) {
            ctx.WakeFirst(engine::Engine::get().Instantiate(TipsControl::MakePrefab()));
        });
    Boot([](FrameworkInit& f) { f.isUseSdk = false; });
    GameBean::gameLanguage = kLanguageEnglish;
    LoadScene::loadNewScene("Game");
    Frames(3);
    // The second argument names the scene to be left. The tip is held until pop-ups start in a
    // scene with another name.
    TipsControl::showTipsKeyAfterLeaving(kTip, "Game");
    // Reloading makes new pop-ups, so the waiting tip has to outlive the ones that were there when
    // it was set.
    LoadScene::loadNewScene("Game");  // the same scene again starts its pop-ups without the tip
    Frames(3);
    EXPECT_FALSE(Tipped(kTip));
    LoadScene::loadNewScene("Level");
    Frames(3);
    EXPECT_TRUE(Tipped(kTip));
    EXPECT_EQ(LanguageMananger::getText(kLanguageEnglish, kTip), "This level's data is damaged; it cannot start");
}

TEST_F(TipsControlTest, TipsShowTheirTextThenGoAndDelayedTipsFadeInAndOut) {
    TipsControl* tips = Open();
    auto tipText = [] {
        engine::GameObject* tip = engine::GameObject::Find("Tip");
        auto* t = tip ? tip->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text : std::string();
    };
    auto alpha = [] {
        engine::GameObject* tip = engine::GameObject::Find("Tip");
        auto* group = tip ? tip->GetComponent<engine::CanvasGroup>() : nullptr;
        // -1 lies outside the range of a real alpha, so a missing tip cannot be mistaken for a
        // fully transparent one.
        return group ? group->alpha : -1.0f;
    };
    tips->showTipsKey("key_noads");
    Frames(1);
    EXPECT_EQ(tipText(), "No video right now, please try again later");
    // 0.9 s is within the 1.1 s a tip stays, and 0.3 s more makes 1.2 s, just past it.
    Seconds(0.9);
    EXPECT_FALSE(tipText().empty()) << "a tip stays 1.1 s";
    Seconds(0.3);
    EXPECT_FALSE(engine::GameObject::Find("Tip"));

    tips->showTips("Try the retro skin", 1.0f);
    // Read before any frame has run: a delayed tip exists at once but starts fully transparent.
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_EQ(tipText(), "Try the retro skin");
    // 1.3 s after the start the tip is still visible, as the fade-in comes on top of the 1 s
    // delay. At 1.7 s the fade-out is over and the object is gone.
    Seconds(1.0);
    EXPECT_GT(alpha(), 0.0f) << "held for its delay, then fading";
    Seconds(0.4);
    EXPECT_FALSE(engine::GameObject::Find("Tip"));
}

class TipsInLevelTest : public game_test::GameTestFixture {};

TEST_F(TipsInLevelTest, TheGameSceneCarriesThePopUpsAboveItsInterfaceAndResultPanels) {
    StartLevel(0);
    eng->RunFrames(5);
    ASSERT_TRUE(TipsControl::instance);
    EXPECT_TRUE(TipsControl::instance->ui.ok());
    EXPECT_TRUE(TipsControl::instance->comboTemplate) << "the chain's combo counter";
    // Puts a result panel on screen without playing the level to its end. The frame below lets its
    // canvas join the drawing order.
    engine::UiTree win = engine::UiLoader::Load("ui/WinPanel.json");
    ASSERT_TRUE(win.ok());
    eng->RunFrames(1);
    const std::vector<engine::Canvas*> order = engine::Canvas::DrawOrder();
    // Position in the drawing order. A canvas that is not in it gives order.size(), which fails
    // both checks below, so a missing one cannot pass as the topmost.
    auto at = [&](engine::GameObject* root) {
        auto* canvas = root->GetComponent<engine::Canvas>();
        return std::find(order.begin(), order.end(), canvas) - order.begin();
    };
    // The level's interface, the result panel and the pop-ups: the pop-ups draw last.
    ASSERT_GE(order.size(), 3u);
    const auto tips = at(TipsControl::instance->ui.root());
    EXPECT_EQ(tips, static_cast<std::ptrdiff_t>(order.size()) - 1);
    EXPECT_LT(at(win.root()), tips);
}
