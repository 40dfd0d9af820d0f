#include "gameplay/level/DebugView.h"

#include <string>
#include <utility>

#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "data/SceneName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GameHudView.h"

bool DebugView::Bind(const engine::UiTree& ui) {
    auto* win = ui.Require<engine::Button>("b_debugWin");
    auto* next = ui.Require<engine::Button>("b_debugNext");
    auto* energy = ui.Require<engine::Toggle>("toggle_debugEnergy");
    if (!win || !next || !energy) return false;
    // The bonus engine's operations no flow calls, one button each, named after the operation.
    using Op = void (*)(BonuseCenter&);
    static const std::pair<const char*, Op> kBonusOps[] = {
        {"prop_bomb", [](BonuseCenter& b) { b.prop_bomb(); }},
        {"buff_fireBall", [](BonuseCenter& b) { b.buff_fireBall(); }},
        {"buff_multiBall", [](BonuseCenter& b) { b.buff_multiBall(); }},
        {"prop_changColor", [](BonuseCenter& b) { b.prop_changColor(); }},
        {"buff_randomDestroyBall", [](BonuseCenter& b) { b.buff_randomDestroyBall(); }},
        {"buff_randomFirst6Ball", [](BonuseCenter& b) { b.buff_randomFirst6Ball(); }},
        {"prop_destroySameColorBall", [](BonuseCenter& b) { b.prop_destroySameColorBall(); }},
        {"AddCoinGlobal",
         [](BonuseCenter& b) {
             b.AddCoinGlobal({0, 0, 0});
         }},
    };
    for (const auto& [name, op] : kBonusOps) {
        auto* button = ui.Require<engine::Button>(std::string("b_debug_") + name);
        if (!button) return false;
        button->onClick.Add([this, op = op] {
            if (BonuseCenter* bonus = level().currentBonuseCenter.get()) op(*bonus);
        });
    }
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
