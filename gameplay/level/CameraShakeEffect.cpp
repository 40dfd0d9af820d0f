#include "gameplay/level/CameraShakeEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

static const engine::JoinReset joinReset("CameraShakeEffect", &CameraShakeEffect::ResetForTests);

engine::Handle<CameraShakeEffect> CameraShakeEffect::instance;

void CameraShakeEffect::Awake() {
    instance = this;
    originalPos = transform()->position();
}

void CameraShakeEffect::OnDestroy() {
    // Cleared only while it still names this object, so a later shake that registered itself in
    // Awake stays reachable.
    if (instance.get() == this) instance = nullptr;
}

void CameraShakeEffect::Trigger(float amount) {
    ++triggers;
    // A new shake starts from where the camera rests, not from a shake under way.
    if (!isShaking) originalPos = transform()->position();
    shake = amount;
    isShaking = true;
}

void CameraShakeEffect::Stop() {
    shake = 0;
    if (isShaking) transform()->setPosition(originalPos);
    isShaking = false;
}

void CameraShakeEffect::Update() {
    if (!isShaking) return;
    if (shake > 0) {
        // A uniformly random direction in the screen plane.
        const float a = engine::VisualRandom::Range(0.0f, 6.2831853f);
        transform()->setPosition(originalPos + engine::Vec3{std::cos(a) * shake, std::sin(a) * shake, 0});
        shake -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        Stop();
    }
}

void CameraShakeEffect::ResetForTests() { instance = nullptr; }
