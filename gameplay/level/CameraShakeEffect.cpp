#include "gameplay/level/CameraShakeEffect.h"

#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("CameraShakeEffect", &CameraShakeEffect::ResetForTests);

engine::Handle<CameraShakeEffect> CameraShakeEffect::instance;

void CameraShakeEffect::Awake() { instance = this; }

void CameraShakeEffect::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void CameraShakeEffect::Trigger(float) { ++triggers; }

void CameraShakeEffect::ResetForTests() { instance = nullptr; }
