// The tutorial in its level (index -1): once the first chain is in, the tutorial starts and 1 s later opens lesson
// 1; during lessons 1 and 2 the chains stand still and the field takes no aim (nor pauses); the win moves the
// tutorial on to level 1's information screen and pays nothing. The overlay is the game's own, made by the framework.
#include <gtest/gtest.h>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GuideManange.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/PausePanel.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/GameLevelControl.h"
#include "gameplay/track/MainStart.h"
#include "meta/GuideControl.h"
#include "support/game/GameTestFixture.h"

namespace {

class TutorialLevel : public game_test::GameTestFixture {
protected:
    static float Speed(ControlOfPl& s) { return s.SetOfLines.empty() ? -1 : s.SetOfLines[0]->BaseSpeed; }
    void Tap(ControlOfPl& s) {
        const engine::Vec3 w = s.Player->transform()->position() + engine::Vec3{0, 3, 0};
        const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(w);
        engine::Input::Push({engine::InputEvent::Type::PointerDown, {p.x, p.y}, 0, engine::Key::Unknown});
        eng->RunFrames(1);
        engine::Input::Push({engine::InputEvent::Type::PointerUp, {p.x, p.y}, 0, engine::Key::Unknown});
        eng->RunFrames(30);
    }
};

TEST_F(TutorialLevel, TheLessonsHoldTheChainAndTheTouchesAndTheWinPaysNothing) {
    ControlOfPl* shooter = PlayUntilFiring(-1);
    ASSERT_TRUE(shooter);
    EXPECT_EQ(GameLevelControl::LayoutFor(false, 0), 0) << "the tutorial plays its own layout";
    EXPECT_EQ(GameLevelControl::LayoutFor(true, 0), 1);
    ASSERT_TRUE(RunUntil([] { return GuideManange::guideIndex == 1; }, 60 * 3)) << "lesson 1 never opened";
    ASSERT_TRUE(GuideControl::instance);
    EXPECT_TRUE(GuideControl::instance->view_1->activeSelf());
    EXPECT_TRUE(GuideManange::isDoGuide);
    EXPECT_TRUE(FrameworkInit::isGuideRunning && FrameworkInit::isGuideRunning()) << "the back key is ignored";
    eng->RunFrames(120);
    EXPECT_EQ(Speed(*shooter), 0) << "lesson 1 holds the chain";
    Tap(*shooter);
    EXPECT_EQ(shooter->shootBallCount, 0) << "lesson 1 takes no aim (the overlay takes the press)";
    PausePanel* pause = GameHUDControl::instance->pausePanel;
    ASSERT_TRUE(pause);
    pause->showPause();
    EXPECT_FALSE(pause->p_pause->activeSelf()) << "no pause during the tutorial";

    while (GuideManange::guideIndex < 3) GuideManange::nextStep();  // the lessons are over: the level is played
    eng->RunFrames(5);
    EXPECT_GT(Speed(*shooter), 0);
    Tap(*shooter);
    EXPECT_EQ(shooter->shootBallCount, 1);

    const int coins = GameBean::playerGolds;
    GameHUDControl::instance->showWin();
    EXPECT_EQ(GameBean::currentLevelID, 0);
    EXPECT_EQ(GuideManange::guideIndex, 4);
    EXPECT_EQ(GameBean::playerGolds, coins) << "no first-clear coins";
}

TEST_F(TutorialLevel, WithGuidesOffTheTutorialLevelStartsNoTutorial) {
    ControlOfPl* shooter = PlayUntilFiring(-1, 0, [] { FrameworkInit::instance->isShowGuide = false; });
    ASSERT_TRUE(shooter);
    eng->RunFrames(120);
    EXPECT_FALSE(GuideManange::isDoGuide);
    EXPECT_FALSE(GuideControl::instance->view->activeSelf());
    EXPECT_GT(Speed(*shooter), 0);
}

}  // namespace
