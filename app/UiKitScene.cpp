/*
 * Registers the kit's art, sets up a camera with a dark blue background, then loads the screen
 * from a JSON layout; a failed load is logged and the function still returns normally.
 */
#include "app/UiKitScene.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiLoader.h"
#include "platform/art/UiKitArt.h"

namespace {
constexpr const char* kLayout = "ui/UiKit.json";
}  // namespace

void BuildUiKitScene(engine::SceneBuildContext&) {
    using namespace engine;
    UiKitArt::Register();
    auto* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::rgba8(22, 32, 72);
    UiTree ui = UiLoader::Load(kLayout);
    if (!ui.ok()) Log::Error(ui.error());
}
