#pragma once
// The piggy bank's stored level and coins as class-wide values, read once when it starts. The piggy bank itself
// works on the save state's piggy fields.
#include "engine/core/Component.h"

class PigMananger : public engine::Component {
public:
    static int pigLevel;
    static int pigGolds;

    void Start() override;

    static void ResetForTests();
};
