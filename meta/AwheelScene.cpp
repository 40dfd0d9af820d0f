#include "meta/AwheelScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/AwheelControl.h"

void BuildAwheelScene(engine::SceneBuildContext& ctx) {
    // Alone (a start scene for a look at it), the screen shows over the game's backdrop instead of an empty window.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    engine::GameObject* go = engine::Engine::get().Instantiate(AwheelControl::MakePrefab());
    if (AwheelControl* control = go->GetComponent<AwheelControl>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
}
