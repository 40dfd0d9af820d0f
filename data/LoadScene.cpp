/*
 * Hands scene changes to the engine's SceneManager and remembers the name of the target scene.
 * In-place loads, the loading screen and background loads store that name before they start, while
 * adding or unloading a scene leaves it untouched. The in-place overloads all end in
 * loadNewScene() without arguments, which checks the name.
 */
#include "data/LoadScene.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("LoadScene", &LoadScene::ResetForTests);

namespace {
// A local static is built on first use, so the name is ready even if static initialisation in
// another source file asks for it.
std::string& Name() {
    static std::string name;
    return name;
}
constexpr const char* kLoadingScene = "LoadingHUD";
}  // namespace

std::string LoadScene::addSceneName;
std::string LoadScene::returnScene;

const std::string& LoadScene::sceneName() { return Name(); }
void LoadScene::sceneName(std::string name) { Name() = std::move(name); }

void LoadScene::loadNewScene(const std::string& name) {
    Name() = name;
    loadNewScene();
}

void LoadScene::loadNewScene(SceneName name) { loadNewScene(ToString(name)); }

bool LoadScene::hasLobby() { return engine::SceneManager::Exists(ToString(SceneName::Level)); }

// A returnScene that does not exist is passed over and the lobby is tried next. The value is not
// cleared here, so it steers later calls too until its owner empties it.
void LoadScene::loadLobby() {
    if (!returnScene.empty() && engine::SceneManager::Exists(returnScene))
        loadNewScene(returnScene);
    else if (hasLobby())
        loadNewScene(SceneName::Level);
    else if (engine::SceneManager::Exists(ToString(SceneName::LevelInfor)))
        loadNewScene(SceneName::LevelInfor);
    else
        loadSceneLoadingHUD(SceneName::Game);
}

// On either error the loaded scenes stay as they are, but the name set by the caller remains
// stored.
void LoadScene::loadNewScene() {
    if (Name().empty()) {
        engine::Log::Error("Err SceneName is Null!");
        return;
    }
    if (!engine::SceneManager::Exists(Name())) {
        engine::Log::Error("No scene named " + Name() + " to load");
        return;
    }
    engine::SceneManager::LoadScene(Name());
}

void LoadScene::loadSceneLoadingHUD(const std::string& name, const std::string& addName) {
    engine::Log::Info("Load Scene Name: " + name);
    // Both names are set before the loading screen opens, since it takes its work from them.
    // Without an addName the default empties addSceneName, so a scene added by an earlier call
    // does not come back.
    Name() = name;
    addSceneName = addName;
    engine::SceneManager::LoadSceneAdditive(kLoadingScene);
}

void LoadScene::loadSceneLoadingHUD(SceneName name) { loadSceneLoadingHUD(ToString(name)); }

void LoadScene::loadSceneAdd(const std::string& name) { engine::SceneManager::LoadSceneAdditive(name); }

void LoadScene::loadSceneAdd(SceneName name) { loadSceneAdd(ToString(name)); }

engine::AsyncOperationPtr LoadScene::loadSceneAsync(const std::string& name) {
    engine::Log::Info("Load SceneAsync Name: " + name);
    Name() = name;
    return engine::SceneManager::LoadSceneAsync(name);
}

void LoadScene::unLoadSceneAsync(const std::string& name) { engine::SceneManager::UnloadSceneAsync(name); }

void LoadScene::unLoadSceneAsync(SceneName name) { unLoadSceneAsync(ToString(name)); }

void LoadScene::ResetForTests() {
    Name().clear();
    addSceneName.clear();
    returnScene.clear();
}
