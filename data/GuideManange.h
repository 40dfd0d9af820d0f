#pragma once
// The tutorial's step and flags. They sit below the screens and the level because both move the tutorial on (the
// level's cannon and win, the information screen's prop row); the overlay that draws a step registers itself here.
// Steps: 0 start, 1 and 2 the lessons on the cannon, 3 the level played, 4-6 the prop lessons, 100 finished.
#include <functional>

class GuideManange {
public:
    static constexpr int kFinished = 100;
    static constexpr int kLastStep = 6;

    static int guideIndex;      // current step; 100 = finished
    static int guidePropIndex;  // the tutorial's prop marker ("guidePropIndex")
    static bool isDoGuide;      // the tutorial runs
    // Ask the lobby to open the level list, then the level information screen, when it next starts.
    static bool isAutoOpenSelectLevel;
    static bool isAutoOpenLevelInfor;

    // The overlay that shows the steps: it runs a step and moves between steps; registered while it exists.
    struct Overlay {
        const void* owner = nullptr;
        std::function<void(int step)> runStep;
        std::function<void()> nextStep;
        std::function<void()> backStep;
    };
    static void Register(Overlay overlay);
    static void Unregister(const void* owner);
    static bool HasOverlay();

    // Reads the stored step and prop marker: guides off, or a step of 2 or more (a tutorial left after its first
    // lesson is not resumed), makes the step 100, step 1 starts again at 0; a stored step outside 0-6 and 100 is
    // logged and read as 100.
    // Both are saved. Also points the back key's guard at the running flag.
    static void Load(bool showGuide);
    // The tutorial is due: not running, guides on, an overlay to show it, step 0.
    static bool IsDue(bool showGuide);
    // Starts step 0 when the tutorial is due; true when it started.
    static bool doGuide(bool showGuide);
    // The start-up framework's guide switch ("NewtoBoot"); off without a framework.
    static bool GuidesOn();
    // Forwarded to the overlay while the tutorial runs.
    static void nextStep();
    static void backStep();
    // Sets and stores the step (the overlay's own moves and its finish call it).
    static void SetStep(int step);
    // Steps 1 and 2: the level holds its chains and ignores aiming touches.
    static bool HoldsTheLevel();
    static void ResetForTests();

private:
    static Overlay overlay_;
};
