#pragma once
// The covering breaker riding an inserted shot: the first chain marble its trigger meets loses a layer of ice, and a
// layer of vine when it has the shot's colour.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BallControl;
namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

class DestroySpecialBallControl : public engine::Component {
public:
    static constexpr float kArmDelay = 0.01f;
    int colorIndex = 0;
    // The object followed (weak handles go to objects, not to their transforms).
    engine::Handle<engine::GameObject> pos;
    engine::Handle<BallControl> otherBallControl;

    // Follows target and arms itself a moment later.
    void setData(int color, engine::Transform* target);
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The breaking itself, for a marble met.
    void Break(BallControl* ball);

private:
    bool armed_ = false;
    bool used_ = false;
};
