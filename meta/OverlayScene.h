#pragma once
// The one way the screens opened on top of another are built as scenes: the controller's prefab, woken first, with
// the game's backdrop shown only when the screen is alone (a start scene for a look at it). `whenAlone` runs before
// the screen is made, for what a look needs that a real opening would bring (a running offer).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

template <class Control>
void BuildOverlayScene(engine::SceneBuildContext& ctx, void (*whenAlone)() = nullptr) {
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    if (alone && whenAlone) whenAlone();
    engine::GameObject* go = engine::Engine::get().Instantiate(Control::MakePrefab());
    if (Control* control = go->GetComponent<Control>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
}
