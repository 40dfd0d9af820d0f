#include "meta/TopRewardsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/TopRewardsControl.h"

void BuildTopRewardsScene(engine::SceneBuildContext& ctx) {
    // Alone (a start scene for a look at it), the screen shows over the game's backdrop instead of an empty window.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    engine::GameObject* go = engine::Engine::get().Instantiate(TopRewardsControl::MakePrefab());
    if (TopRewardsControl* control = go->GetComponent<TopRewardsControl>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
}
