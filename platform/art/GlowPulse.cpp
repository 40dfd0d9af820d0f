/*
 * Swings the sprite's alpha along a raised cosine: low at the start of a period, high halfway, low
 * again at its end, so wrapping shows no jump.
 */
#include "platform/art/GlowPulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

float GlowPulse::AlphaAt(float t) const {
    const float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * t / period);
    return low + (high - low) * wave;
}

void GlowPulse::Update() {
    time_ = std::fmod(time_ + engine::Time::deltaTime(), period);
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->color.a = AlphaAt(time_);
}
