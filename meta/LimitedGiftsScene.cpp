#include "meta/LimitedGiftsScene.h"

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/LimitedGiftsControl.h"

void BuildLimitedGiftsScene(engine::SceneBuildContext& ctx) {
    // Alone (a start scene for a look at it), the screen shows over the game's backdrop instead of an empty window.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    // A look at it alone needs a running offer, or the screen closes at once: one is set in memory, never saved.
    if (alone && !GameBean::limitedGiftsActivity) {
        GameBean::limitedGiftsActivity = true;
        GameBean::dateTime_limitedGifts = FrameworkInit::GetNowTime().AddSeconds(125 * 60);
    }
    engine::GameObject* go = engine::Engine::get().Instantiate(LimitedGiftsControl::MakePrefab());
    if (LimitedGiftsControl* control = go->GetComponent<LimitedGiftsControl>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
}
