// --scripted-sdk: the script file's commands and faults, and a scripted store purchase that reaches the purchase
// receiver signed, after its delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/ScriptedSdkSession.h"
#include "data/GameBean.h"
#include "data/GooglePlaySaveControl.h"
#include "data/VeskPlatform.h"
#include "economy/ProductCatalogue.h"
#include "economy/SdkControl.h"
#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "support/game/FrameworkFixture.h"

namespace {

TEST(ScriptedSdkScript, ReadsItsCommandsAndRefusesAnythingElse) {
    ScriptedSdkScript s;
    std::string error;
    ASSERT_TRUE(
        ScriptedSdkScript::Parse("# store run\nbuild store\npurchase cancel\ndelay 0.25\nvideo none\n"
                                 "answer onFetchParams {\"a\": 1}\ncloud my cloud.json\n",
                                 "f", s, error))
        << error;
    EXPECT_TRUE(s.storeBuild);
    EXPECT_FALSE(s.purchasesSucceed);
    EXPECT_DOUBLE_EQ(s.delay, 0.25);
    EXPECT_FALSE(s.videosFinish);
    ASSERT_EQ(s.answers.size(), 1u);
    // Only the first word after the command is split off: the rest of the line stays whole, blanks
    // included, so the JSON body survives, as does the space in the cloud file name below.
    EXPECT_EQ(s.answers[0], (std::pair<std::string, std::string>{"onFetchParams", "{\"a\": 1}"}));
    EXPECT_EQ(s.cloudFile, "my cloud.json");
    // Unknown values, numbers outside the accepted range or not numeric, missing arguments, an
    // unknown command and a surplus word.
    for (const char* bad : {"build phone", "delay -1", "delay 61", "delay soon", "purchase", "answer", "cloud", "dance",
                            "video finish now"}) {
        ScriptedSdkScript kept;
        // A value no script here sets, so a partly applied script would show.
        kept.delay = 3;
        EXPECT_FALSE(ScriptedSdkScript::Parse(std::string("build store\n") + bad + "\n", "f.sdk", kept, error)) << bad;
        EXPECT_EQ(error.rfind("f.sdk:2: ", 0), 0u) << error;
        EXPECT_DOUBLE_EQ(kept.delay, 3) << "a refused script changes nothing";
    }
}

class ScriptedSdkSessionTest : public framework_test::FrameworkFixture {};

TEST_F(ScriptedSdkSessionTest, AScriptedStorePurchaseIsGrantedAfterItsDelay) {
    ASSERT_TRUE(ScriptedSdkSession::Available()) << "tests build the debug configuration";
    const std::string file = ::testing::TempDir() + "/store.sdk";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // Install reads it.
    std::ofstream(file) << "build store\ndelay 0.5\n";
    std::string error;
    ASSERT_TRUE(ScriptedSdkSession::Install(file, error)) << error;
    FrameworkInit* fw = Boot([](FrameworkInit& f) {
        f.isUseSdk = true;
        f.isGoogleVersion = true;
    });
    fw->gameObject()->AddComponent<SdkControl>();
    Frames(2);
    // Zeroed after the boot, so the balance checked below is the purchase's grant alone.
    GameBean::playerGolds = 0;
    const IAPSettings* coins = ProductCatalogue::ByName("iap_0_golds_0");
    ASSERT_TRUE(coins);
    VeskPlatform::PurchaseItem(coins->iapKey);
    // Ten frames must stay short of the 0.5 s delay; the full second afterwards passes it.
    Frames(10);
    EXPECT_EQ(GameBean::playerGolds, 0) << "the answer waits for its delay";
    Seconds(1);
    // With a value of 100 and a rewardValue of 20 this expects 220.
    EXPECT_EQ(GameBean::playerGolds, 2 * coins->value + coins->rewardValue);
    EXPECT_FALSE(ScriptedSdkSession::Install(::testing::TempDir() + "/missing.sdk", error));
    engine::Device::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

// The scripted cloud slot lives in its file: an upload writes it, and a later run on a fresh save restores from it.
TEST_F(ScriptedSdkSessionTest, TheCloudSlotOutlivesTheRunInItsFile) {
    const std::string cloud = ::testing::TempDir() + "/cloud-slot.json";
    // A slot file left by an earlier run would otherwise be there at the first boot.
    std::remove(cloud.c_str());
    const std::string script = ::testing::TempDir() + "/cloud.sdk";
    std::ofstream(script) << "cloud " << cloud << "\n";
    // An ASSERT inside the lambda leaves only the lambda, so the test body carries on after a
    // failed install.
    auto run = [&] {
        std::string error;
        ASSERT_TRUE(ScriptedSdkSession::Install(script, error)) << error;
        Boot([](FrameworkInit& f) { f.isUseSdk = true; });
        Frames(2);
    };
    run();
    GameBean::playerGolds = 4321;
    const std::string upload = GooglePlaySaveControl::getLocalSaveValue();
    VeskPlatform::cloudSave(upload, true);
    Frames(2);
    std::string stored;
    ASSERT_TRUE(engine::Assets::ReadFile(cloud, stored));
    EXPECT_EQ(stored, upload);

    // Called by hand to end the first session; the framework's own TearDown after the test then
    // pairs with this SetUp.
    TearDown();
    SetUp();  // a fresh data folder
    run();
    // Without this, a balance that survived the restart would pass the last check with no cloud
    // load at all.
    ASSERT_NE(GameBean::playerGolds, 4321);
    VeskPlatform::cloudLoad();
    Frames(2);
    EXPECT_EQ(GameBean::playerGolds, 4321);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "云存档读取成功!"), infos.end());
    // The platform is set through a static call, so it is put back for tests that follow in the
    // same process.
    engine::Device::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

}  // namespace
