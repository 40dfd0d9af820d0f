/*
 * Builds the loading screen's objects and makes sure its background load is started whatever
 * becomes of the layout. With a complete layout the panel's opening animation calls startLoading
 * when it ends. With a layout that fails to load, or one that lacks a widget, the controller is
 * kept and started by a zero-delay Invoke instead, so the player still gets to the next scene.
 */
#include "meta/LoadingHUDScene.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "meta/LoadingHUDControl.h"
#include "platform/art/UiKitArt.h"

namespace {

constexpr const char* kSceneName = "LoadingHUD";
constexpr const char* kLayout = "ui/LoadingHUD.json";
constexpr int kTipCount = 3;  // "loading_tip_1" .. "loading_tip_3"

// Starts the count once the object has woken (the screen works without its widgets, only unseen).
void StartWithoutScreen(LoadingHUDControl* control) {
    // The callback holds a handle instead of the raw pointer, so it does nothing if the controller
    // is gone by then.
    engine::Handle<LoadingHUDControl> handle(control);
    control->Invoke("startLoading", 0, [handle] {
        if (handle) handle->startLoading();
    });
}

void Bind(const engine::UiTree& ui, LoadingHUDControl* control) {
    control->t_progress = ui.Require<engine::Text>("Bar/Percent");
    control->i_progress = ui.Require<engine::Image>("Bar/Fill");
    control->s_progress = ui.Require<engine::Slider>("Bar/Slider");
    control->t_loading = ui.RequireObject("LoadingText");
    // The upper bound is exclusive: Range(1, 4) gives 1, 2 or 3.
    const int tip = engine::VisualRandom::Range(1, kTipCount + 1);
    ui.Require<engine::Text>("Tip")->SetKey("loading_tip_" + std::to_string(tip));
    for (const char* spinner : {"Logo", "Bar/Slider/Handle"})
        ui.Require<engine::Animation>(spinner)->playOnEnable = "Spin";

    auto* show = ui.Require<engine::Animation>("Panel");
    show->playOnEnable = "UI Show";
    engine::Handle<LoadingHUDControl> handle(control);
    // This listener is added last, after every Require, so a Bind that throws has not added it and
    // the fallback start stays the only one.
    show->onComplete.Add([handle](const std::string& clip) {
        if (clip == "UI Show" && handle) handle->startLoading();
    });
}

}  // namespace

void BuildLoadingHUDScene(engine::SceneBuildContext& ctx) {
    UiKitArt::Register();
    engine::UiTree ui = engine::UiLoader::Load(kLayout);
    if (!ui.ok()) {
        engine::Log::Error(ui.error());
        auto* go = engine::GameObject::Create(kSceneName);
        StartWithoutScreen(go->AddComponent<LoadingHUDControl>());
        ctx.WakeFirst(go);
        return;
    }
    auto* control = ui.root()->AddComponent<LoadingHUDControl>();
    try {
        Bind(ui, control);
    } catch (const engine::UiBindingError& e) {
        engine::Log::Error(e.what());
        // Bind may have set some of these before it threw; clearing all four leaves the controller
        // with no widgets rather than a mixture.
        control->t_progress = nullptr;
        control->i_progress = nullptr;
        control->s_progress = nullptr;
        control->t_loading = nullptr;
        StartWithoutScreen(control);
    }
}

void RegisterLoadingScene(const std::string& standaloneScene) {
    LoadingHUDControl::standaloneScene = standaloneScene;
    engine::SceneManager::Register(kSceneName, BuildLoadingHUDScene);
}
