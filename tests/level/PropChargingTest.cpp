// The props chosen before a level are paid for when it starts: one each, an advert-free prop free, never below 0.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/Scenes.h"
#include "gameplay/level/GameHUDControl.h"
#include "support/game/GameTestFixture.h"

namespace {

class PropCharging : public game_test::GameTestFixture {
protected:
    // Starts level 1 with the given props chosen, counts held and advert-free prop; returns the counts after.
    std::vector<int> Start(std::array<bool, 4> chosen, std::vector<int> counts, int adsFree) {
        StartEngine();
        RegisterScenes();
        SetStartScene(GameSceneName());
        FrameworkInit::action_enableStart.Add([=] {
            GameBean::selectGameMode = 0;
            GameBean::currentLevelID = 0;
            GameBean::playerProp = counts;
            GameHUDControl::prop_select = chosen;
            GameHUDControl::adsFreePropID = adsFree;
        });
        engine::SceneManager::BuildNow(FirstSceneName(), false);
        eng->RunFrames(5);
        EXPECT_TRUE(GameHUDControl::instance);
        EXPECT_EQ(GameHUDControl::adsFreePropID, -1);
        return GameBean::playerProp;
    }
};

TEST_F(PropCharging, EachChosenPropCostsOne) {
    // Props 0 and 2 chosen; slot 3 is prop 6.
    EXPECT_EQ(Start({true, false, true, true}, {2, 2, 2, 2, 2, 2, 2}, -1), (std::vector<int>{1, 2, 1, 2, 2, 2, 1}));
}

TEST_F(PropCharging, AnAdvertFreePropIsFree) {
    EXPECT_EQ(Start({true, true, false, false}, {2, 2, 2, 2, 2, 2, 2}, 1), (std::vector<int>{1, 2, 2, 2, 2, 2, 2}));
}

TEST_F(PropCharging, AnEmptyCountStaysAtZero) {
    EXPECT_EQ(Start({true, false, false, false}, {0, 1, 1, 1, 1, 1, 1}, -1), (std::vector<int>{0, 1, 1, 1, 1, 1, 1}));
}

}  // namespace
