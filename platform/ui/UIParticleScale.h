#pragma once
// Shrinks the interface particle effects below it on screens narrower than the 1334x750 they were made for, so a
// burst keeps its place in the layout on 4:3 tablets. Wider screens keep the recorded scales.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class UIParticleScale : public engine::Component {
public:
    // The aspect the effects were made for, 1334 / 750 in single precision.
    static constexpr float kDesignAspect = 1334.0f / 750.0f;

    struct ScaleData {
        engine::Handle<engine::GameObject> transform;  // the particle system's object, whose transform is scaled
        engine::Vec3 beginScale{1, 1, 1};
    };
    std::vector<ScaleData> scaleDatas;

    // Records every particle system below, active or not.
    void Awake() override;
    void Start() override;
};
