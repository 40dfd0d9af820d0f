#include "meta/HuoDongScene.h"

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/HuoDongManager.h"

void BuildHuoDongScene(engine::SceneBuildContext& ctx) {
    // Alone (a start scene for a look at it), the screen shows over the game's backdrop instead of an empty window.
    const bool alone = engine::SceneManager::sceneCount() <= 1;
    // A look at it alone needs a running offer, or the screen closes at once: one is set in memory, never saved.
    if (alone && !GameBean::jiangliActivity) {
        GameBean::jiangliActivity = true;
        GameBean::dateTime_jiangliLv = FrameworkInit::GetNowTime().AddSeconds(96 * 60);
    }
    engine::GameObject* go = engine::Engine::get().Instantiate(HuoDongManager::MakePrefab());
    if (HuoDongManager* control = go->GetComponent<HuoDongManager>(); control && control->ui.ok())
        if (engine::GameObject* backdrop = control->ui.FindObject("Backdrop")) backdrop->SetActive(alone);
    ctx.WakeFirst(go);
}
