/*
 * Binds the pause panel's widgets, opens it over a running level and carries out the player's way
 * back: resume, replay or quit. BindPause has to succeed first, since showPause does nothing while
 * p_pause is empty. Opening pauses the ball and registers the same close handler that the resume
 * button uses, so either way of closing lets the ball go on. The two switches write their setting
 * to GameBean and save it at once.
 */
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/VeskPlatform.h"
#include "economy/TipsControl.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/PausePanel.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"

namespace {

void Click() { Sound(SoundName::ui_click); }

}  // namespace

bool PausePanel::BindPause(const engine::UiTree& ui) {
    if (!ui.ok()) {
        engine::Log::Error("GameHUDControl: " + ui.error());
        return false;
    }
    // A missing widget throws, and the catch clears whatever was already bound. p_pause is
    // assigned last, so it is set only once the whole panel is bound.
    try {
        engine::GameObject* panel = ui.RequireObject("p_pause");
        anim_pause = ui.Require<engine::Animation>("PauseWindow");
        toggle_music = ui.Require<engine::Toggle>("toggle_music");
        toggle_sound = ui.Require<engine::Toggle>("toggle_sound");
        toggle_music->onValueChanged.Add([this](bool on) { showMusicSwitch(on); });
        toggle_sound->onValueChanged.Add([this](bool on) { showSoundSwitch(on); });
        ui.Require<engine::Button>("b_pauseResume")->onClick.Add([this] { click_closePause(); });
        ui.Require<engine::Button>("b_pauseReplay")->onClick.Add([this] { level().click_replay(); });
        ui.Require<engine::Button>("b_pauseQuit")->onClick.Add([this] { click_pauseQuit(); });
        p_pause = panel;
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("GameHUDControl: ") + e.what());
        p_pause = nullptr;
        anim_pause = nullptr;
        toggle_music = toggle_sound = nullptr;
        return false;
    }
    pauseUi = ui;
    return true;
}

bool PausePanel::pausePanelShown() const { return p_pause && p_pause->activeInHierarchy(); }

void PausePanel::showPause() {
    if (FrameworkInit::isGuideRunning && FrameworkInit::isGuideRunning()) return;
    engine::GameObject* panel = p_pause.get();
    // An open panel returns here, so a second call neither pauses the ball again nor registers a
    // second close function.
    if (!panel || panel->activeSelf()) return;
    Click();
    if (GameBean::getInsterstitialCdReady(""))
        VeskPlatform::ShowInterstitial(
            GameBean::selectGameMode == 1 ? HarloManager::PAGE_IVPAUSE2 : HarloManager::PAGE_IVPAUSE1, false);
    panel->SetActive(true);
    level().pauseBall();
    FrameworkInit::AddCloseFunc(panel, [this] { click_closePause(); });
    if (anim_pause) anim_pause->Play("UI Show");
}

void PausePanel::click_closePause() {
    Click();
    level().continueBall();
    level().closePanel(anim_pause, p_pause.get());
}

void PausePanel::click_pauseQuit() {
    Click();
    // Quitting a mode 0 level that has no stars yet, with a streak of 1 or more, shows the
    // lose-reward view instead. The give-up report and the screen change below are then skipped.
    if (GameBean::selectGameMode == 0 && level().levelBean.levelStar <= 0 && GameBean::jiangliActivity &&
        GameBean::jiangliLv >= 1 && level().revivePanel->p_loseRewarde) {
        level().revivePanel->showLoseRewarde(true);
        return;
    }
    HarloManager::OnLevelGiveUp(std::to_string(level()._currentLevelID + 1));
    HarloManager::SetPlayingGame(false);
    level().openLevelScreen(SceneName::Level);
}

void PausePanel::showMusicSwitch(bool isOn) {
    Click();
    GameBean::isMusicOn = isOn ? 1 : 0;
    // Without a music controller the setting is still stored and saved.
    if (MusicControl* music = MusicControl::Instance()) {
        if (isOn)
            music->resamePlayMusic();
        else
            music->pauseMusic();
    }
    GameBean::saveSound();
}

void PausePanel::showSoundSwitch(bool isOn) {
    // The click of switching off is requested before isSoundOn turns 0; switching on requests
    // none.
    if (!isOn) Click();
    GameBean::isSoundOn = isOn ? 1 : 0;
    GameBean::saveSound();
}
