/*
 * Plays each listed layout from the first scene to its end with nobody shooting. A start hook
 * picks the mode and level, the scene loads, and the test then steps one frame at a time, watching
 * the shooter's chains until the HUD's revive panel makes an offer. What is only true for a while
 * is recorded during that loop; what must have finished by then is checked after it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/Scenes.h"
#include "engine/core/GameObject.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"

namespace {

struct LayoutCase {
    bool endless;
    int n;  // layout number, from 1; the level index n - 1 plays it
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// LayoutCase; failures then name the layout instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << (c.endless ? "endless " : "normal ") << c.n; }

// Test names must be unique and hold only letters and digits, hence endless2 without a space.
std::string Name(const ::testing::TestParamInfo<LayoutCase>& info) {
    return std::string(info.param.endless ? "endless" : "normal") + std::to_string(info.param.n);
}

// The fixture already brings the test base class, so only the parameter interface is added.
class GameLevelIntegration : public game_test::GameTestFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Left alone, every level runs its start sweep, ends its entry phase on every chain, and loses when the head reaches
// the hole: the level controller's revive offer is the first thing the end of the track reaches.
TEST_P(GameLevelIntegration, UntouchedChainRunsItsPhasesIntoTheHole) {
    const LayoutCase lc = GetParam();
    StartEngine();
    RegisterScenes();
    SetStartScene(GameSceneName());
    // Added before the first scene is built, so that it is in place when the hook fires. The
    // layout number becomes an index: endless 2 sets mode 1 and level ID 1.
    FrameworkInit::action_enableStart.Add([lc] {
        FrameworkInit::instance->isShowGuide = false;  // an in-level guide would hold the untouched chain
        GameBean::selectGameMode = lc.endless ? 1 : 0;
        GameBean::currentLevelID = lc.n - 1;
    });
    engine::SceneManager::BuildNow(FirstSceneName(), false);

    ControlOfPl* shooter = nullptr;
    GameHUDControl* hud = nullptr;
    // Both pointers are looked up afresh on each poll, so after success they belong to the scene
    // that was found loaded.
    const bool loaded = RunUntil(
        [&] {
            engine::GameObject* cam = engine::GameObject::Find("Main Camera");
            shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
            hud = GameHUDControl::instance.get();
            return shooter && hud;
        },
        30);
    ASSERT_TRUE(loaded) << "the game scene did not load";
    ASSERT_FALSE(shooter->SetOfLines.empty());
    for (auto& line : shooter->SetOfLines) ASSERT_TRUE(line && line->track()) << "a chain without its track";

    bool sweepSeen = false, marbleDuringSweep = false, firingOpened = false;
    const int kMaxFrames = 60 * 60 * 8;  // eight minutes of play
    int frame = 0;
    // Stops at the first revive offer; the frame limit of 28,800 only keeps a chain that never
    // arrives from hanging the test.
    for (; frame < kMaxFrames && hud->revivePanel->rebornOffers == 0; ++frame) {
        eng->RunFrames(1);
        for (auto& line : shooter->SetOfLines) {
            if (line->PSStart) {
                sweepSeen = true;
                // Latched, because a marble seen in any frame of the sweep must still count after
                // the sweep is over.
                marbleDuringSweep = marbleDuringSweep || !line->GeneratedBalls.empty();
            }
        }
        firingOpened = firingOpened || shooter->CanThrow.z == 0;
    }
    EXPECT_TRUE(sweepSeen);
    EXPECT_FALSE(marbleDuringSweep) << "marbles were generated before the start sweep ended";
    for (auto& line : shooter->SetOfLines) EXPECT_TRUE(line->reg_start) << "the entry phase did not end";
    // The counter must equal the number of chains, so each has to be counted once on a layout with
    // several.
    EXPECT_EQ(shooter->EndOfStartSpeed, static_cast<int>(shooter->SetOfLines.size()));
    EXPECT_TRUE(firingOpened);
    EXPECT_TRUE(hud->graphicRaycasterEnabled);
    ASSERT_GE(hud->revivePanel->rebornOffers, 1) << "no chain reached the hole in " << frame << " frames";
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameLevelIntegration,
                         ::testing::Values(LayoutCase{false, 1}, LayoutCase{false, 2}, LayoutCase{false, 3},
                                           LayoutCase{false, 4}, LayoutCase{false, 5}, LayoutCase{false, 6},
                                           LayoutCase{false, 7}, LayoutCase{false, 8}, LayoutCase{false, 9},
                                           LayoutCase{false, 10}, LayoutCase{false, 11}, LayoutCase{false, 12},
                                           LayoutCase{true, 1}, LayoutCase{true, 2}),
                         Name);

}  // namespace
