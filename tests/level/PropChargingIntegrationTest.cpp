// The props chosen before a level are paid for when it starts: one each, an advert-free prop free, never below 0.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/GameHUDControl.h"
#include "support/game/GameTestFixture.h"

namespace {

class PropCharging : public game_test::GameTestFixture {
protected:
    // Starts level 1 with the given props chosen, counts held and advert-free prop; returns the counts after.
    std::vector<int> Start(std::array<bool, 4> chosen, std::vector<int> counts, int adsFree,
                           std::vector<int> tutorialPrefs = {}) {
        for (int i : tutorialPrefs) engine::PlayerPrefs::SetInt("guidePropId" + std::to_string(i), 2);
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

// The level start finds the tutorial's free prop (the lowest one whose preference is 2) and does not charge it;
// prop 6 is chosen in slot 3.
TEST_F(PropCharging, TheTutorialPropIsFree) {
    struct Case {
        std::vector<int> prefs;
        int tutorialProp;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{6}, 6, {2, 2, 1, 2, 2, 2, 2}}, {{2}, 2, {2, 2, 2, 2, 2, 2, 1}}, {{1, 6}, 1, {2, 2, 1, 2, 2, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorialProp);
        EXPECT_EQ(Start({false, false, true, true}, {2, 2, 2, 2, 2, 2, 2}, -1, c.prefs), c.after);
        EXPECT_EQ(GameHUDControl::guidePropIndex, c.tutorialProp);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("guidePropId" + std::to_string(c.tutorialProp)), 3);
        TearDown();
        SetUp();
    }
}

}  // namespace
