#include "gameplay/level/CameraShakeEffect.h"

engine::Handle<CameraShakeEffect> CameraShakeEffect::instance;

void CameraShakeEffect::Awake() { instance = this; }

void CameraShakeEffect::OnDestroy() {
    // Cleared only while it still names this object, so a later shake that registered itself in
    // Awake stays reachable.
    if (instance.get() == this) instance = nullptr;
}

void CameraShakeEffect::Trigger(float) { ++triggers; }

void CameraShakeEffect::ResetForTests() { instance = nullptr; }
