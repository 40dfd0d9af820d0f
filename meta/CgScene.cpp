#include "meta/CgScene.h"

#include "data/CgContorl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiLoader.h"
#include "platform/art/UiKitArt.h"
#include "platform/ui/PanelStage.h"

void BuildCgScene(engine::SceneBuildContext& ctx) {
    UiKitArt::Register();
    engine::GameObject* go = engine::GameObject::Create("CgContorl");
    auto* control = go->AddComponent<CgContorl>();
    engine::UiTree tree = engine::UiLoader::Load(CgContorl::kFile, go->transform());
    if (!tree.ok()) {
        engine::Log::Error("CgContorl: " + tree.error());
    } else {
        try {
            control->Bind(std::move(tree));
        } catch (const engine::UiBindingError& e) {
            engine::Log::Error(std::string("CgContorl: ") + e.what());
            control->ui = {};
        }
    }
    // The whole story at once, as a press while it types shows it (a look at the finished screen).
    PanelStage::Register("story", control, [control] { control->click(); });
    ctx.WakeFirst(go);
}
