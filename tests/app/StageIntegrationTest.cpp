#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "app/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::GameObject;

class StageTest : public game_test::GameTestFixture {
protected:
    ControlOfPl* shooter = nullptr;
    MainStart* chain = nullptr;

    // Level index `level` with the stage installed, run until done(), at most three minutes of play.
    template <class Done>
    void RunStaged(StageControl::Stage stage, Done done, int level = 0) {
        StartEngine();
        RegisterScenes();
        StageControl::Install(stage);
        SetStartScene(GameSceneName());
        FrameworkInit::action_enableStart.Add([level] {
            GameBean::selectGameMode = 0;
            GameBean::currentLevelID = level;
        });
        engine::SceneManager::BuildNow(FirstSceneName(), false);
        RunUntil(
            [&] {
                GameObject* cam = GameObject::Find("Main Camera");
                shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
                chain = shooter && !shooter->SetOfLines.empty() ? shooter->SetOfLines[0].get() : nullptr;
                return chain && done();
            },
            60 * 180);
    }
    // Run until every chain is held.
    void Staged(StageControl::Stage stage) {
        RunStaged(stage, [this] { return chain->debug_isStopBall; });
        ASSERT_TRUE(chain && chain->debug_isStopBall) << "the stage was never applied";
    }
};

TEST_F(StageTest, NamesParse) {
    for (const std::string& name : StageControl::Names()) {
        StageControl::Stage s{};
        EXPECT_TRUE(StageControl::Parse(name, s)) << name;
    }
    StageControl::Stage s{};
    EXPECT_FALSE(StageControl::Parse("everything", s));
}

TEST_F(StageTest, SpecialsShowEveryShotKindThatHasATemplateAtRest) {
    Staged(StageControl::Stage::Specials);
    int shown = 0;
    for (engine::Transform* child : GameObject::Find("Will Create")->transform()->children()) {
        auto* shot = child->gameObject()->GetComponent<ThrowBall>();
        if (!shot) continue;
        ++shown;
        EXPECT_FALSE(shot->isActiveAndEnabled()) << "a display flies";
    }
    EXPECT_GE(shown, 7);
}

TEST_F(StageTest, CoveringsPutEveryLayerCountOnTheChain) {
    Staged(StageControl::Stage::Coverings);
    bool ice[4] = {}, vine[4] = {}, kiss = false;
    for (BallControl* b : chain->GeneratedBalls) {
        ice[b->GetIceCountLv()] = true;
        vine[b->GetCirrusCountLv()] = true;
        kiss = kiss || b->GetKissCountLv() > 0;
    }
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(ice[k] && vine[k]) << k << " layers missing";
    EXPECT_TRUE(kiss);
}

TEST_F(StageTest, DangerHoldsTheHeadAtTheHolesEdge) {
    Staged(StageControl::Stage::Danger);
    const float n = static_cast<float>(chain->track()->SetOfPoints.size());
    const float head = static_cast<float>(chain->GeneratedBalls.front()->c);
    EXPECT_GT(head, 0.9f * n);
    EXPECT_LT(head, n);
    EXPECT_EQ(GameHUDControl::instance->revivePanel->rebornOffers, 0);
}

// A result stage waits only for the level to be in play: levels 3, 6, 7 and 9 keep fewer marbles than the chain
// stages need long after their entry rush, and a by-hand run of won levels must store each level's stars.
class StageWonTest : public StageTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageWonTest, StoresTheStarsAsSoonAsTheLevelIsInPlay) {
    const int index = GetParam();
    const auto stars = [index] {
        const auto& beans = GameBean::levelBeanList;
        return static_cast<std::size_t>(index) < beans.size() ? beans[static_cast<std::size_t>(index)].levelStar : -1;
    };
    // Until the cannon opens (or the win, which closes it again, has come the same frame).
    RunStaged(
        StageControl::Stage::Won, [&] { return shooter && (shooter->CanThrow.z == 0 || stars() == 3); }, index);
    ASSERT_TRUE(shooter);
    RunUntil([&] { return stars() == 3; }, 1);
    EXPECT_EQ(stars(), 3) << "the win waited for the chain";
}

INSTANTIATE_TEST_SUITE_P(SlowChains, StageWonTest, ::testing::Values(2, 5, 6, 8));

// One process through levels in order, none skipped: each first clear meets the progress the first-day milestones
// need (level 4 is won at progress 3).
TEST_F(StageTest, WinsPlaysEveryLevelInTurn) {
    RunStaged(StageControl::Stage::Wins, [] { return GameBean::getLevelProgrees() >= 4; });
    ASSERT_EQ(GameBean::getLevelProgrees(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar, 3) << i;
    EXPECT_TRUE(RunUntil([] { return GameHUDControl::instance && GameHUDControl::instance->_currentLevelID == 4; },
                         4 * StageControl::kWinsPanelFrames));
}

// The staged shot vanishes a run between two matching marbles, and the closing gap matches as a combo.
TEST_F(StageTest, ComboFiresTheShotThatClosesAGapIntoACombo) {
    RunStaged(StageControl::Stage::Combo, [this] { return chain->currComboNum >= 1; });
    ASSERT_TRUE(chain);
    EXPECT_GE(chain->currComboNum, 1);
    EXPECT_GT(shooter->Score, 0);
}

}  // namespace
