#include "meta/PigMananger.h"

#include "data/SaveKeys.h"
#include "engine/core/StaticReset.h"

int PigMananger::pigLevel = 0;
int PigMananger::pigGolds = 0;

static const engine::JoinReset joinReset("PigMananger", &PigMananger::ResetForTests);

// Both keys are range-checked by the save's key table (a bad value is logged and falls back).
void PigMananger::Start() {
    pigLevel = SaveKeys::GetInt("pigLevel", 0);
    pigGolds = SaveKeys::GetInt("pigGolds", 0);
}

void PigMananger::ResetForTests() { pigLevel = pigGolds = 0; }
