// The pause panel of the level controller with its music and sound switches, and the ways out of a level that the
// pause and result panels share: next level, replay, quit.
#include <string>

#include "economy/TipsControl.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "gameplay/level/GameHUDControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/sdk/HarloManager.h"
#include "platform/sdk/VeskPlatform.h"

namespace {

void Click() {
    Sound(SoundName::ui_click);
}

void ShowFreeSkin() {
    if (TipsControl* tips = TipsControl::instance.get()) tips->ShowFreeSkin();
}

}  // namespace

// Binds all of the panel or nothing: a missing widget is logged, the fields are set back to null
// and the result is false.
bool GameHUDControl::BindPause(const engine::UiTree& ui) {
    if (!ui.ok()) {
        engine::Log::Error("GameHUDControl: " + ui.error());
        return false;
    }
    try {
        engine::GameObject* panel = ui.RequireObject("p_pause");
        anim_pause = ui.Require<engine::Animation>("PauseWindow");
        toggle_music = ui.Require<engine::Toggle>("toggle_music");
        toggle_sound = ui.Require<engine::Toggle>("toggle_sound");
        toggle_music->onValueChanged.Add([this](bool on) { showMusicSwitch(on); });
        toggle_sound->onValueChanged.Add([this](bool on) { showSoundSwitch(on); });
        ui.Require<engine::Button>("b_pauseResume")->onClick.Add([this] { click_closePause(); });
        ui.Require<engine::Button>("b_pauseReplay")->onClick.Add([this] { click_replay(); });
        ui.Require<engine::Button>("b_pauseQuit")->onClick.Add([this] { click_pauseQuit(); });
        // Assigned last, once every widget has been found. showPause tests p_pause, so a
        // half-bound panel cannot be opened.
        p_pause = panel;
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("GameHUDControl: ") + e.what());
        p_pause = nullptr;
        anim_pause = nullptr;
        toggle_music = toggle_sound = nullptr;
        return false;
    }
    // The tree is kept only after a complete bind.
    pauseUi = ui;
    return true;
}

bool GameHUDControl::pausePanelShown() const { return p_pause && p_pause->activeInHierarchy(); }

void GameHUDControl::showPause() {
    // isGuideRunning is a replaceable callback and may be unset, so it is tested before it is
    // called. While a guide runs, the pause request is ignored.
    if (FrameworkInit::isGuideRunning && FrameworkInit::isGuideRunning()) return;
    engine::GameObject* panel = p_pause.get();
    // The check for an open panel also keeps a second press from asking for another advert and
    // starting another hold.
    if (!panel || panel->activeSelf()) return;
    Click();
    if (GameBean::getInsterstitialCdReady(""))
        VeskPlatform::ShowInterstitial(
            GameBean::selectGameMode == 1 ? HarloManager::PAGE_IVPAUSE2 : HarloManager::PAGE_IVPAUSE1, false);
    panel->SetActive(true);
    pauseBall();
    // Closing the panel through this registered function takes the same path as the resume button,
    // so the chains are released and not just the panel hidden.
    FrameworkInit::AddCloseFunc(panel, [this] { click_closePause(); });
    if (anim_pause) anim_pause->Play("UI Show");
}

void GameHUDControl::click_closePause() {
    Click();
    // The chains are released at once; they do not wait for the panel's closing clip to end.
    continueBall();
    closePanel(anim_pause, p_pause.get());
}

void GameHUDControl::click_pauseQuit() {
    Click();
    // Quitting is interrupted by the lose-reward panel only if all of these hold: normal mode, no
    // star yet, the activity on at level 1 or higher, and the panel bound. With levelStar 0 and
    // jiangliLv 2 the panel opens and the level is not left yet; with levelStar 1 the player
    // leaves directly.
    if (GameBean::selectGameMode == 0 && levelBean.levelStar <= 0 && GameBean::jiangliActivity &&
        GameBean::jiangliLv >= 1 && p_loseRewarde) {
        showLoseRewarde(true);
        return;
    }
    // The id counts from 0 and the report from 1: id 0 is reported as "1".
    HarloManager::OnLevelGiveUp(std::to_string(_currentLevelID + 1));
    HarloManager::SetPlayingGame(false);
    openLevelScreen(SceneName::Level);
}

void GameHUDControl::click_nextLevel() {
    Click();
    const int size = static_cast<int>(GameBean::levelBeanList.size());
    // An id equal to the number of levels is already past the end. With 50 levels, id 50 becomes
    // 49 and the player goes to the lobby, with no advert and no skin offer.
    if (GameBean::currentLevelID >= size) {
        GameBean::currentLevelID = size - 1;
        click_quit();
        return;
    }
    if (isShowInterstitial && GameBean::getInsterstitialCdReady("nextLevel") && !isShowRate)
        VeskPlatform::ShowInterstitial(HarloManager::PAGE_IVWIN, false);
    // Offered at a progress of exactly 3, not from 3 upwards, and before the next screen is
    // opened.
    if (GameBean::getLevelProgrees() == 3) ShowFreeSkin();
    openLevelScreen(SceneName::LevelInfor);
}

void GameHUDControl::click_quit() {
    Click();
    HarloManager::SetPlayingGame(false);
    openLevelScreen(SceneName::Level);
}

void GameHUDControl::click_replay() {
    Click();
    // Mode 3 skips the information screen and loads the game scene again, with selectGameMode back
    // at 0.
    if (gameMode == 3) {
        GameBean::selectGameMode = 0;
        LoadScene::loadSceneLoadingHUD(SceneName::Game);
        return;
    }
    openLevelScreen(SceneName::LevelInfor);
}

// The lobby goes through LoadScene::loadLobby (which knows its stand-in); the information screen opens over the
// finished level. Without that screen registered the level is played again.
void GameHUDControl::openLevelScreen(SceneName name) {
    if (name == SceneName::Level) {
        LoadScene::loadLobby();
        return;
    }
    if (engine::SceneManager::Exists(ToString(name))) {
        LoadScene::loadSceneAdd(name);
        return;
    }
    LoadScene::loadSceneLoadingHUD(SceneName::Game);
}

void GameHUDControl::showMusicSwitch(bool isOn) {
    Click();
    GameBean::isMusicOn = isOn ? 1 : 0;
    // The flag is set even when there is no music player; the switch then only changes the stored
    // setting.
    if (MusicControl* music = MusicControl::Instance()) {
        if (isOn)
            music->resamePlayMusic();
        else
            music->pauseMusic();
    }
    GameBean::saveSound();
}

void GameHUDControl::showSoundSwitch(bool isOn) {
    // The click is played before the flag changes and only when switching off; switching on makes
    // no click here, unlike the music switch, which clicks both ways.
    if (!isOn) Click();
    GameBean::isSoundOn = isOn ? 1 : 0;
    GameBean::saveSound();
}
