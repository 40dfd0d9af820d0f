#pragma once
// Every scene change goes through here: in place of everything loaded, added on top (pop-up screens), removed
// again, or through the loading screen, which counts while the next scene loads behind it. Scenes are named by
// their SceneName text; the SceneName overloads are the same calls.
#include <string>

#include "data/SceneName.h"
#include "engine/scene/SceneManager.h"

class LoadScene {
public:
    // The scene being loaded or last loaded in place.
    static const std::string& sceneName();
    static void sceneName(std::string name);
    // A scene to add on top once the loading screen's scene has taken over; empty when none.
    static std::string addSceneName;
    // Where every way out of a level leads instead of the lobby or the level screens (the track editor sets itself
    // while it plays its layout); empty for the lobby.
    static std::string returnScene;

    // sceneName = name, then loads it in place of every loaded scene.
    static void loadNewScene(const std::string& name);
    static void loadNewScene(SceneName name);
    // Loads sceneName again in place; without one logs "Err SceneName is Null!" and does nothing.
    static void loadNewScene();
    // Opens the loading screen on top of what is loaded; it then loads `name` and adds `addName` after it.
    static void loadSceneLoadingHUD(const std::string& name, const std::string& addName = "");
    static void loadSceneLoadingHUD(SceneName name);
    static void loadSceneAdd(const std::string& name);
    static void loadSceneAdd(SceneName name);
    // sceneName = name; starts loading it in the background, to replace every loaded scene once activated.
    static engine::AsyncOperationPtr loadSceneAsync(const std::string& name);
    static void unLoadSceneAsync(const std::string& name);
    static void unLoadSceneAsync(SceneName name);
    // The lobby "Level" in place of everything loaded. A program without the lobby scene (a test, a tool) gets the
    // level information screen of the current level alone instead, and without that the current level: the one
    // place that knows the lobby may be missing. With returnScene set, that scene instead.
    static void loadLobby();
    static bool hasLobby();

    static void ResetForTests();
};
