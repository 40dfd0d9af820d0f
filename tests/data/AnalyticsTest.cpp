/*
 * Checks which analytics events reach the platform SDK, under which names and in which order. The
 * fixture sets the Android platform and installs a scripted SDK that records calls; a test then
 * brings up the framework, raises events through HarloManager or VeskPlatform, and compares the
 * record. The record grows until it is cleared, so a test that must not count calls made during
 * the start clears it first. Saved preferences outlive a restart within a test, which is how a
 * second run is told from the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game/FrameworkFixture.h"

using engine::PlayerPrefs;

namespace {

class AnalyticsTest : public framework_test::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        // Installed before a test creates the framework, so calls made while it starts are
        // recorded too.
        sdk = &ScriptedPlatformSdk::Install();
    }
    // The custom events sent so far, then forgotten.
    std::vector<std::string> TakeCustomEvents() {
        std::vector<std::string> names;
        for (const auto& c : sdk->CallsOf("OnCustomEvent")) names.push_back(std::get<std::string>(c.args.at(0)));
        // Drops the whole record, not only the custom events just read, so the next call sees what
        // was sent since.
        sdk->calls.clear();
        return names;
    }
    // Starts a new engine and framework over the same saved preferences. The flag is set on the
    // framework object through the callback; without an argument it is the publisher build.
    void Restart(bool store = false) {
        StartEngine();
        Create([store](FrameworkInit& fw) { fw.isGoogleVersion = store; });
    }
    ScriptedPlatformSdk* sdk = nullptr;
};

TEST_F(AnalyticsTest, NewPlayerStepsAreSentOnlyDuringTheFirstRun) {
    Create();
    EXPECT_TRUE(FrameworkInit::isNewPlayer);
    HarloManager::OnNewPlayerEvent(1);
    HarloManager::OnNewPlayerEvent(5);  // a step without a name
    HarloManager::OnNewPlayerEvent(19);
    HarloManager::OnNewPlayerEvent(106);
    // The record was not cleared after Create, so an event sent during the start would count here
    // too. Step 5 adds nothing.
    EXPECT_EQ(TakeCustomEvents(), (std::vector<std::string>{"event1", "event2", "event_9", "renwu"}));
    EXPECT_EQ(PlayerPrefs::GetInt("isNewPlayer"), 1);

    Restart();
    EXPECT_FALSE(FrameworkInit::isNewPlayer);
    HarloManager::OnNewPlayerEvent(1);
    HarloManager::OnNewEvent(NEW_EVENT::video1_level3);
    HarloManager::OnNewEvent(NEW_EVENT::signIn);
    // On the second run step 1 is dropped, while OnNewEvent does not depend on the first run and
    // still sends both.
    EXPECT_EQ(TakeCustomEvents(), (std::vector<std::string>{"video1_level3", "signIn"}));
}

TEST_F(AnalyticsTest, FirstDayVideosSendTheirStepsUpToTheThird) {
    Create();
    sdk->calls.clear();
    GameBean::playDayTime = 0;
    for (int i = 0; i < 4; ++i) VeskPlatform::onFinishWatchVideo("");
    EXPECT_EQ(TakeCustomEvents(), (std::vector<std::string>{"event_1", "event_2", "event_3"}));
    // The step counter stops at 3 while the count of watched videos goes on to 4.
    EXPECT_EQ(PlayerPrefs::GetInt("NewPlayerGetAdsReward"), 3);
    EXPECT_EQ(GameBean::WatchVideoCount(), 4);

    // Back to 0, so that the cap of three cannot explain the silence below: only the day, now 1,
    // holds the event back.
    PlayerPrefs::SetInt("NewPlayerGetAdsReward", 0);
    GameBean::playDayTime = 1;
    VeskPlatform::onFinishWatchVideo("");
    EXPECT_TRUE(TakeCustomEvents().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("NewPlayerGetAdsReward"), 0);
}

TEST_F(AnalyticsTest, ReportsLeaveOnlyThePublisherBuild) {
    for (bool store : {false, true}) {
        SCOPED_TRACE(store ? "store build" : "publisher build");
        Restart(store);
        sdk->calls.clear();
        HarloManager::GameUiShow(HarloManager::PAGE_TASK);
        HarloManager::GameUiClick(HarloManager::PAGE_DOUBLETASK);
        HarloManager::OnLevelStart("3");
        HarloManager::OnLevelFinish("3");
        HarloManager::OnUnlockLevel("4");
        HarloManager::OnLevelFailed("3");
        HarloManager::OnLevelGiveUp("3");
        HarloManager::SetPlayingGame(true);
        HarloManager::SetBlockAd(true);
        HarloManager::OnNewEvent(NEW_EVENT::level11_shop);
        if (store) {
            EXPECT_TRUE(sdk->calls.empty());
            continue;
        }
        std::vector<std::string> methods;
        for (const auto& c : sdk->calls) methods.push_back(c.method);
        // One SDK call for each report, in the order raised; OnNewEvent arrives as OnCustomEvent
        // with the event's name as its argument.
        EXPECT_EQ(methods, (std::vector<std::string>{"GameUiShow", "GameUiClick", "OnLevelStart", "OnLevelFinish",
                                                     "OnUnlockLevel", "OnLevelFailed", "OnLevelGiveUp",
                                                     "SetPlayingGame", "SetBlockAd", "OnCustomEvent"}));
        EXPECT_EQ(sdk->calls[3].args, (std::vector<PlatformSdk::Arg>{std::string("3")}));
        EXPECT_EQ(sdk->calls[9].args, (std::vector<PlatformSdk::Arg>{std::string("level11_shop")}));
    }
}

}  // namespace
