#pragma once
// Removes a one-shot effect some seconds after it appears, or at once when it is switched off.
#include "engine/core/Component.h"

class DestroyEff : public engine::Component {
public:
    float time = 3;

    void Start() override;
    void OnDisable() override;
};
