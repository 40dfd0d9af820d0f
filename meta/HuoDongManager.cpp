/*
 * Holds one shared opening state and its reset to 0.
 */
#include "meta/HuoDongManager.h"

int HuoDongManager::openState = 0;

void HuoDongManager::ResetForTests() { openState = 0; }
