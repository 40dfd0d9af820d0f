// How a level in play ends: a declined revive, no revive panel, a loss after one chain was cleared.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"
#include "support/game/LevelFixture.h"

using game_test::ExpectPanel;
using Result = GameHUDControl::Result;

namespace {

// The game scene of the first level, run until firing opens.
class OutcomeLevelTest : public game_test::LevelFixture {};

// Declining to continue with a shot in flight: the game over waits for the shot; then every chain drains into the
// hole, end marker included, and the lose result shows (the endless result in endless play).
TEST_F(OutcomeLevelTest, TheDeclinedReviveWaitsForTheLastShotThenDrains) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        shooter = nullptr;
        Play(0);
        FireUpwards();

        hud->cancelRevive();
        int framesWaited = 0;
        for (; shooter->LastBall && framesWaited < 300; ++framesWaited) {
            ASSERT_EQ(shooter->Player_off, 1) << "the game over did not wait for the shot";
            ASSERT_FALSE(GameHUDControl::isLose);
            eng->RunFrames(1);
        }
        EXPECT_GT(framesWaited, 5);
        ASSERT_FALSE(shooter->LastBall) << "the shot never left the field";
        eng->RunFrames(1);
        EXPECT_EQ(shooter->Player_off, -1);
        EXPECT_TRUE(GameHUDControl::isLose);
        for (auto& line : shooter->SetOfLines) EXPECT_TRUE(line->EndOfLine);

        GameBean::selectGameMode = mode;
        RunUntil([&] { return hud->result != Result::None; }, 60 * 120);
        EXPECT_EQ(hud->result, mode == 0 ? Result::Lost : Result::EndlessOver);
        if (mode == 0)
            ExpectPanel("LosePanel", "level_result_lose", shooter->Score);
        else
            ExpectPanel("EndlessWinPanel", "level_result_endless", shooter->Score);
        for (auto& line : shooter->SetOfLines) EXPECT_TRUE(line->GeneratedBalls.empty());
    }
}

// A scene without a revive panel declines the offer at once: the level drains and ends lost, it never stands still.
TEST_F(OutcomeLevelTest, WithoutARevivePanelTheOfferIsDeclined) {
    Play(0);
    hud->revivePanel->p_moveBack = nullptr;  // the game scene has one; this is a scene without
    hud->showReborn();
    EXPECT_EQ(shooter->Player_off, 1);
    EXPECT_FALSE(GameHUDControl::isGamePause);
    RunUntil([&] { return hud->result != Result::None; }, 60 * 120);
    EXPECT_EQ(hud->result, Result::Lost);
}

// Two chains, the first cleared, the second lost: the cleared chain is stopped for good and the level ends lost (it
// used to wait for the cleared chain to drain, empty or still holding its end marker, which never moves again).
TEST_F(OutcomeLevelTest, ALevelLostAfterOneOfItsChainsWasClearedEndsInTheLosePanel) {
    for (bool markerLeft : {false, true}) {
        SCOPED_TRACE(markerLeft ? "end marker left" : "empty");
        shooter = nullptr;
        Play(23);  // level 24: two chains
        ASSERT_EQ(shooter->SetOfLines.size(), 2u);
        MainStart* cleared = shooter->SetOfLines[0].get();
        ASSERT_FALSE(cleared->GeneratedBalls.empty());
        BallControl* marker = markerLeft ? cleared->GeneratedBalls.front() : nullptr;
        for (BallControl* ball : cleared->GeneratedBalls)
            if (ball != marker) engine::GameObject::Destroy(ball->gameObject());
        cleared->GeneratedBalls.clear();
        if (marker) {
            marker->colorIndex = BallCode::kBallEnd;
            cleared->GeneratedBalls.push_back(marker);
        }
        cleared->NumberOfBalls = -1;
        shooter->WinProcess(cleared);
        ASSERT_EQ(hud->result, Result::None) << "one chain of two cleared does not win";

        hud->cancelRevive();
        RunUntil([&] { return hud->result != Result::None; }, 60 * 120);
        EXPECT_EQ(hud->result, Result::Lost);
    }
}

}  // namespace
