#include "meta/LoadingHUDControl.h"

#include "data/FrameworkInit.h"
#include "data/LoadScene.h"
#include "data/VeskPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/audio/MusicControl.h"

static const engine::JoinReset joinReset("LoadingHUDControl", &LoadingHUDControl::ResetForTests);

namespace {
constexpr const char* kLoadingScene = "LoadingHUD";
// A background load holds at 0.9 until it may take over; the slack absorbs the rounding of its steps.
constexpr float kLoaded = 0.9f - 1e-5f;
}  // namespace

engine::Handle<LoadingHUDControl> LoadingHUDControl::instance;
std::string LoadingHUDControl::standaloneScene = "Demo";

void LoadingHUDControl::Awake() {
    // A second loading screen (a double tap on a play button) stays idle: two held loads would block each other.
    if (instance) {
        engine::Log::Warning("A loading screen is already open; the second one stays idle");
        return;
    }
    instance = this;
}

void LoadingHUDControl::Start() {
    if (instance.get() != this) return;
    if (MusicControl* music = MusicControl::Instance()) music->playMusic(MusicName::loading);
    if (t_loading) t_loading->SetActive(false);
    show(0);
    engine::Log::Info(std::string("FrameworkInit.isAdMode=") + (FrameworkInit::isAdMode ? "True" : "False"));
    if (VeskPlatform::HasNative("loading")) {
        const int w = engine::Device::screenWidth(), h = engine::Device::screenHeight();
        VeskPlatform::ShowNative("loading", 500, 80, static_cast<float>(w - 1000), static_cast<float>(h - h / 3 - 80));
    }
}

void LoadingHUDControl::OnDestroy() {
    if (instance.rawUnchecked() != this) return;
    // The live player only: a screen unloaded at shutdown must not create one.
    if (MusicControl* music = MusicControl::instance.get()) music->stopMusic();
    VeskPlatform::HideNative();
    instance.reset();
}

void LoadingHUDControl::startLoading() {
    if (instance.get() != this || async) return;
    std::string target = LoadScene::sceneName();
    if (target.empty() || target == kLoadingScene) target = standaloneScene;
    if (!engine::SceneManager::Exists(target)) {
        // Nothing to count towards: close the screen rather than hold the player on it.
        engine::Log::Error("Loading screen: no scene named '" + target + "' to load");
        LoadScene::unLoadSceneAsync(kLoadingScene);
        return;
    }
    if (t_loading) t_loading->SetActive(true);
    async = LoadScene::loadSceneAsync(target);
    async->allowSceneActivation = false;
    progress_ = StartCoroutine(Progress());
}

void LoadingHUDControl::finishLoading() {
    if (!async || async->allowSceneActivation) return;
    StopCoroutine(progress_);
    takeOver();
}

engine::Coroutine LoadingHUDControl::Progress() {
    co_await engine::WaitForEndOfFrame{};
    while (async->progress < kLoaded) {
        toProgress = static_cast<int>(async->progress * 100);
        while (displayProgress < toProgress) show(++displayProgress);
        co_await engine::WaitForEndOfFrame{};
    }
    toProgress = 100;
    while (displayProgress < toProgress) {
        show(++displayProgress);
        // One step a frame, and with chance 0.2 after each step one more in the same frame.
        while (engine::VisualRandom::Range(0, 100) >= 80 && displayProgress < toProgress) show(++displayProgress);
        co_await engine::WaitForEndOfFrame{};
    }
    co_await engine::WaitForEndOfFrame{};
    takeOver();
}

void LoadingHUDControl::takeOver() {
    // Requests made while the load is held queue behind it, so the added scene arrives after the takeover.
    if (!LoadScene::addSceneName.empty()) LoadScene::loadSceneAdd(LoadScene::addSceneName);
    async->allowSceneActivation = true;
}

void LoadingHUDControl::show(int percent) {
    if (t_progress) t_progress->text = std::to_string(percent) + "%";
    if (i_progress) i_progress->fillAmount = static_cast<float>(percent) / 100;
    if (s_progress) s_progress->SetValue(static_cast<float>(percent) / 100);
}

void LoadingHUDControl::ResetForTests() {
    instance.reset();
    standaloneScene = "Demo";
}
