#pragma once
// Scenes by name: load in place, add on top, load in the background with activation held back, unload.
// Requests are applied in phase 2 of the next frame, in the order made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Handed to a scene builder: the scene being built and the objects to wake first, in order.
struct SceneBuildContext {
    Scene* scene = nullptr;
    std::vector<GameObject*> wakeFirst;
    void WakeFirst(GameObject* go) { wakeFirst.push_back(go); }
};
using SceneBuilder = std::function<void(SceneBuildContext&)>;

// A background load or unload. progress rises to 0.9 while loading and stays there until allowSceneActivation;
// the scene is then put in place in the next frame and progress becomes 1.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<> completed;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

class SceneManager : public EngineSystem {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Exists(const std::string& name);
    // Forgets a builder (tests of a game without one of its screens).
    static void Unregister(const std::string& name);

    static void LoadScene(const std::string& name);          // in place of every loaded scene
    static void LoadSceneAdditive(const std::string& name);  // on top
    static AsyncOperationPtr LoadSceneAsync(const std::string& name, bool additive = false);
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* s);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();  // loaded scenes, the persistent one not counted

    // Builds a scene now (the app's first scene and tests).
    static Scene* BuildNow(const std::string& name, bool additive);

    static Event<Scene*>& sceneLoaded();
    static Event<const std::string&>& sceneUnloaded();  // the scene's name; the scene is gone

    // Frames a background load takes to reach 0.9.
    static int asyncLoadFrames;

    static void ResetForTests();

    void ApplySceneChanges() override;
};

}  // namespace engine
