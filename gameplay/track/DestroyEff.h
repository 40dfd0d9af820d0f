#pragma once
// Ends a one-shot effect some seconds (game time) after it appears: a pooled effect is hidden for its next showing,
// which lasts as long again; any other is removed, also at once when it is switched off.
#include "engine/core/Component.h"

class DestroyEff : public engine::Component {
public:
    float time = 3;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float left_ = 0;
    bool shown_ = false;
    bool counting_ = false;
};
