#include "meta/YangChengScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/YangChengControl.h"

void BuildYangChengScene(engine::SceneBuildContext& ctx) {
    // Alone (a start scene for a look at it), the screen shows over the game's backdrop instead of an empty window.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    engine::GameObject* go = engine::Engine::get().Instantiate(YangChengControl::MakePrefab());
    if (YangChengControl* control = go->GetComponent<YangChengControl>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
}
