// The lucky wheel's video spin on a phone (the scripted SDK): nothing turns until the video has finished, then it
// pays twice the slot and a chip; without a video there is no spin.
#include <gtest/gtest.h>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/VeskPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "meta/AwheelControl.h"
#include "support/game/FrameworkFixture.h"

namespace {

class AwheelVideoTest : public framework_test::FrameworkFixture {};

TEST_F(AwheelVideoTest, AVideoSpinWaitsForTheVideoThenPaysDoubleAndAChip) {
    for (bool hasVideo : {true, false}) {
        SCOPED_TRACE(hasVideo ? "a video" : "no video");
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        sdk.SetResult("HasVideo", hasVideo);
        Boot([](FrameworkInit& f) { f.isUseSdk = true; });
        Seconds(1);  // the start-up's day check is over
        ASSERT_TRUE(VeskPlatform::isUseSdk());
        GameData::awheelSlotAwradType.assign(10, 7);
        GameData::awheelValue.assign(10, 40);
        GameBean::playerGolds = 0;
        engine::PlayerPrefs::SetInt("chipNum", 0);
        AwheelControl* wheel = eng->Instantiate(AwheelControl::MakePrefab())->GetComponent<AwheelControl>();
        ASSERT_TRUE(wheel && wheel->ui.ok());
        wheel->rotateDuration = 0.2f;
        Frames(2);
        wheel->spin();
        EXPECT_FALSE(wheel->isStart) << "not before the video";
        EXPECT_EQ(sdk.CountOf("ShowVideo"), hasVideo ? 1u : 0u);
        if (hasVideo) VeskPlatform::FinishWatchVideo.Invoke();
        EXPECT_EQ(wheel->isStart, hasVideo);
        EXPECT_EQ(GameBean::playerGolds, hasVideo ? 80 : 0);
        EXPECT_EQ(AwheelControl::ChipCount(), hasVideo ? 1 : 0);
        TearDown();
        SetUp();
    }
}

}  // namespace
