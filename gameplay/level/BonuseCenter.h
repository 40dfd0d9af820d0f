#pragma once
// The bonus engine of a level. The bonuses themselves come later; the chains read whether a bonus back-move runs.
#include "engine/core/Component.h"

class BonuseCenter : public engine::Component {
public:
    // A bonus is moving the chains backwards.
    bool Back_move = false;
};
