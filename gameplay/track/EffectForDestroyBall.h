#pragma once
// On the destruction effect template: shows the child effect of the destroyed marble's colour for half a second.
// A pooled effect (PooledEffect) is then hidden for the next matched marble instead of destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class EffectForDestroyBall : public engine::Component {
public:
    static constexpr float kLifetime = 0.5f;
    // One child effect per ordinary colour.
    std::vector<engine::Handle<engine::GameObject>> effList;
    int colorIndex = 0;

    // Shows the burst of colour from its start (none for a special code, which has no colour).
    void Play(int colour);
    // Showing a burst now (a pooled effect that is not is free to play again).
    bool playing() const { return left_ > 0; }

    void Start() override;
    void Update() override;

private:
    float left_ = 0;
    bool played_ = false;
    std::vector<std::vector<engine::Handle<engine::ParticleSystem>>> systems_;  // per colour, once played
};
