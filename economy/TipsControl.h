#pragma once
// The level's tips and pop-ups. Only the combo counter is called so far; the pop-ups come with the dialogs.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TipsControl : public engine::Component {
public:
    static engine::Handle<TipsControl> instance;
    static void ResetForTests();

    // The last combo number shown.
    int lastCombo = 0;

    void Awake() override;
    void OnDestroy() override;
    // Shows the combo number; the floating counter itself comes with the dialogs.
    void SpawnCombo(int number);
};
