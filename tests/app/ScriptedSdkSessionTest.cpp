// --scripted-sdk: the script file's commands and faults, and a scripted store purchase that reaches the purchase
// receiver signed, after its delay.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/ScriptedSdkSession.h"
#include "data/GameBean.h"
#include "data/VeskPlatform.h"
#include "economy/ProductCatalogue.h"
#include "economy/SdkControl.h"
#include "engine/device/Device.h"
#include "support/game/FrameworkFixture.h"

namespace {

TEST(ScriptedSdkScript, ReadsItsCommandsAndRefusesAnythingElse) {
    ScriptedSdkScript s;
    std::string error;
    ASSERT_TRUE(
        ScriptedSdkScript::Parse("# store run\nbuild store\npurchase cancel\ndelay 0.25\nvideo none\n"
                                 "answer onFetchParams {\"a\": 1}\n",
                                 "f", s, error))
        << error;
    EXPECT_TRUE(s.storeBuild);
    EXPECT_FALSE(s.purchasesSucceed);
    EXPECT_DOUBLE_EQ(s.delay, 0.25);
    EXPECT_FALSE(s.videosFinish);
    ASSERT_EQ(s.answers.size(), 1u);
    EXPECT_EQ(s.answers[0], (std::pair<std::string, std::string>{"onFetchParams", "{\"a\": 1}"}));
    for (const char* bad :
         {"build phone", "delay -1", "delay 61", "delay soon", "purchase", "answer", "dance", "video finish now"}) {
        ScriptedSdkScript kept;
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
    std::ofstream(file) << "build store\ndelay 0.5\n";
    std::string error;
    ASSERT_TRUE(ScriptedSdkSession::Install(file, error)) << error;
    FrameworkInit* fw = Boot([](FrameworkInit& f) {
        f.isUseSdk = true;
        f.isGoogleVersion = true;
    });
    fw->gameObject()->AddComponent<SdkControl>();
    Frames(2);
    GameBean::playerGolds = 0;
    const IAPSettings* coins = ProductCatalogue::ByName("iap_0_golds_0");
    ASSERT_TRUE(coins);
    VeskPlatform::PurchaseItem(coins->iapKey);
    Frames(10);
    EXPECT_EQ(GameBean::playerGolds, 0) << "the answer waits for its delay";
    Seconds(1);
    EXPECT_EQ(GameBean::playerGolds, 2 * coins->value + coins->rewardValue);
    EXPECT_FALSE(ScriptedSdkSession::Install(::testing::TempDir() + "/missing.sdk", error));
    engine::Device::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

}  // namespace
