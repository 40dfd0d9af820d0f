#include "meta/MenuScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/LevelSelectControl.h"
#include "meta/MenuControl.h"

void BuildMenuScene(engine::SceneBuildContext& ctx) {
    ctx.WakeFirst(engine::Engine::get().Instantiate(MenuControl::MakePrefab()));
}

void BuildLevelSelectScene(engine::SceneBuildContext& ctx) {
    // Alone (no lobby below yet), the list shows over the game's backdrop instead of an empty window.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    engine::GameObject* go = engine::Engine::get().Instantiate(LevelSelectControl::MakePrefab());
    if (LevelSelectControl* control = go->GetComponent<LevelSelectControl>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
}
