#pragma once
// What the screens before a level ask of it: the chapter whose music and field it plays in, the props chosen on the
// level information screen, the one of them an advert made free and the prop a tutorial gives. The level to play is
// GameBean::currentLevelID. Set by the lobby, the level list and the information screen, read by the level start
// (the level controller keeps these names as GameHUDControl::chapterIndex etc.).
#include <array>

struct LevelRequest {
    static int chapterIndex;
    static std::array<bool, 4> prop_select;
    // The prop slot an advert made free (-1 none).
    static int adsFreePropID;
    // The prop a tutorial gives free in this level (-1 none).
    static int guidePropIndex;
    // A level's controller lives (the level is loaded, perhaps finished under a screen opened on top of it): set
    // and cleared by GameHUDControl.
    static bool levelLoaded;
    // "Again" after an endless run: the lobby opens the endless screen on this stage (-1 none). Set by the level's
    // result, taken by the endless screen.
    static int endlessAgainStage;
    // Back to the values at program start.
    static void Reset();
};
