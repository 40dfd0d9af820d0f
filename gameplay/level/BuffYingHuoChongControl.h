#pragma once
// A firefly of the firefly bonus: flies to its target marble and destroys it (a covered marble loses a layer of
// each covering instead); it vanishes without effect when its target is gone first.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BallControl;
class BonuseCenter;

class BuffYingHuoChongControl : public engine::Component {
public:
    static constexpr float kArriveDistance = 0.2f;

    engine::Handle<BallControl> target;
    float speed = 3.5f;
    // The bonus engine that sent it (whose chains close their gaps after the hit).
    engine::Handle<BonuseCenter> bc;

    void setTarget(BallControl* ball);
    void FixedUpdate() override;

private:
    void arrive(BallControl* ball);
};
