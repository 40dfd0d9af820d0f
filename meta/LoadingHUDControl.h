#pragma once
// The loading screen's controller: once the screen is shown, the scene calls startLoading, which loads
// LoadScene::sceneName in the background with activation held back and counts to 100 % — first as far as the load
// has come, then in steps of one a frame (sometimes more) — before the loaded scene takes over and with it
// unloads every other scene, this one too. It plays the loading music and may show a native advert meanwhile.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class LoadingHUDControl : public engine::Component {
public:
    // The loading screen while it exists; the back key is ignored meanwhile.
    static engine::Handle<LoadingHUDControl> instance;
    // What a loading screen opened on its own (no sceneName, or itself) loads behind it.
    static std::string standaloneScene;

    engine::AsyncOperationPtr async;
    int toProgress = 0;
    int displayProgress = 0;
    engine::Text* t_progress = nullptr;
    engine::Image* i_progress = nullptr;
    engine::Slider* s_progress = nullptr;
    engine::GameObject* t_loading = nullptr;

    // Starts the background load and the count; called by the loading scene once the screen is shown.
    void startLoading();
    // Lets the loaded scene take over at once.
    void finishLoading();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    engine::Coroutine Progress();
    void show(int percent);
    void takeOver();

    engine::CoroutineHandle progress_;
};
