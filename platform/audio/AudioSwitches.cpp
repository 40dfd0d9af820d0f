/*
 * Defines the two audio switches, both on at start and again after a reset.
 */
#include "platform/audio/AudioSwitches.h"

#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("AudioSwitches", &AudioSwitches::ResetForTests);

int AudioSwitches::isSoundOn = 1;
int AudioSwitches::isMusicOn = 1;

void AudioSwitches::ResetForTests() { isSoundOn = isMusicOn = 1; }
