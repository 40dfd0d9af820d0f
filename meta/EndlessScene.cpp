/*
 * Creates the endless screen, wakes it, and adds the shop and the tips pop-up only where no
 * instance of them exists yet.
 */
#include "meta/EndlessScene.h"

#include "economy/MarketControl.h"
#include "economy/MarketPiece.h"
#include "economy/TipsControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/EndlessControl.h"

void BuildEndlessScene(engine::SceneBuildContext& ctx) {
    // With at most one scene counted there is no lobby below, so the screen shows its own
    // Backdrop.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    engine::GameObject* go = engine::Engine::get().Instantiate(EndlessControl::MakePrefab());
    if (EndlessControl* control = go->GetComponent<EndlessControl>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
    // The lobby below already holds the shop and the pop-ups; alone, the screen brings its own.
    if (!MarketControl::instance) MarketPiece::Add();
    if (!TipsControl::instance) ctx.WakeFirst(engine::Engine::get().Instantiate(TipsControl::MakePrefab()));
}
