// The story screen: the story types one character every charSpeed, a press while it types shows it whole, the next
// press goes on: a new player to the tutorial's level (the first level once the tutorial is behind them), a
// returning one to the lobby.
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "data/CgContorl.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "support/game/GameTestFixture.h"

namespace {

class StoryScreen : public game_test::GameTestFixture {
protected:
    CgContorl* Open(bool newPlayer) {
        StartEngine();
        RegisterScenes();
        SetStartScene("CG");
        FrameworkInit::action_enableStart.Add([newPlayer] { FrameworkInit::isNewPlayer = newPlayer; });
        engine::SceneManager::BuildNow(FirstSceneName(), false);
        CgContorl* cg = nullptr;
        RunUntil(
            [&] {
                engine::GameObject* go = engine::GameObject::Find("CgContorl");
                cg = go ? go->GetComponent<CgContorl>() : nullptr;
                return cg && cg->shownChars() > 0;
            },
            120);
        return cg;
    }
    static bool StartShown(CgContorl& cg) { return cg.b_start && cg.b_start->activeSelf(); }
};

TEST_F(StoryScreen, APressWhileTypingShowsTheWholeStoryAndTheNextGoesToTheFirstLevel) {
    CgContorl* cg = Open(true);
    ASSERT_TRUE(cg);
    ASSERT_TRUE(cg->ui.ok());
    const int before = cg->shownChars();
    eng->RunFrames(60);  // one second: five more characters
    EXPECT_NEAR(cg->shownChars() - before, 5, 1);
    EXPECT_FALSE(cg->typingDone());
    EXPECT_FALSE(StartShown(*cg));

    cg->click();
    EXPECT_TRUE(cg->typingDone());
    EXPECT_EQ(cg->t_story->text, cg->strs);
    EXPECT_EQ(cg->strs.find("\\n"), std::string::npos) << "line breaks typed as one character";
    EXPECT_TRUE(StartShown(*cg));
    EXPECT_FALSE(CgContorl::isEventCG) << "the first press only shows the story";

    GameBean::currentLevelID = 7;
    cg->click();
    EXPECT_TRUE(CgContorl::isEventCG);
    EXPECT_EQ(GameBean::currentLevelID, -1) << "a fresh save plays the tutorial's level";
    EXPECT_EQ(GameBean::selectGameMode, 0);
    EXPECT_EQ(LoadScene::sceneName(), GameSceneName());
}

TEST_F(StoryScreen, ANewPlayerWithTheTutorialBehindThemGoesToTheFirstLevel) {
    engine::PlayerPrefs::SetInt("guideIndex", 100);
    CgContorl* cg = Open(true);
    ASSERT_TRUE(cg);
    cg->click();
    cg->click();
    EXPECT_EQ(GameBean::currentLevelID, 0);
    EXPECT_EQ(LoadScene::sceneName(), GameSceneName());
}

TEST_F(StoryScreen, ALaterRunGoesToTheLobby) {
    CgContorl* cg = Open(false);
    ASSERT_TRUE(cg);
    cg->click();
    cg->click();
    EXPECT_FALSE(CgContorl::isEventCG);
    EXPECT_EQ(LoadScene::sceneName(), "Level");
}

}  // namespace
