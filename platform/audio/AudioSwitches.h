#pragma once
// The player's sound and music switches (1 on, 0 off) that the audio plays by. The save state owns them: it sets
// them at load and on a change (GameBean::isSoundOn and GameBean::isMusicOn are these values).
struct AudioSwitches {
    static int isSoundOn;
    static int isMusicOn;
    static void ResetForTests();
};
