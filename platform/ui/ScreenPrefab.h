#pragma once

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiLoader.h"
#include "platform/art/UiKitArt.h"

// How every screen is made: the kit's pictures, an object named after the screen's controller, the controller,
// and the screen's widget tree loaded into the object and bound to it. A tree that does not load or bind is logged
// by its file and widget and leaves the controller without an interface (`ui` empty), which each controller
// treats as "show nothing": a broken file never crashes the game.
namespace ScreenPrefab {

// `prepare` runs on the controller before its tree is bound (fields Bind reads).
template <class Control, class Prepare>
Control* Make(const char* name, const std::string& file, engine::Transform* parent, Prepare&& prepare) {
    UiKitArt::Register();
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* control = go->AddComponent<Control>();
    std::forward<Prepare>(prepare)(*control);
    engine::UiTree tree = engine::UiLoader::Load(file, go->transform());
    if (!tree.ok()) {
        engine::Log::Error(std::string(name) + ": " + tree.error());
        return control;
    }
    try {
        control->Bind(std::move(tree));
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(std::string(name) + ": " + e.what());
        control->ui = {};
    }
    return control;
}

template <class Control>
Control* Make(const char* name, const std::string& file, engine::Transform* parent) {
    return Make<Control>(name, file, parent, [](Control&) {});
}

}  // namespace ScreenPrefab
