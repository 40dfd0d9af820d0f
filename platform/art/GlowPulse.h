#pragma once
// Pulses the alpha of the sprite on its object between low and high, once per period, while it is active (the
// danger glow at the hole).
#include "engine/core/Component.h"

class GlowPulse : public engine::Component {
public:
    float low = 0.35f, high = 1.0f;
    float period = 0.9f;  // seconds

    void OnEnable() override { time_ = 0; }
    void Update() override;
    // The alpha at t seconds into the pulse.
    float AlphaAt(float t) const;

private:
    float time_ = 0;
};
