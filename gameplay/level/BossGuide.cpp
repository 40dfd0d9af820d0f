#include "gameplay/level/BossGuide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/level/GameHUDControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/SoundName.h"
#include "platform/ui/PanelStage.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

bool BossGuide::Bind(const engine::UiTree& ui) {
    try {
        p_bossGuide = ui.RequireObject("p_bossGuide");
        b_bossGudieContinue = ui.RequireObject("b_bossGudieContinue");
        t_bossContinue = ui.RequireObject("t_bossContinue");
        auto* button = ui.Require<engine::Button>("b_bossGudieContinue");
        button->onClick.Add([this] { click_closeBossGuide(); });
        view_bossHp = ui.RequireObject("BossHpView");
        i_hp = ui.Require<engine::Image>("i_hp");
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string("GameHUDControl: ") + e.what());
        p_bossGuide = b_bossGudieContinue = t_bossContinue = view_bossHp = {};
        i_hp = nullptr;
        return false;
    }
    PanelStage::Register("bossGuide", this, [this] { showBossGudie(); });
    return true;
}

void BossGuide::onStartRunOver(int gameMode) {
    if (gameMode == 3 && engine::PlayerPrefs::GetInt(kPref, 0) == 0) showBossGudie();
}

void BossGuide::initBossGuide() {
    Show(p_bossGuide, false);
    Show(b_bossGudieContinue, false);
    Show(t_bossContinue, false);
}

bool BossGuide::bossGuideShown() const { return p_bossGuide && p_bossGuide->activeInHierarchy(); }

void BossGuide::showBossGudie() {
    if (!p_bossGuide || bossGuideShown()) return;
    engine::PlayerPrefs::SetInt(kPref, 1);
    engine::PlayerPrefs::Save();
    Show(p_bossGuide, true);
    if (level_) level_->pauseBall();
    StartCoroutine(continueLater());
}

engine::Coroutine BossGuide::continueLater() {
    co_await engine::WaitForSeconds(kContinueDelay);
    showBossGuideContinue();
}

void BossGuide::showBossGuideContinue() {
    if (engine::GameObject* b = b_bossGudieContinue.get())
        if (auto* button = b->GetComponent<engine::Button>()) button->interactable = true;
    Show(b_bossGudieContinue, true);
    Show(t_bossContinue, true);
}

void BossGuide::click_closeBossGuide() {
    Sound(SoundName::ui_click);
    initBossGuide();
    if (level_) level_->continueBall();
}
