#include "data/LoadScene.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace {
std::string& Name() {
    static std::string name;
    return name;
}
}  // namespace

const std::string& LoadScene::sceneName() { return Name(); }
void LoadScene::sceneName(std::string name) { Name() = std::move(name); }

void LoadScene::loadNewScene(const std::string& name) {
    Name() = name;
    loadNewScene();
}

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

void LoadScene::ResetForTests() { Name().clear(); }
