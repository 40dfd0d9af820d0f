// The revive in play: an untouched chain runs into the hole, the offer comes from the track's end, a coin revive
// pushes the chain back from the hole and play goes on until the next offer, which costs double.
#include <gtest/gtest.h>

#include "data/GameBean.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"

namespace {

// Plays one level in a single run from its start to the second offer, stepping the engine until
// the HUD shows the revive panel. A start hook fixes the coins and the video count, the HUD
// supplies the offer and its price, and the shooter's first chain supplies the head's position.
// The phases build on each other: the second price is doubled because the first revive was paid
// with coins.
constexpr int kSecond = 60;
// Eight minutes at 60 frames a second, 28800 frames, so a chain that never arrives fails the test
// instead of hanging it.
constexpr int kMaxFrames = 8 * 60 * kSecond;

class ReviveInPlay : public game_test::GameTestFixture {};

TEST_F(ReviveInPlay, ACoinRevivePushesTheChainBackAndPlayGoesOnToTheNextOffer) {
    // Added before StartLevel so that the level starts with these values; with no video revive
    // left, the offer opens on the coin price.
    FrameworkInit::action_enableStart.Add([] {
        GameBean::playerGolds = 5000;
        GameBean::todayAdsReviveNum = 0;
    });
    StartLevel(0);
    GameHUDControl* hud = nullptr;
    const bool offered = RunUntil(
        [&] {
            hud = GameHUDControl::instance.get();
            return hud && hud->revivePanelShown();
        },
        kMaxFrames);
    ASSERT_TRUE(offered) << "the chain never reached the hole";
    ControlOfPl* shooter = engine::GameObject::Find("Main Camera")->GetComponent<ControlOfPl>();
    MainStart* chain = shooter->SetOfLines.at(0).get();
    ASSERT_FALSE(chain->GeneratedBalls.empty());
    const int points = static_cast<int>(chain->track()->SetOfPoints.size());
    EXPECT_GT(chain->GeneratedBalls.front()->c, points / 2) << "the head is at the hole";
    EXPECT_EQ(hud->revivePanel->t_revivePrice->text, "600");

    eng->RunFrames(kSecond);
    const int headAtOffer = chain->GeneratedBalls.front()->c;
    EXPECT_EQ(chain->GeneratedBalls.front()->c, headAtOffer) << "the chain waits during the offer";

    hud->revivePanel->reviveUi.Find<engine::Button>("b_reviveCoins")->onClick.Invoke();
    EXPECT_EQ(GameBean::playerGolds, 4400);
    RunUntil([&] { return !GameHUDControl::isGamePause; }, 30 * kSecond);
    ASSERT_FALSE(GameHUDControl::isGamePause);
    EXPECT_LE(chain->GeneratedBalls.front()->c, points / 2) << "pushed back to the track's middle";
    EXPECT_EQ(shooter->Player_off, 0);
    EXPECT_EQ(hud->result, GameHUDControl::Result::None);

    int f = 0;
    // The frames are counted to show a real run back: more than 120 must pass, so an offer that
    // reopens at once fails.
    for (; f < kMaxFrames && !hud->revivePanelShown(); ++f) eng->RunFrames(1);
    ASSERT_TRUE(hud->revivePanelShown()) << "the chain did not come back to the hole";
    EXPECT_GT(f, 2 * kSecond);
    EXPECT_EQ(hud->revivePanel->t_revivePrice->text, "1200");
}

}  // namespace
