/*
 * Puts odd values into static fields of five classes, runs one engine::StaticReset::ResetAll and
 * checks that none kept its value, then reads the joined names to pin the last two in order.
 */
#include <gtest/gtest.h>

#include "data/GooglePlaySaveControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/LineSightControl.h"
#include "meta/LevelSelectControl.h"
#include "meta/MenuControl.h"
#include "support/game/GameTestFixture.h"

namespace {

using StaticResetGame = game_test::GameTestFixture;

// The classes a hand-kept list once missed are reset with the rest; the save state and the tables run after the
// classes that may read them.
TEST_F(StaticResetGame, TheClassesWithStaticsAreResetAndTheSaveStateRunsLast) {
    StartEngine();
    engine::GameObject* go = engine::GameObject::Create("statics");
    LineSightControl::instance = go->AddComponent<LineSightControl>();
    MenuControl::instance = go->AddComponent<MenuControl>();
    LevelSelectControl::instance = go->AddComponent<LevelSelectControl>();
    GooglePlaySaveControl::IsAutoSuccessTips = true;
    ControlOfPl::colorOfBall[0] = engine::Color{0.5f, 0.5f, 0.5f, 1};
    engine::StaticReset::ResetAll();
    EXPECT_FALSE(LineSightControl::instance.rawUnchecked());
    EXPECT_FALSE(MenuControl::instance.rawUnchecked());
    EXPECT_FALSE(LevelSelectControl::instance.rawUnchecked());
    EXPECT_FALSE(GooglePlaySaveControl::IsAutoSuccessTips);
    // Only the change away from 0.5 is checked, so the colour table's own default can vary without
    // breaking this.
    EXPECT_NE(ControlOfPl::colorOfBall[0].r, 0.5f);

    const auto joined = engine::StaticReset::Joined();
    // size() is unsigned, so size() - 2 would wrap on a shorter list; the ASSERT ends the test
    // before that index is formed.
    ASSERT_GE(joined.size(), 2u);
    EXPECT_EQ(joined[joined.size() - 2], "GameBean");
    EXPECT_EQ(joined.back(), "GameData");
}

}  // namespace
