#pragma once
// The camera shake of a bomb blast. The shake itself comes with the boss levels; until then a trigger is noted and
// the camera stays put.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CameraShakeEffect : public engine::Component {
public:
    static engine::Handle<CameraShakeEffect> instance;
    float shakeAmount = 0.7f;
    // Shakes requested so far.
    int triggers = 0;

    void Awake() override;
    void OnDestroy() override;
    void Trigger() { Trigger(shakeAmount); }
    void Trigger(float amount);
    static void ResetForTests();
};
