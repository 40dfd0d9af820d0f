#pragma once
// A loaded scene: a name and the root objects that belong to it.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    std::string name;
    int handle = 0;
    bool isLoaded = true;
    bool persistent = false;  // the scene of objects kept across loads
    std::vector<GameObject*> GetRootGameObjects() const;
};

}  // namespace engine
