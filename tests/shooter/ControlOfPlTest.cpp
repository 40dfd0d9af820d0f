/*
 * Checks how ControlOfPl sets up a level and how the HUD acts on its chains: camera size, the
 * values taken from a level row, which chains stay in SetOfLines, and pausing. The camera and
 * music checks call static functions and need no engine, so they are plain tests; the others use
 * the fixture, which starts the engine first. In the scene tests the HUD is made before the
 * shooter.
 */
#include <gtest/gtest.h>

#include "data/LevelData.h"
#include "engine/core/GameObject.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"

namespace {

class ControlOfPlTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
    }
};

TEST(ControlOfPlCamera, WideScreensZoomInAndOthersKeepTheDefault) {
    // The size follows the ratio of width to height: 1920x1080 and 1280x720 are both 16:9 and give
    // 5.8764, 2340x1080 (about 2.17) gives 5, and 1280x1024 (1.25) keeps 6.8. A zero height has no
    // ratio and must give 6.8 too.
    struct Case {
        int w, h;
        float size;
    } cases[] = {{1920, 1080, 5.8764f}, {2340, 1080, 5}, {1280, 1024, 6.8f}, {1280, 720, 5.8764f}, {800, 0, 6.8f}};
    for (const Case& c : cases) EXPECT_NEAR(ControlOfPl::CameraSizeFor(c.w, c.h), c.size, 1e-4) << c.w << "x" << c.h;
}

// The row configures every chain; the delays follow delayOtherBall and the final speed the remote switch.
TEST_F(ControlOfPlTest, ConfiguresAChainFromTheLevelRow) {
    LevelData row;
    row.ballNum = 40;
    row.BaseSpeed = 0.08f;
    row.EndSpeed = 0.03f;
    row.slowdownProgressPer = 0.8f;
    row.starProgressPer = 0.25f;
    row.StartBalls = 30;
    row.continueSameBallPer = {50, 50};
    row.delayIceBall = 1;
    row.delayCirrusBall = 2;
    row.delayKissBall = 3;
    row.delayScarabBall = 4;
    row.delayOtherBall = -1;
    auto* ms = engine::GameObject::Create("line")->AddComponent<MainStart>();

    FrameworkInit::moremoteConfig["last_progress_normalspeed"] = "0";
    ControlOfPl::ConfigureChain(*ms, row, {0, 1, 2}, false);
    EXPECT_EQ(ms->NumberOfBalls, 40);
    EXPECT_EQ(ms->SetOfColorNum, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(ms->finishProgress, 0.8f);
    EXPECT_FLOAT_EQ(ms->starProgress, 0.25f);
    EXPECT_FLOAT_EQ(ms->StartSpeed, 2);
    EXPECT_FLOAT_EQ(ms->EndSpeed, 0.03f);
    EXPECT_EQ(ms->StartBalls, 30);
    // With delayOtherBall at -1 the four kinds keep their own delays: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(ms->delayCountOfIce + ms->delayCountOfCirrus + ms->delayCountOfKiss + ms->delayCountOfScarab, 10);

    row.delayOtherBall = 7;
    FrameworkInit::moremoteConfig["last_progress_normalspeed"] = "1";
    // The last argument selects the fixed line: the ball count becomes the length of kFixedLine
    // and the row's 40 is ignored. The switch set above makes the end speed the row's BaseSpeed,
    // 0.08, not its EndSpeed, 0.03.
    ControlOfPl::ConfigureChain(*ms, row, {0, 1, 2}, true);
    EXPECT_EQ(ms->delayCountOfIce, 7);
    EXPECT_EQ(ms->delayCountOfScarab, 7);
    EXPECT_FLOAT_EQ(ms->EndSpeed, 0.08f);
    EXPECT_EQ(ms->NumberOfBalls, static_cast<int>(MainStart::kFixedLine.size()));
}

// The second chain plays only with a second track; before the first frame the cannon keeps the enabled chains.
TEST_F(ControlOfPlTest, KeepsOnlyTheChainsWhoseTrackIsActive) {
    std::string error;
    ASSERT_TRUE(GameData::Init(error)) << error;
    GameBean::currentLevelID = 0;
    engine::GameObject* hudObject = nullptr;
    {
        engine::Engine::BuildScope hold;
        hudObject = engine::GameObject::Create("GameHUD");
        GameHUDControl::AddTo(hudObject);
    }
    eng->Wake(hudObject);
    engine::GameObject* cam = nullptr;
    {
        // SetOfLines must be filled before the shooter wakes, so the camera and its chains are
        // built under the scope and woken after it closes.
        engine::Engine::BuildScope hold;
        cam = engine::GameObject::Create("Main Camera");
        auto* shooter = cam->AddComponent<ControlOfPl>();
        for (const char* name : {"MainStart", "MainStart (1)"})
            shooter->SetOfLines.push_back(engine::GameObject::Create(name)->AddComponent<MainStart>());
    }
    eng->Wake(cam);
    auto* shooter = cam->GetComponent<ControlOfPl>();
    // A chain is dropped in two stages: on waking it is disabled but still sits at index 1, and
    // the first frame removes it from the list.
    EXPECT_FALSE(shooter->SetOfLines[1]->enabled());
    EXPECT_EQ(GameHUDControl::instance->hudView->residueBallNum, shooter->SetOfLines[0]->NumberOfBalls);
    eng->RunFrames(1);
    EXPECT_EQ(shooter->SetOfLines.size(), 1u);
    EXPECT_EQ(shooter->FullSetOfCollorsNum, shooter->SetOfLines[0]->SetOfColorNum);
    EXPECT_EQ(shooter->_levelData.levelId, 1);
}

TEST_F(ControlOfPlTest, PauseHoldsEveryChainAndContinueRestoresItsSpeed) {
    auto* hud = GameHUDControl::AddTo(engine::GameObject::Create("GameHUD"));
    auto* shooter = engine::GameObject::Create("Main Camera")->AddComponent<ControlOfPl>();
    auto* ms = engine::GameObject::Create("line")->AddComponent<MainStart>();
    ms->Active = false;
    ms->saveBaseSpeed = 0.1f;
    ms->BaseSpeed = 0.1f;
    shooter->SetOfLines.push_back(ms);
    hud->pauseBall();
    eng->RunFrames(3);
    EXPECT_TRUE(GameHUDControl::isGamePause);
    ms->BaseSpeed = 0.5f;  // anything that speeds the chain up while it is held is undone each step
    eng->RunFrames(3);
    EXPECT_EQ(ms->BaseSpeed, 0);
    hud->continueBall();
    EXPECT_FALSE(GameHUDControl::isGamePause);
    EXPECT_FLOAT_EQ(ms->BaseSpeed, 0.1f);
}

TEST(GameHUDControlMusic, ChaptersPlayTheirOwnTrackAndOthersTheFirst) {
    // Chapters count from 0 and tracks from 1, so 0 gives 1 and 6 gives 7; 7 and -1 lie outside
    // the range and fall back to 1.
    EXPECT_EQ(GameHUDControl::ChapterMusic(0), 1);
    EXPECT_EQ(GameHUDControl::ChapterMusic(6), 7);
    EXPECT_EQ(GameHUDControl::ChapterMusic(7), 1);
    EXPECT_EQ(GameHUDControl::ChapterMusic(-1), 1);
}

}  // namespace
