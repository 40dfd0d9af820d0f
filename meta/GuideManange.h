#pragma once
// The tutorial's class-wide state, as far as the screens before it need it. There is no tutorial (docs/status.md):
// it never runs (step 100 = finished) and its next step does nothing.
class GuideManange {
public:
    static int guideIndex;  // current step; 100 = finished
    static bool isDoGuide;  // the tutorial runs
    // Ask the lobby to open the level list, then the level information screen, when it next starts.
    static bool isAutoOpenSelectLevel;
    static bool isAutoOpenLevelInfor;
    static void nextStep();
    static void ResetForTests();
};
