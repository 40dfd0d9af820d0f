/*
 * Defines two static values that tell a screen how to open, and their reset.
 */
#include "data/HuoDongRequest.h"

#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("HuoDongRequest", &HuoDongRequest::ResetForTests);

int HuoDongRequest::openState = 0;
bool HuoDongRequest::isUpgradeLv = false;

void HuoDongRequest::ResetForTests() {
    openState = 0;
    isUpgradeLv = false;
}
