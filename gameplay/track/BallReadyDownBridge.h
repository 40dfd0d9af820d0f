#pragma once
// Trigger just before a bridge, on the stretch that goes under: a chain marble entering it will pass under the
// bridge.
#include "engine/core/Component.h"

class BallReadyDownBridge : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
