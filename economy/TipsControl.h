#pragma once
// The level's tips and pop-ups. Only the combo counter is called so far; the pop-ups come with the dialogs.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

class TipsControl : public engine::Component {
public:
    static engine::Handle<TipsControl> instance;
    static void ResetForTests();

    // The last combo number shown.
    int lastCombo = 0;
    // The combo counter (set by the game scene): a copy takes its number through the "setData" message, shows and
    // removes itself after its animation.
    engine::Prefab comboTemplate;

    void Awake() override;
    void OnDestroy() override;
    // Shows a copy of the combo counter with the number.
    void SpawnCombo(int number);
};
