/*
 * Keeps the tutorial's stored step and running flag, and passes step commands to an overlay that a
 * screen registers. Load settles the stored step first, doGuide then starts the tutorial if it is
 * due, and nextStep and backStep only forward to the overlay; the step itself changes through
 * SetStep.
 */
#include "data/GuideManange.h"

#include <string>

#include "data/FrameworkInit.h"
#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

static const engine::JoinReset joinReset("GuideManange", &GuideManange::ResetForTests);

// Starting as finished means no tutorial is due until Load has read the stored step.
int GuideManange::guideIndex = GuideManange::kFinished;
int GuideManange::guidePropIndex = 0;
bool GuideManange::isDoGuide = false;
bool GuideManange::isAutoOpenSelectLevel = false;
bool GuideManange::isAutoOpenLevelInfor = false;
GuideManange::Overlay GuideManange::overlay_;

void GuideManange::Register(Overlay overlay) { overlay_ = std::move(overlay); }

void GuideManange::Unregister(const void* owner) {
    // Only the current owner can clear the overlay, so a screen closing late does not remove its
    // successor's.
    if (overlay_.owner == owner) overlay_ = {};
}

bool GuideManange::HasOverlay() { return overlay_.owner != nullptr; }

void GuideManange::Load(bool showGuide) {
    // Read whole, not clamped: a step outside the table means nothing, so it finishes the tutorial.
    int step = engine::PlayerPrefs::GetInt("guideIndex", 0);
    // Without this check a negative step would pass the tests below unchanged.
    if ((step < 0 || step > kLastStep) && step != kFinished) {
        engine::Log::Warning("GuideManange: stored step " + std::to_string(step) + " is no tutorial step; read as 100");
        step = kFinished;
    }
    // After this, guideIndex is either 0 or kFinished: a stored 1 becomes 0 and a stored 2 becomes
    // kFinished. Loading with showGuide off also stores kFinished, so turning guides on later does
    // not bring the tutorial back.
    if (!showGuide || step >= 2) step = kFinished;
    // Left during the first lesson: the tutorial starts again from its beginning.
    else if (step == 1)
        step = 0;
    guideIndex = step;
    guidePropIndex = SaveKeys::GetInt("guidePropIndex", 0);
    engine::PlayerPrefs::SetInt("guideIndex", guideIndex);
    engine::PlayerPrefs::SetInt("guidePropIndex", guidePropIndex);
    engine::PlayerPrefs::Save();
    // The lambda reads the flag at each call, so the framework sees the current state.
    FrameworkInit::isGuideRunning = [] { return isDoGuide; };
}

bool GuideManange::IsDue(bool showGuide) { return !isDoGuide && showGuide && HasOverlay() && guideIndex == 0; }

bool GuideManange::GuidesOn() { return FrameworkInit::instance && FrameworkInit::instance->isShowGuide; }

bool GuideManange::doGuide(bool showGuide) {
    if (!IsDue(showGuide)) return false;
    // Set before step 0 runs, because nextStep ignores calls while the flag is off.
    isDoGuide = true;
    if (overlay_.runStep) overlay_.runStep(0);
    return true;
}

void GuideManange::nextStep() {
    if (!isDoGuide || !HasOverlay()) {
        engine::Log::Info("GuideManange: next step with no tutorial running; ignored");
        return;
    }
    if (overlay_.nextStep) overlay_.nextStep();
}

void GuideManange::backStep() {
    if (isDoGuide && HasOverlay() && overlay_.backStep) overlay_.backStep();
}

void GuideManange::SetStep(int step) {
    // Saved at once, so the step survives the game being closed mid-tutorial.
    guideIndex = step;
    engine::PlayerPrefs::SetInt("guideIndex", step);
    engine::PlayerPrefs::Save();
}

bool GuideManange::HoldsTheLevel() { return isDoGuide && (guideIndex == 1 || guideIndex == 2); }

void GuideManange::ResetForTests() {
    guideIndex = kFinished;
    guidePropIndex = 0;
    isDoGuide = false;
    isAutoOpenSelectLevel = false;
    isAutoOpenLevelInfor = false;
    overlay_ = {};
}
