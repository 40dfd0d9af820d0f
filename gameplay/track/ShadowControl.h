#pragma once
// Keeps a shadow at a fixed world offset from the object it belonged to when it started, whatever that object's
// rotation (a marble's shadow must not turn with the marble).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class ShadowControl : public engine::Component {
public:
    engine::Vec3 setOffXY{0.05f, -0.06f, 0};

    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::GameObject> parent_;
};
