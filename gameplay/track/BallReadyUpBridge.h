#pragma once
// Trigger just before a bridge ramp, on the stretch that goes over: a chain marble entering it will pass over the
// bridge.
#include "engine/core/Component.h"

class BallReadyUpBridge : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
