// The level controller's part of a boss level: the first-time boss guide and the boss's health bar.
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/ui/PanelStage.h"

namespace {

constexpr const char* kBossGuidePref = "bossGuide";

void Show(const engine::Handle<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

BossControl* GameHUDControl::Boss() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    ControlOfPl* shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
    return shooter ? shooter->boss.get() : nullptr;
}

// Each call adds another click listener and registers the guide again, so it is meant to run once
// for a tree. The continue button is fetched twice: as an object to show and hide, and as a Button
// for its click.
void GameHUDControl::bindBossViews(const engine::UiTree& ui) {
    p_bossGuide = ui.RequireObject("p_bossGuide");
    b_bossGudieContinue = ui.RequireObject("b_bossGudieContinue");
    t_bossContinue = ui.RequireObject("t_bossContinue");
    if (auto* button = ui.Require<engine::Button>("b_bossGudieContinue"))
        button->onClick.Add([this] { click_closeBossGuide(); });
    view_bossHp = ui.RequireObject("BossHpView");
    i_bossHp = ui.Require<engine::Image>("i_hp");
    PanelStage::Register("bossGuide", this, [this] { showBossGudie(); });
}

// Serves both as the starting state and as the closing step of click_closeBossGuide.
void GameHUDControl::initBossGuide() {
    Show(p_bossGuide, false);
    Show(b_bossGudieContinue, false);
    Show(t_bossContinue, false);
}

// Looks at the whole hierarchy, so a guide under a hidden parent counts as not shown.
bool GameHUDControl::bossGuideShown() const { return p_bossGuide && p_bossGuide->activeInHierarchy(); }

void GameHUDControl::showBossGudie() {
    // A repeated call while the guide is open would start a second hold and a second timer.
    if (bossGuideShown()) return;
    // Saved when the guide opens, not when it is closed, so leaving the level in between still
    // leaves the mark.
    engine::PlayerPrefs::SetInt(kBossGuidePref, 1);
    engine::PlayerPrefs::Save();
    Show(p_bossGuide, true);
    pauseBall();
    StartCoroutine(bossGuideContinueRoutine());
}

engine::Coroutine GameHUDControl::bossGuideContinueRoutine() {
    // The continue button stays hidden until this delay has passed, and the chains are held all
    // the while.
    co_await engine::WaitForSeconds(kBossGuideContinueDelay);
    showBossGuideContinue();
}

void GameHUDControl::showBossGuideContinue() {
    if (engine::GameObject* b = b_bossGudieContinue.get())
        if (auto* button = b->GetComponent<engine::Button>()) button->interactable = true;
    Show(b_bossGudieContinue, true);
    Show(t_bossContinue, true);
}

// Releases the hold that showBossGudie started; without continueBall the chains would stay at
// speed 0 after the guide is gone.
void GameHUDControl::click_closeBossGuide() {
    if (MusicControl* music = MusicControl::Instance()) music->playSound(SoundName::ui_click);
    initBossGuide();
    continueBall();
}
