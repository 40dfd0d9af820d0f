#pragma once
// On the destruction effect template: shows the child effect of the destroyed marble's colour for half a second.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
namespace engine {
class GameObject;
}

class EffectForDestroyBall : public engine::Component {
public:
    static constexpr float kLifetime = 0.5f;
    // One child effect per ordinary colour.
    std::vector<engine::Handle<engine::GameObject>> effList;
    int colorIndex = 0;

    void Start() override;
};
