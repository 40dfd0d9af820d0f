#pragma once
// A boss bullet: flies along its direction every physics step, whatever the chain is doing. "DestroyColliders"
// around the field end it; the cannon's "TriggerPlayer" stuns the cannon and the bullet flies on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class ControlOfPl;
namespace engine {
class Collider2D;
}

class BossBulletControl : public engine::Component {
public:
    engine::Vec3 targetPos;
    float speed = 5;
    engine::Handle<ControlOfPl> cop;

    static constexpr const char* kTriggerPlayer = "TriggerPlayer";

    void setFire(engine::Vec3 direction, ControlOfPl* shooter);
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    bool flying() const { return flying_; }

private:
    bool flying_ = false;
};
