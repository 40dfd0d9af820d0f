#include "meta/HuoDongManager.h"

#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("HuoDongManager", &HuoDongManager::ResetForTests);

int HuoDongManager::openState = 0;

void HuoDongManager::ResetForTests() { openState = 0; }
