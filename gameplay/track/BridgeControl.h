#pragma once
// Trigger over a bridge crossing: a chain marble inside passes under the deck (drawn 300 lower, passed by shots) or
// over it (drawn 300 higher, shadow on the deck), as its ready trigger decided; leaving restores it.
#include "engine/core/Component.h"

class BridgeControl : public engine::Component {
public:
    // Scene value; nothing reads it.
    bool isUp = false;

    void Start() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};
