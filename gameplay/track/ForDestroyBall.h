#pragma once
// A sprite burst where a marble was destroyed: one frame per physics step, growing, then gone 2 s after the last.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
namespace engine {
class GameObject;
}

class ForDestroyBall : public engine::Component {
public:
    static constexpr float kGrowth = 0.005f;
    static constexpr float kLinger = 2.0f;
    engine::Handle<engine::GameObject> DestroyedObject;
    std::vector<engine::SpritePtr> ListOfDestroy;
    // Frames for a white (multicolour) marble.
    std::vector<engine::SpritePtr> ListOfDestroyMB;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    void Start() override;
    void FixedUpdate() override;

private:
    const std::vector<engine::SpritePtr>* frames_ = nullptr;
    std::size_t next_ = 0;
    bool done_ = false;
};
