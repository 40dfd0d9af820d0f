#pragma once
// A prop slot of the level information screen. The screen itself comes later; the shop already needs what it asks
// of a slot after a purchase: whether it is selected, and to select it.
#include "engine/core/Component.h"

class SelectPropControl : public engine::Component {
public:
    int propID = 0;
    int propFrontID = 0;
    bool isSelect = false;

    // Selects the slot (the screen's own selection rules come with the screen).
    void click_select();
};
