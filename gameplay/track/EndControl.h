#pragma once
// Trigger at an end hole: a chain marble dropping in pushes its chain back while no coin revive has been used.
#include "engine/core/Component.h"

class EndControl : public engine::Component {
public:
    // Below the hole's centre, where a marble is about to drop in.
    static constexpr engine::Vec3 kLocalPosition{0, -0.3f, 0};

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
