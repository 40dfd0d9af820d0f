// The pause panel and the ways out of a level: the chain and the clock held and released, the back key, the
// music and sound switches, the streak warning on quitting, and next level, replay and quit with and without the
// lobby and level information screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/LevelRequest.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/ResultPanels.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "platform/audio/MusicControl.h"
#include "support/game/LevelFixture.h"

namespace {

using engine::GameObject;

constexpr int kSecond = 60;      // frames
constexpr int kTimedLevel = 17;  // level 18 is played against the clock

class Pause : public game_test::LevelFixture {
protected:
    void BackKey() {
        engine::Input::Push({engine::InputEvent::Type::KeyDown, {}, 0, engine::Key::Escape});
        eng->RunFrames(1);
        engine::Input::Push({engine::InputEvent::Type::KeyUp, {}, 0, engine::Key::Escape});
        eng->RunFrames(1);
    }
    std::vector<float> HeadPositions() const {
        std::vector<float> out;
        for (auto& line : shooter->SetOfLines)
            if (!line->GeneratedBalls.empty())
                out.push_back(static_cast<float>(line->GeneratedBalls.front()->c) +
                              static_cast<float>(line->GeneratedBalls.front()->t));
        return out;
    }
    static void RegisterEmptyScene(const std::string& name) {
        engine::SceneManager::Register(name, [](engine::SceneBuildContext&) {});
    }
};

// The pause button opens the panel: every chain and the clock stand still until resume, which gives every chain its
// own speed back; the back key closes the panel the same way.
TEST_F(Pause, PauseHoldsEveryChainAndTheClockAndResumeRestoresTheirSpeed) {
    Play(kTimedLevel);
    eng->RunFrames(kSecond);
    ASSERT_TRUE(hud->hudView->b_pause->activeInHierarchy()) << "the pause button shows in play";
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "closed by the back key" : "closed by resume");
        Press(hud->hudView->hudUi, "PauseButton");
        eng->RunFrames(kSecond / 2);
        ASSERT_TRUE(hud->pausePanelShown());
        EXPECT_TRUE(GameHUDControl::isGamePause);
        const std::vector<float> heads = HeadPositions();
        const float clock = GameHUDControl::dt_gamePlayMode2Time;
        eng->RunFrames(3 * kSecond);
        for (auto& line : shooter->SetOfLines) EXPECT_EQ(line->BaseSpeed, 0);
        EXPECT_EQ(HeadPositions(), heads);
        EXPECT_EQ(GameHUDControl::dt_gamePlayMode2Time, clock);

        if (byBackKey)
            BackKey();
        else
            Press(hud->pausePanel->pauseUi, "b_pauseResume");
        eng->RunFrames(kSecond / 2);
        EXPECT_FALSE(hud->pausePanelShown());
        EXPECT_FALSE(GameHUDControl::isGamePause);
        for (auto& line : shooter->SetOfLines) EXPECT_EQ(line->BaseSpeed, line->saveBaseSpeed);
        eng->RunFrames(2 * kSecond);
        EXPECT_LT(GameHUDControl::dt_gamePlayMode2Time, clock);
    }
}

// The tutorial keeps the game in hand: pausing there does nothing.
TEST_F(Pause, PauseDuringTheTutorialDoesNothing) {
    Play(0);
    FrameworkInit::isGuideRunning = [] { return true; };
    hud->showPause();
    eng->RunFrames(2);
    EXPECT_FALSE(hud->pausePanelShown());
    EXPECT_FALSE(GameHUDControl::isGamePause);
}

