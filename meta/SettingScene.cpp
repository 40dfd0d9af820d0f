#include "meta/SettingScene.h"

#include "economy/TipsControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/SettingControl.h"

void BuildSettingScene(engine::SceneBuildContext& ctx) {
    // Alone (a start scene for a look at it), the screen shows over the game's backdrop instead of an empty window.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    engine::GameObject* go = engine::Engine::get().Instantiate(SettingControl::MakePrefab());
    if (SettingControl* control = go->GetComponent<SettingControl>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
    // The cloud answers and the other tips need the shared pop-ups, which the lobby brings when it is under this.
    if (!TipsControl::instance) ctx.WakeFirst(engine::Engine::get().Instantiate(TipsControl::MakePrefab()));
}
