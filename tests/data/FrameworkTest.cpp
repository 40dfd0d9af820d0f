/*
 * Runs the game's framework object from start-up to shut-down behaviour against a controlled clock
 * and engine. A typical test boots the framework, sets the level progress, feeds it a platform
 * text of the form "key|value", and then moves time or presses Back to see how the shared GameBean
 * and FrameworkInit statics change. Those statics and PlayerPrefs carry the state between steps,
 * so values that the load reads must be stored before the framework is created. Timed events are
 * watched by moving the clock first and then running just over a second, so that the periodic tick
 * sees the new time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/CloseFunc.h"
#include "data/RemoteEventDescription.h"
#include "engine/device/Application.h"
#include "support/game/FrameworkFixture.h"

using engine::DateTime;
using engine::PlayerPrefs;
using framework_test::kHour;
using framework_test::kMinute;

namespace {

class FrameworkTest : public framework_test::FrameworkFixture {
protected:
    static int Count(const std::vector<std::string>& log, const std::string& line) {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    // Gives the hour-precision text the event descriptions use, such as "2024/04/01/20". Minutes
    // and seconds are dropped, so a test that compares the parsed end with its own value has to
    // start from a whole hour.
    static std::string HourText(const DateTime& t) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d/%02d", t.year(), t.month(), t.day(), t.hour());
        return buf;
    }
    // Builds the JSON part of a timed event. The count is quoted while the level and open time are
    // plain numbers: Timed(12, 3, end, 60) gives {"openLevel":12,"count":"3",...,"openTime":60}.
    // The parser takes both forms.
    static std::string Timed(int openLevel, int count, const DateTime& end, int openTime) {
        return "{\"openLevel\":" + std::to_string(openLevel) + ",\"count\":\"" + std::to_string(count) +
               "\",\"endTime\":\"" + HourText(end) + "\",\"openTime\":" + std::to_string(openTime) + "}";
    }
};

TEST_F(FrameworkTest, StartUpRunsInitOnceOneFrameAfterCreationInOrder) {
    // A returning player with empty energy whose next point fell due 25 minutes ago.
    PlayerPrefs::SetInt("isFristInGame", 1);
    PlayerPrefs::SetInt("isOpenPropGuide", 1);
    PlayerPrefs::SetInt("playerEnergy", 0);
    // With 10-minute steps the points due at -25, -15 and -5 minutes are granted, which makes 3
    // energy and leaves the next one due in 5 minutes. Steps of 20 minutes would have given only
    // 2, so the result also shows which interval was in force during the catch-up.
    PlayerPrefs::SetString("playerAddEnergyTime", std::to_string(now.ticks - 25 * kMinute));
    // Both engine settings start at values start-up has to change, otherwise the later checks for
    // 60 and false could pass without it doing anything.
    engine::Application::setTargetFrameRate(0);
    engine::Input::setMultiTouchEnabled(true);

    // The handlers are added before the object is created, so the log holds the true order from
    // the first frame on.
    std::vector<std::string> order;
    FrameworkInit::action_enableStart.Add([&] {
        order.push_back("enableStart frame " + std::to_string(engine::Time::frameCount()));
        // Save state first (catch-up stepped with the built-in 10 minutes), then the remote configuration.
        EXPECT_TRUE(GameBean::exists());
        EXPECT_EQ(GameBean::playerEnergy, 3);
        EXPECT_EQ(GameBean::playerAddEnergyTime, In(5 * kMinute));
        EXPECT_EQ(GameBean::EnergyRecoverTime, 20);
        EXPECT_EQ(FrameworkInit::moremoteConfig.size(), FrameworkInit::RemoteConfigDefaults().size());
    });
    engine::SceneManager::sceneLoaded().Add([&](engine::Scene* s) {
        order.push_back("scene " + s->name + " frame " + std::to_string(engine::Time::frameCount()));
    });
    GameBean::updateTime.Add([&] { order.push_back("tick"); });

    // Creating the object wakes it without running a frame. It already reports itself initialised,
    // but the save state does not exist until the next frame.
    FrameworkInit* fw = Create();
    EXPECT_TRUE(fw->isInitialize);
    EXPECT_FALSE(fw->isFirstGetTime);
    EXPECT_FALSE(GameBean::exists());
    Frames(1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_TRUE(fw->isFirstGetTime);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"enableStart frame 1", "scene Probe frame 2"}));

    // The framework outlives its scene; focus changes repeat the start-up request but never init.
    EXPECT_EQ(FrameworkInit::instance.get(), fw);
    eng->SetFocus(false);
    eng->SetFocus(true);
    // Slightly more than one second is enough for exactly one tick, which is why the log holds a
    // single "tick" afterwards.
    Seconds(1.1);
    EXPECT_EQ(Count(infos, "initialize"), 1);
    EXPECT_EQ(Count(order, "enableStart frame 1"), 1);
    EXPECT_EQ(Count(order, "tick"), 1);
}

TEST_F(FrameworkTest, TableErrorStopsStartUpWithItsMessage) {
    // The game's tables are not found under this root, so the start-up step that reads them fails.
    engine::Assets::SetRoot(::testing::TempDir());
    bool enabled = false;
    FrameworkInit::action_enableStart.Add([&] { enabled = true; });
    Boot();
    EXPECT_TRUE(FrameworkInit::startupFailed);
    EXPECT_FALSE(FrameworkInit::startupError.empty());
    EXPECT_TRUE(eng->quitRequested());
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(GameBean::exists());
    // The text kept in startupError must be the very message that was logged, so the two can be
    // matched.
    EXPECT_NE(std::find(errors.begin(), errors.end(), FrameworkInit::startupError), errors.end());
}

TEST_F(FrameworkTest, RemoteConfigHasEveryDefaultAndAppliesItsNumbers) {
    FrameworkInit* fw = Boot();
    EXPECT_EQ(FrameworkInit::GetRemoteConfig("recover_energy_time"), "20");
    EXPECT_EQ(FrameworkInit::GetRemoteConfig("show_toujiang_enable"), "");
    EXPECT_EQ(FrameworkInit::GetRemoteConfigFloat("ball_collection_energy_value"), 2.0f);
    EXPECT_EQ(GameBean::AdsReviveNumMax_US, 0);
    EXPECT_EQ(GameBean::AdsReviveNumMax_T2, 1);
    EXPECT_EQ(GameBean::AdsReviveNumMax_Other, 3);
    EXPECT_EQ(GameBean::EnergyAdsRewarded, 1);
    EXPECT_EQ(GameBean::EnergyGoldRewarded, 5);
    EXPECT_EQ(GameBean::BuyEnergyCost, 1440);
    // Off the phone the platform's "NewtoBoot" switch reads true.
    EXPECT_TRUE(fw->isShowGuide);
    EXPECT_FALSE(GameBean::jiangliActivity);  // the default "0" starts no reward event

    // Keys beyond those the game reads are kept and change nothing.
    Message("FetchParams", "some_new_key|abc");
    Message("FetchParams", "show_guide_enable|0");
    Message("FetchParams", "level_test_data|2");
    // A message sent through the platform is given a frame before its effect is checked, whereas
    // tests that call fw->FetchParams directly check at once.
    Frames(1);
    EXPECT_EQ(FrameworkInit::GetRemoteConfig("some_new_key"), "abc");
    EXPECT_FALSE(fw->isShowGuide);
    EXPECT_EQ(FrameworkInit::level_test_data, 2);
    // Running the default set-up a second time must not put defaults back over values already
    // received, nor drop the unknown key.
    Message("initRemoteConfigData", "");
    Frames(1);
    EXPECT_EQ(FrameworkInit::GetRemoteConfig("some_new_key"), "abc");
    EXPECT_FALSE(fw->isShowGuide);
}

TEST_F(FrameworkTest, RecoverEnergyTimeFromThePlatformStepsFromTheCurrentDueTime) {
    Boot();
    GameBean::playerEnergy = 3;
    // The due time lies 2 seconds ahead and the clock then moves 3, so one point falls due. The
    // next is counted from the old due time, not from the moment of the tick, which would push it
    // back by the delay each time.
    const DateTime due = In(2 * engine::DateTime::kTicksPerSecond);
    GameBean::playerAddEnergyTime = due;
    Message("FetchParams", "recover_energy_time|30");
    Frames(1);
    EXPECT_EQ(GameBean::EnergyRecoverTime, 30);
    Advance(3 * engine::DateTime::kTicksPerSecond);
    Seconds(1.1);
    EXPECT_EQ(GameBean::playerEnergy, 4);
    EXPECT_EQ(GameBean::playerAddEnergyTime, DateTime{due.ticks + 30 * kMinute});
}

TEST_F(FrameworkTest, MalformedRemoteValuesAndSwitchesAreLoggedAndIgnored) {
    FrameworkInit* fw = Boot();
    // Progress 20 is above the levels the events ask for, so a low level can't be the reason they
    // stay off.
    SetProgress(20);
    // The rows cover a missing separator, a missing key, numbers that don't parse, month 13, a
    // date without its hour, text that is not JSON, a missing endTime and a level that is no
    // number. Each must log exactly one error.
    const std::vector<std::string> bad{
        "no separator",
        "|5",
        "recover_energy_time|twenty",
        "ball_collection_energy_value|2,5",
        "show_event_enabled|x_2030/01/01/00",
        "show_event_enabled|5_2030/13/01/00",
        "show_event_enabled|5_2030/01/01",
        "show_cuxiao_enable|not json",
        "show_cuxiao_enable|{\"openLevel\":1,\"count\":1,\"openTime\":-1}",
        "show_toujiang_enable|{\"openLevel\":\"x\",\"count\":1,\"endTime\":\"2030/01/01/00\",\"openTime\":-1}",
    };
    for (const auto& text : bad) {
        errors.clear();
        Message("FetchParams", text);
        Frames(1);
        EXPECT_EQ(errors.size(), 1u) << text;
    }
    EXPECT_EQ(GameBean::EnergyRecoverTime, 20);
    // A refused value must not reach the stored configuration either, so both the applied number
    // and the text keep what they had.
    EXPECT_EQ(FrameworkInit::GetRemoteConfig("recover_energy_time"), "20");
    EXPECT_EQ(FrameworkInit::GetRemoteConfig("show_event_enabled"), "0");
    EXPECT_EQ(FrameworkInit::GetRemoteConfig("show_cuxiao_enable"), "");
    EXPECT_FALSE(GameBean::jiangliActivity);
    EXPECT_FALSE(GameBean::limitedGiftsActivity);
    EXPECT_EQ(GameBean::jiangliIndex, 0);

    // Neither word is an accepted switch value, so each logs one error and the switch keeps its
    // state, whether that was true or false.
    errors.clear();
    Message("OnUseSdk", "maybe");
    Message("onAdMod", "yes");
    Frames(1);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(fw->isUseSdk);
    EXPECT_FALSE(FrameworkInit::isAdMode);
}

TEST_F(FrameworkTest, StartUpSwitchesFromThePlatform) {
    FrameworkInit* fw = Boot();
    Message("OnOpenLevel", "true");
    Message("OnDebug", "False");
    Message("OnGetVersion", "2.0.1");
    Message("onAdMod", "1");
    Frames(1);
    EXPECT_TRUE(fw->isOpenAllLevel);
    EXPECT_FALSE(fw->isDebug);
    EXPECT_EQ(FrameworkInit::gameVersion, "2.0.1");
    EXPECT_TRUE(FrameworkInit::isAdMode);
    Message("OnOpenHalfLevel", "true");
    Frames(1);
    EXPECT_TRUE(fw->isOpenHalfLevel);
    // The two level switches exclude each other: turning on the half switch turns off the full one
    // set earlier.
    EXPECT_FALSE(fw->isOpenAllLevel);
}

TEST_F(FrameworkTest, RewardEventSetUpRules) {
    // index is the event number stored beforehand and endIn the time left at set-up. Set up means
    // that number, stage and end are taken over; running is separate, as an event too near its end
    // is set up but not started.
    struct Case {
        const char* name;
        int progress;
        int index;
        std::int64_t endIn;
        bool setUp;
        bool running;
    };
    const Case cases[] = {
        {"progress 14", 14, 0, 30 * 24 * kHour, false, false},
        {"progress 15, older index", 15, 5, 30 * 24 * kHour, true, true},
        {"newer index stored", 15, 6, 30 * 24 * kHour, false, false},
        {"nine minutes left", 15, 0, 9 * kMinute, true, false},
    };
    FrameworkInit* fw = Boot();
    // A whole hour, because the description carries no minutes and the stored end is compared
    // exactly.
    const DateTime end = DateTime::FromParts(2024, 4, 1, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameBean::jiangliActivity = false;
        GameBean::jiangliIndex = c.index;
        GameBean::jiangliLv = 3;
        // This key marks event 5 as already set up. Left over from the second row, it would make
        // the last row keep stage 3 instead of resetting it to 0.
        PlayerPrefs::DeleteKey("initJiangliIndex5");
        SetProgress(c.progress);
        // The end is fixed and the clock moves to suit each row, so the description text is the
        // same throughout.
        SetNow({end.ticks - c.endIn});
        fw->FetchParams("show_event_enabled|5_" + HourText(end));
        EXPECT_EQ(GameBean::jiangliActivity, c.running);
        EXPECT_EQ(GameBean::jiangliIndex, c.setUp ? 5 : c.index);
        EXPECT_EQ(GameBean::jiangliLv, c.setUp ? 0 : 3);
        if (c.setUp) {
            EXPECT_EQ(GameBean::dateTime_jiangliLv, end);
        }
    }
}

TEST_F(FrameworkTest, RewardEventResetsItsStageOnceAndClosesAtItsEnd) {
    FrameworkInit* fw = Boot();
    SetProgress(15);
    // Cutting the text to the hour can bring the parsed end forward, but more than one hour always
    // remains, well above the nine minutes at which the event would not start.
    const DateTime end{now.ticks + 2 * kHour};
    const std::string description = "show_event_enabled|5_" + HourText(end);
    GameBean::jiangliLv = 2;
    fw->FetchParams(description);
    ASSERT_TRUE(GameBean::jiangliActivity);
    EXPECT_EQ(GameBean::jiangliLv, 0);
    // A second set-up of event 5 (after a restart) keeps the stage.
    GameBean::jiangliLv = 4;
    GameBean::jiangliActivity = false;
    fw->initJiangliEvent();
    EXPECT_TRUE(GameBean::jiangliActivity);
    EXPECT_EQ(GameBean::jiangliLv, 4);

    SetNow(end);
    Seconds(1.1);
    EXPECT_FALSE(GameBean::jiangliActivity);
    EXPECT_EQ(GameBean::jiangliLv, 0);
    EXPECT_EQ(GameBean::jiangliIndex, 6);
    // The configuration still names event 5, but closing raised the stored number to 6, so the
    // finished event can't be started again.
    fw->initJiangliEvent();
    EXPECT_FALSE(GameBean::jiangliActivity);
}

TEST_F(FrameworkTest, TopRewardsOpenTimeEndsTheEventAndClosingRaisesItsNumber) {
    FrameworkInit* fw = Boot();
    SetProgress(10);
    // endTime is two days away, but an openTime of 60 limits the event to 60 minutes from its
    // set-up.
    fw->FetchParams("show_toujiang_enable|" + Timed(12, 3, In(48 * kHour), 60));
    EXPECT_EQ(FrameworkInit::topRewardeOpenLevel, 12);
    fw->InitToujiangEvent();
    EXPECT_FALSE(GameBean::topRewardsActivity);  // progress 10 is below the open level

    SetProgress(12);
    GameBean::topRewardsLv = 2;
    fw->InitToujiangEvent();
    ASSERT_TRUE(GameBean::topRewardsActivity);
    EXPECT_EQ(GameBean::topRewardsIndex, 3);
    EXPECT_EQ(GameBean::topRewardsLv, 0);
    const DateTime end = In(kHour);
    EXPECT_EQ(GameBean::dateTime_topRewards, end);
    EXPECT_EQ(PlayerPrefs::GetString("dateTime_topRewards"), std::to_string(end.ticks));

    // Set up again later (a restart): the end stays where the first set-up put it.
    Advance(30 * kMinute);
    GameBean::topRewardsActivity = false;
    fw->InitToujiangEvent();
    EXPECT_TRUE(GameBean::topRewardsActivity);
    EXPECT_EQ(GameBean::dateTime_topRewards, end);

    // The clock stops one second short of the end and the tick leaves the event running. One more
    // second reaches the end exactly and the next tick closes it, so the end itself no longer
    // belongs to the event.
    Advance(30 * kMinute - engine::DateTime::kTicksPerSecond);
    Seconds(1.1);
    EXPECT_TRUE(GameBean::topRewardsActivity);
    Advance(engine::DateTime::kTicksPerSecond);
    Seconds(1.1);
    EXPECT_FALSE(GameBean::topRewardsActivity);
    EXPECT_EQ(GameBean::topRewardsIndex, 4);
    fw->InitToujiangEvent();
    EXPECT_FALSE(GameBean::topRewardsActivity);
}

TEST_F(FrameworkTest, TopRewardsEndingInNineMinutesRunsUntilItsEndTime) {
    FrameworkInit* fw = Boot();
    SetProgress(0);
    // Rounds up to the next whole hour so that the text loses nothing: 12:34 becomes 13:00, and an
    // exact 12:00 also becomes 13:00.
    DateTime end{now.ticks - now.ticks % kHour + kHour};
    SetNow({end.ticks - 9 * kMinute});
    // An openTime of -1 sets no duration, so endTime applies. Unlike the reward event, this one
    // does start with nine minutes left.
    fw->FetchParams("show_toujiang_enable|" + Timed(0, 1, end, -1));
    fw->InitToujiangEvent();
    EXPECT_TRUE(GameBean::topRewardsActivity);
    EXPECT_EQ(GameBean::dateTime_topRewards, end);
}

TEST_F(FrameworkTest, LimitedGiftsSetUpClearsThePacksOnceAndCloses) {
    FrameworkInit* fw = Boot();
    SetProgress(18);
    GameBean::limitdGiftsBuy_0 = GameBean::limitdGiftsBuy_1 = 1;
    // Already over: set up (number taken, packs cleared) but not running.
    fw->FetchParams("show_cuxiao_enable|" + Timed(18, 2, In(-kHour), -1));
    EXPECT_EQ(FrameworkInit::limitedGiftsOpenLevel, 18);
    EXPECT_FALSE(GameBean::limitedGiftsActivity);
    EXPECT_EQ(GameBean::limitedGiftsIndex, 2);
    EXPECT_EQ(GameBean::limitdGiftsBuy_0 + GameBean::limitdGiftsBuy_1, 0);

    GameBean::limitdGiftsBuy_0 = 1;
    // Number 3 is newer than the stored 2, so the packs are cleared again. The 90 minutes decide
    // the end here, not the 24 hours of endTime.
    fw->FetchParams("show_cuxiao_enable|" + Timed(18, 3, In(24 * kHour), 90));
    ASSERT_TRUE(GameBean::limitedGiftsActivity);
    EXPECT_EQ(GameBean::limitdGiftsBuy_0, 0);
    EXPECT_EQ(GameBean::dateTime_limitedGifts, In(90 * kMinute));
    Advance(90 * kMinute);
    Seconds(1.1);
    EXPECT_FALSE(GameBean::limitedGiftsActivity);
    EXPECT_EQ(GameBean::limitedGiftsIndex, 4);
}

TEST_F(FrameworkTest, EventDescriptionParsers) {
    RemoteEventDescription::Reward r;
    std::string error;
    EXPECT_TRUE(RemoteEventDescription::ParseReward("0", r, error));
    EXPECT_TRUE(r.none);
    ASSERT_TRUE(RemoteEventDescription::ParseReward("3_2020/05/01/20", r, error));
    EXPECT_EQ(r.number, 3);
    EXPECT_EQ(r.end, DateTime::FromParts(2020, 5, 1, 20));
    // A day that February lacks even in a leap year, hour 24, a missing date, a missing number and
    // a stray letter after a digit are all refused.
    for (const char* bad : {"3_2020/02/30/20", "3_2020/05/01/24", "3_", "_2020/05/01/20", "3_2020/05/01/2x"})
        EXPECT_FALSE(RemoteEventDescription::ParseReward(bad, r, error)) << bad;

    RemoteEventDescription::Timed t;
    ASSERT_TRUE(RemoteEventDescription::ParseTimed(
        R"({"openLevel":"12","count":4,"endTime":"2031/12/31/23","openTime":"-1"})", t, error));
    EXPECT_EQ(t.openLevel, 12);
    EXPECT_EQ(t.count, 4);
    EXPECT_EQ(t.openTime, -1);
    EXPECT_EQ(t.endTime, DateTime::FromParts(2031, 12, 31, 23));
    // The root must be an object, whole numbers may not have a fraction, endTime must be text, and
    // the large count does not fit a 32-bit int.
    for (const char* bad : {"[]", R"({"openLevel":1.5,"count":4,"endTime":"2031/12/31/23","openTime":1})",
                            R"({"openLevel":1,"count":4,"endTime":20311231,"openTime":1})",
                            R"({"openLevel":1,"count":99999999999,"endTime":"2031/12/31/23","openTime":1})"})
        EXPECT_FALSE(RemoteEventDescription::ParseTimed(bad, t, error)) << bad;
}

TEST_F(FrameworkTest, BackKeyClosesOnlyTheTopLivePanel) {
    Boot();
    Frames(1);
    std::vector<std::string> closed;
    auto* lobbyPanel = engine::GameObject::Create("lobbyPanel");
    auto* shop = engine::GameObject::Create("shop");
    auto* hidden = engine::GameObject::Create("hidden");
    auto* gone = engine::GameObject::Create("gone");
    // Panels are added from bottom to top, so the search for a live one starts at "gone" and works
    // back.
    FrameworkInit::AddCloseFunc(lobbyPanel, [&] { closed.push_back("lobbyPanel"); });
    FrameworkInit::AddCloseFunc(shop, [&] { closed.push_back("shop"); });
    FrameworkInit::AddCloseFunc(hidden, [&] { closed.push_back("hidden"); });
    FrameworkInit::AddCloseFunc(gone, [&] { closed.push_back("gone"); });
    hidden->SetActive(false);
    engine::GameObject::Destroy(gone);
    Frames(1);

    PressBack();
    Frames(1);
    EXPECT_EQ(closed, (std::vector<std::string>{"shop"}));
    // Only the lobby panel is left: the hidden and destroyed entries above the shop are dropped
    // from the list as well as skipped, and their callbacks never run.
    EXPECT_EQ(FrameworkInit::closeList.size(), 1u);

    // Ignored while the get-resources pop-up is shown or the loading screen exists.
    FrameworkInit::isGetResShown = [] { return true; };
    PressBack();
    Frames(1);
    // The hook is removed so that the loading screen alone has to block the next press.
    FrameworkInit::isGetResShown = nullptr;
    engine::SceneManager::LoadSceneAdditive("LoadingHUD");
    Frames(1);
    PressBack();
    Frames(1);
    EXPECT_EQ(closed, (std::vector<std::string>{"shop"}));
}

TEST_F(FrameworkTest, BackKeyWithNoPanelQuitsOnlyFromTheLobby) {
    int quits = 0;
    FrameworkInit* fw = Boot([](FrameworkInit& f) { f.isGoogleVersion = true; });
    FrameworkInit::showQuit = [&] { ++quits; };
    LoadScene::loadNewScene("Game");
    Frames(2);
    PressBack();
    Frames(1);
    EXPECT_EQ(quits, 0);
    // Of the two scenes tried, "Level" is the one in which Back asks to quit; the same press in
    // "Game" did nothing.
    LoadScene::loadNewScene("Level");
    Frames(2);
    PressBack();
    Frames(1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(FrameworkInit::instance.get(), fw);
}

TEST_F(FrameworkTest, CloseFuncClosesAtMostOnce) {
    int closes = 0;
    CloseFunc entry(nullptr, [&] { ++closes; });
    entry.closeWindow();
    // The second call must not run the callback again. The entry also works here without a panel
    // object.
    entry.closeWindow();
    EXPECT_EQ(closes, 1);
}

TEST_F(FrameworkTest, FocusLossStampsLogOutTime) {
    Boot();
    // Loading stamps the log-out time too, so the clock has to move before focus is lost, or the
    // check would pass on the old stamp.
    Advance(3 * kHour);
    eng->SetFocus(false);
    EXPECT_EQ(GameBean::logOutTime, now);
    EXPECT_EQ(PlayerPrefs::GetString("logOutTime"), std::to_string(now.ticks));
    EXPECT_FALSE(PlayerPrefs::store().hasUnsavedChanges());
}

}  // namespace
