/*
 * Holds the tutorial's class-wide state at its finished values; ResetForTests repeats the
 * initialisers above it, so a changed start value has to be changed in both places.
 */
#include "meta/GuideManange.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("GuideManange", &GuideManange::ResetForTests);

int GuideManange::guideIndex = 100;
bool GuideManange::isDoGuide = false;
bool GuideManange::isAutoOpenSelectLevel = false;
bool GuideManange::isAutoOpenLevelInfor = false;

void GuideManange::nextStep() { engine::Log::Info("GuideManange: next step (no tutorial yet)"); }

void GuideManange::ResetForTests() {
    guideIndex = 100;
    isDoGuide = false;
    isAutoOpenSelectLevel = false;
    isAutoOpenLevelInfor = false;
}