// The switches save their setting and really stop the music (and the effects) and bring them back.
TEST_F(Pause, TheMusicAndSoundSwitchesSilenceAndRestore) {
    Play(0);
    hud->showPause();
    eng->RunFrames(kSecond / 2);
    MusicControl* music = MusicControl::Instance();
    ASSERT_TRUE(music && music->c_music);
    ASSERT_TRUE(hud->pausePanel->toggle_music->isOn());
    ASSERT_TRUE(music->c_music->isPlaying());

    hud->pausePanel->toggle_music->SetIsOn(false);
    EXPECT_EQ(GameBean::isMusicOn, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusicOn", -1), 0);
    EXPECT_FALSE(music->c_music->isPlaying());
    hud->pausePanel->toggle_music->SetIsOn(true);
    EXPECT_EQ(GameBean::isMusicOn, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusicOn", -1), 1);
    EXPECT_TRUE(music->c_music->isPlaying());

    hud->pausePanel->toggle_sound->SetIsOn(false);
    EXPECT_EQ(GameBean::isSoundOn, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isSoundOn", -1), 0);
    hud->pausePanel->toggle_sound->SetIsOn(true);
    EXPECT_EQ(GameBean::isSoundOn, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isSoundOn", -1), 1);
}

// Quitting a level without stars on a win streak warns first; closing the warning leaves the pause panel, and
// confirming ends the streak and leaves the level.
TEST_F(Pause, QuittingOnAStreakWarnsFirst) {
    Play(0, 0, [] {
        GameBean::jiangliActivity = true;
        GameBean::jiangliLv = 1;
    });
    engine::SceneManager::Unregister("Level");  // a game without its lobby
    hud->showPause();
    eng->RunFrames(kSecond / 2);
    Press(hud->pausePanel->pauseUi, "b_pauseQuit");
    ASSERT_TRUE(hud->revivePanel->p_loseRewarde->activeInHierarchy());
    EXPECT_TRUE(hud->revivePanel->isPauseQuit);
    BackKey();
    eng->RunFrames(kSecond / 2);
    EXPECT_FALSE(hud->revivePanel->p_loseRewarde->activeInHierarchy());
    EXPECT_TRUE(hud->pausePanelShown());

    Press(hud->pausePanel->pauseUi, "b_pauseQuit");
    Press(hud->revivePanel->loseRewardeUi, "b_loseRewardeConfirm");
    EXPECT_EQ(GameBean::jiangliLv, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("jiangliLv", -1), 0);
    eng->RunFrames(3);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("LevelInfor")) << "left for the lobby (its stand-in for now)";
}

struct LeaveCase {
    const char* what;
    std::vector<const char*> registered;  // screens that exist
    int level;                            // index of the level won
    bool fromLastLevel;
    const char* button;  // on the win panel
    int levelAfter;      // currentLevelID after the press (-1: the level after `level`)
    const char* scene;   // the scene loaded or added
};

// The win panel's buttons go the level controller's ways: the next level opens the level information screen; at
// the last level it quits to the lobby with the last level current; until the lobby exists the information screen
// of the current level stands in for it.
TEST_F(Pause, TheWinPanelLeavesThroughTheLevelScreensOrTheGameScene) {
    // In this order: a scene registered stays registered for the later cases.
    const LeaveCase cases[] = {
        {"next at the last level, no lobby yet", {}, 0, true, "", 0, "LevelInfor"},
        {"close, no lobby yet", {}, 2, false, "bt_winClose", -1, "LevelInfor"},
        {"next", {}, 2, false, "b_next", -1, "LevelInfor"},
        {"close, with the lobby", {"Level"}, 2, false, "bt_winClose", -1, "Level"},
        {"next at the last level, with the lobby", {"Level"}, 0, true, "", 0, "Level"},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        shooter = nullptr;
        Play(c.level);
        engine::SceneManager::Unregister("Level");  // the cases without the lobby register it below when they have it
        for (const char* name : c.registered) RegisterEmptyScene(name);
        const int size = static_cast<int>(GameBean::levelBeanList.size());
        if (c.fromLastLevel) {
            GameBean::currentLevelID = hud->_currentLevelID = size - 1;
        }
        hud->currLevelStar = 3;
        hud->showWin();
        eng->RunFrames(5 * kSecond);
        ResultPanels* panel = hud->resultPanel.get();
        ASSERT_TRUE(panel);
        if (c.fromLastLevel) {
            EXPECT_EQ(GameBean::currentLevelID, size);
            hud->click_nextLevel();
        } else {
            Press(panel->ui, c.button);
        }
        const int expected = c.levelAfter == -1 ? c.level + 1 : (c.fromLastLevel ? size - 1 : c.levelAfter);
        EXPECT_EQ(GameBean::currentLevelID, expected);
        eng->RunFrames(3);
        EXPECT_TRUE(engine::SceneManager::GetSceneByName(c.scene));
    }
}

// Replay from a lost boss level reloads the game scene in normal play at once; after an endless run it goes back to
// the lobby, which opens the endless screen on the same stage (its play spends the tickets); any other opens the
// level information screen.
TEST_F(Pause, ReplayOfABossLevelSkipsTheLevelInformation) {
    struct Case {
        int gameMode, playMode;
        const char* opens;
        int modeAfter;
    } cases[] = {{3, 1, "LoadingHUD", 0}, {0, 0, "LevelInfor", 0}, {2, 1, "Level", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        shooter = nullptr;
        Play(0);
        RegisterEmptyScene("LevelInfor");
        RegisterEmptyScene("Level");
        GameHUDControl::gameMode = c.gameMode;
        GameBean::selectGameMode = c.playMode;
        GameBean::currentLevelID = 4;
        LevelRequest::endlessAgainStage = -1;
        hud->click_replay();
        eng->RunFrames(3);
        EXPECT_EQ(GameBean::selectGameMode, c.modeAfter);
        for (const char* scene : {"LevelInfor", "LoadingHUD", "Level"})
            EXPECT_EQ(engine::SceneManager::GetSceneByName(scene) != nullptr, std::string(scene) == c.opens) << scene;
        EXPECT_EQ(LevelRequest::endlessAgainStage, c.playMode == 1 && c.gameMode != 3 ? 4 : -1);
    }
}

}  // namespace
