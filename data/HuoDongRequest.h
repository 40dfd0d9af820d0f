#pragma once
// How the win-streak event screen ("HuoDong") is to open, set by whoever opens it: the lobby, the level information
// screen or a win that raised the streak. The screen (HuoDongManager) keeps these under its own names.
struct HuoDongRequest {
    static int openState;     // 0 opened from the lobby, 1 from the level information screen or after a win
    static bool isUpgradeLv;  // the streak has just risen: the screen lights the new level with its animation
    static void ResetForTests();
};
