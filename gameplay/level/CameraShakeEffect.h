#pragma once
// The camera shake of a bomb blast: each frame while shaking the camera stands at its resting place plus a random
// unit offset times shake, and shake falls by decreaseFactor a second until the camera is back at rest. The offsets
// come from the effects' generator, so a shake never changes play.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class CameraShakeEffect : public engine::Component {
public:
    static engine::Handle<CameraShakeEffect> instance;
    float shake = 0;
    bool isShaking = false;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    engine::Vec3 originalPos;
    // Shakes requested so far.
    int triggers = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Trigger() { Trigger(shakeAmount); }
    void Trigger(float amount);
    void Stop();
    static void ResetForTests();
};
