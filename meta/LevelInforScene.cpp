#include "meta/LevelInforScene.h"

#include "data/LoadScene.h"
#include "economy/MarketControl.h"
#include "economy/MarketPiece.h"
#include "economy/TipsControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/LevelInforControl.h"

void BuildLevelInforScene(engine::SceneBuildContext& ctx) {
    // Alone (the start scene, or standing in for the lobby), the screen shows over the game's backdrop instead of an
    // empty window.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    engine::GameObject* go = engine::Engine::get().Instantiate(LevelInforControl::MakePrefab());
    if (LevelInforControl* control = go->GetComponent<LevelInforControl>(); control && control->ui.ok()) {
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
        // Standing in for the lobby, there is nothing to close back to.
        control->isLobbyStandIn = alone && !LoadScene::hasLobby();
        if (engine::GameObject* close = control->ui.FindObject("b_close"); close && control->isLobbyStandIn)
            close->SetActive(false);
    }
    ctx.WakeFirst(go);
    // The scene below may already hold the shop and the pop-ups; a second copy would take their place when it goes.
    if (!MarketControl::instance) MarketPiece::Add();
    if (!TipsControl::instance) ctx.WakeFirst(engine::Engine::get().Instantiate(TipsControl::MakePrefab()));
}
