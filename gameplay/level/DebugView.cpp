#include "gameplay/level/DebugView.h"

#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "data/SceneName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GameHudView.h"

bool DebugView::Bind(const engine::UiTree& ui) {
    auto* win = ui.Require<engine::Button>("b_debugWin");
    auto* next = ui.Require<engine::Button>("b_debugNext");
    auto* energy = ui.Require<engine::Toggle>("toggle_debugEnergy");
    if (!win || !next || !energy) return false;
    win->onClick.Add([this] { debug_toWin(); });
    next->onClick.Add([this] { debug_nextLevel(); });
    energy->onValueChanged.Add([this](bool on) { debug_changEnergyShow(on); });
    return true;
}

void DebugView::debug_toWin() {
    if (GameBean::selectGameMode == 1) {
        level().currLevelStar = 5;
        level().showWinEndless();
    } else {
        level().currLevelStar = 3;
        level().showWin();
    }
}

void DebugView::debug_nextLevel() {
    if (GameBean::currentLevelID + 1 >= static_cast<int>(GameBean::levelBeanList.size())) {
        engine::Log::Info("debug_nextLevel: level " + std::to_string(GameBean::currentLevelID + 1) +
                          " is the last; staying");
        return;
    }
    GameBean::currentLevelID += 1;
    LoadScene::loadNewScene(SceneName::Game);
}

void DebugView::debug_changEnergyShow(bool isOn) {
    GameHudView& view = *level().hudView;
    view.openEnergySkill = isOn;
    if (view.superSkillView) view.superSkillView->SetActive(isOn);
}
