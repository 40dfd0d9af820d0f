/*
 * Builds the scene from code: it registers the art, installs the event system, sets up the camera,
 * then loads the toolbar layout and puts the control on its root. If the layout fails to load, the
 * error is logged and the scene gets no control.
 */
#include "app/EditorScene.h"

#include "app/EditorControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLoader.h"
#include "gameplay/track/LevelLayout.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/TrackArt.h"
#include "platform/art/UiKitArt.h"

void BuildEditorScene(engine::SceneBuildContext& ctx) {
    using namespace engine;
    MarbleArt::Register();
    UiKitArt::Register();
    TrackArt::RegisterArt();
    EventSystem::Install();
    auto* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // The game camera's view, so the field is seen as a level shows it.
    camera->orthographicSize = LevelLayout::kViewHalfHeight;
    camera->backgroundColor = Color::rgba8(38, 52, 44);

    UiTree ui = UiLoader::Load("ui/Editor.json");
    if (!ui.ok()) {
        Log::Error(ui.error());
        return;
    }
    auto* control = ui.root()->AddComponent<EditorControl>();
    // The control receives the layout's widgets before its root is queued to wake.
    control->Bind(ui);
    ctx.WakeFirst(ui.root());
}
