#pragma once
// Scene changes by scene name. Only the in-place loads exist yet; adding on top, unloading and the loading screen
// join this class with the interface work.
#include <string>

class LoadScene {
public:
    // The scene being loaded or last loaded in place.
    static const std::string& sceneName();
    static void sceneName(std::string name);

    // sceneName = name, then loads it in place of every loaded scene.
    static void loadNewScene(const std::string& name);
    // Loads sceneName again in place; without one logs "Err SceneName is Null!" and does nothing.
    static void loadNewScene();

    static void ResetForTests();
};
