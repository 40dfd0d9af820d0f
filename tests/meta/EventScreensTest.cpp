// The win-streak event and limited gifts screens: the boats and lamps of a streak level, the lighting of a new one,
// the way to the next level (a boss level skips the information screen), the countdowns, a bought pack's mark and
// both screens closing when their end passes.
#include <gtest/gtest.h>

#include <string>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "meta/HuoDongManager.h"
#include "meta/LimitedGiftsControl.h"
#include "support/game/GameTestFixture.h"

namespace {

using game_test::kHour;
using game_test::kMinute;

// A stand-in for a screen opened by name, counting how often it was built.
struct StandIn {
    // The registered builder keeps this object's address, so a StandIn must stay alive and in
    // place for as long as its scene name can still be loaded.
    explicit StandIn(const char* scene) {
        engine::SceneManager::Register(scene, [this](engine::SceneBuildContext&) { ++built; });
    }
    int built = 0;
};

class EventScreensTest : public game_test::GameTestFixture {
protected:
    // Both offers are switched on with their ends still ahead: the streak event has 96 minutes
    // left and the gifts have 125. A test can therefore pass both ends with a single step of 125
    // minutes.
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        GameBean::jiangliActivity = true;
        GameBean::dateTime_jiangliLv = In(kHour + 36 * kMinute);
        GameBean::limitedGiftsActivity = true;
        GameBean::dateTime_limitedGifts = In(125 * kMinute);
    }
    // Builds a fresh screen from its prefab and runs one frame before looking at it. The result is
    // null when the component is missing or its ui is not ok, so callers assert on it before using
    // it.
    HuoDongManager* Event() {
        auto* c = eng->Instantiate(HuoDongManager::MakePrefab())->GetComponent<HuoDongManager>();
        eng->RunFrames(1);
        return c && c->ui.ok() ? c : nullptr;
    }
    LimitedGiftsControl* Gifts() {
        auto* c = eng->Instantiate(LimitedGiftsControl::MakePrefab())->GetComponent<LimitedGiftsControl>();
        eng->RunFrames(1);
        return c && c->ui.ok() ? c : nullptr;
    }
};

TEST_F(EventScreensTest, StreakLevelTwoShowsTwoWhiteBoatsTheFirstLampLitTheSecondDark) {
    GameBean::jiangliLv = 2;
    HuoDongManager* event = Event();
    ASSERT_TRUE(event);
    // Level 2 whitens boats 0 and 1 but lights only lamp 0, so the lit lamps stay one behind the
    // white boats.
    EXPECT_TRUE(event->boatWhite(0));
    EXPECT_TRUE(event->boatWhite(1));
    EXPECT_FALSE(event->boatWhite(2));
    EXPECT_EQ(event->lampAnimation(0), "daiji_liang");
    EXPECT_EQ(event->lampAnimation(1), "daiji_an");
    EXPECT_TRUE(event->b_start->activeSelf()) << "opened from the lobby: start and close";
    EXPECT_FALSE(event->b_confirm->activeSelf());
    // Only the last eight characters are compared, which leaves out the wording in front of the
    // clock. A text shorter than eight would make the start position wrap round and substr throw.
    EXPECT_EQ(event->t_time->text.substr(event->t_time->text.size() - 8), "01:36:00");
}

TEST_F(EventScreensTest, ARiseFromOneToTwoLightsTheFirstLampThenWhitensBoatOne) {
    GameBean::jiangliLv = 2;
    // Both statics are set before the screen is built, because it decides from them while opening
    // which buttons to show and whether to play the rise.
    HuoDongManager::openState = 1;
    HuoDongManager::isUpgradeLv = true;
    HuoDongManager* event = Event();
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->b_confirm->activeSelf()) << "opened after a win: confirm only";
    EXPECT_TRUE(event->boatWhite(0));
    EXPECT_FALSE(event->boatWhite(1)) << "not yet: the lamp lights first";
    EXPECT_EQ(event->lampAnimation(0), "daiji_an");
    ASSERT_TRUE(RunUntil([&] { return event->lampAnimation(0) == "kaideng"; }, 30));
    EXPECT_FALSE(event->boatWhite(1));
    // The flag is already down while the lamp is still lighting, so this one opening has used up
    // the rise.
    EXPECT_FALSE(HuoDongManager::isUpgradeLv);
    ASSERT_TRUE(RunUntil([&] { return event->boatWhite(1); }, 90));
    // The glow's name counts from 1 while boatWhite counts from 0, so "glow_2" belongs to boat 1.
    EXPECT_TRUE(event->ui.FindObject("glow_2")->activeSelf()) << "boat 1's glow plays";
    EXPECT_EQ(event->lampAnimation(0), "daiji_liang");
    EXPECT_EQ(event->lampAnimation(1), "daiji_an");
    EXPECT_FALSE(event->boatWhite(2));
}

TEST_F(EventScreensTest, StartingABossLevelSkipsTheInformationScreen) {
    // All three names get a builder, so a load of any of them finds one. Only the count of the
    // information screen is checked.
    StandIn infor("LevelInfor"), loading("LoadingHUD"), game("Game");
    auto& levels = GameData::instance().levelData;
    ASSERT_GE(levels.size(), 3u);
    GameBean::levelBeanList.assign(levels.size(), {});
    GameBean::levelBeanList[0].levelStar = GameBean::levelBeanList[1].levelStar = 1;  // the next is index 2
    // levels refers to the shared table itself, so the edited mode would reach later tests if it
    // were not put back after the loop.
    const int savedMode = levels[2].gameMode;
    for (int mode : {0, 3}) {
        SCOPED_TRACE("game mode " + std::to_string(mode));
        levels[2].gameMode = mode;
        infor.built = 0;
        HuoDongManager* event = Event();
        ASSERT_TRUE(event);
        event->click_start();
        eng->RunFrames(2);
        EXPECT_EQ(GameBean::currentLevelID, 2);
        EXPECT_EQ(infor.built, mode == 3 ? 0 : 1);
        EXPECT_TRUE(event->closing());
        engine::GameObject::Destroy(event->gameObject());
        eng->RunFrames(1);
    }
    levels[2].gameMode = savedMode;
}

TEST_F(EventScreensTest, CountdownsReadWholeHoursAndWholeMinutes) {
    GameBean::gameLanguage = 1;  // English
    EXPECT_EQ(HuoDongManager::TimeText(kHour + 36 * kMinute), "Ends in: 01:36:00");
    EXPECT_EQ(HuoDongManager::TimeText(0), "Ends in: 00:00:00") << "three fields once over, as while running";
    // Minutes do not roll over into hours here: 125 minutes stay 125:00, and a negative rest reads
    // as zero.
    EXPECT_EQ(LimitedGiftsControl::TimeText(125 * kMinute), "125:00");
    EXPECT_EQ(LimitedGiftsControl::TimeText(-1), "00:00");
}

TEST_F(EventScreensTest, ABoughtPackShowsItsMarkAtTheNextRefresh) {
    GameBean::limitdGiftsBuy_0 = GameBean::limitdGiftsBuy_1 = 0;
    LimitedGiftsControl* gifts = Gifts();
    ASSERT_TRUE(gifts);
    EXPECT_TRUE(gifts->b_buy[0]->activeSelf());
    EXPECT_FALSE(gifts->obj_bought[0]->activeSelf());
    GameBean::limitdGiftsBuy_0 = 1;
    EXPECT_TRUE(gifts->b_buy[0]->activeSelf()) << "until the refresh";
    // This call is the refresh. It swaps the button for the mark at once, with no frame run before
    // the checks below, and leaves pack 1 as it was.
    GameBean::FuncUpdateHUD();
    EXPECT_FALSE(gifts->b_buy[0]->activeSelf());
    EXPECT_TRUE(gifts->obj_bought[0]->activeSelf());
    EXPECT_TRUE(gifts->b_buy[1]->activeSelf());
    EXPECT_FALSE(gifts->obj_bought[1]->activeSelf());
}

TEST_F(EventScreensTest, BothScreensCloseWhenTheirEndPasses) {
    HuoDongManager* event = Event();
    LimitedGiftsControl* gifts = Gifts();
    ASSERT_TRUE(event && gifts);
    // With both ends still ahead, a stretch of ordinary frames must not close either screen.
    eng->RunFrames(60);
    EXPECT_FALSE(event->closing());
    EXPECT_FALSE(gifts->closing());
    // This step reaches the end of the gifts exactly and goes 29 minutes past the end of the event
    // (125 - 96). Both clocks must still read zero rather than a negative time.
    Advance(125 * kMinute);
    eng->RunFrames(40);
    EXPECT_TRUE(event->closing());
    EXPECT_TRUE(gifts->closing());
    EXPECT_EQ(gifts->t_time->text, "00:00");
    EXPECT_EQ(event->t_time->text.substr(event->t_time->text.size() - 8), "00:00:00");
}

}  // namespace
