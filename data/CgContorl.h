#pragma once
// The story screen's class-wide flag, kept here so the level (which reads it) need not depend on the screens
// beside it; the title menu opens the story scene "CG" only where one is registered.
class CgContorl {
public:
    // The story intro has just been shown: the first level reports the new player's "event4" and clears it.
    static bool isEventCG;
    static void ResetForTests() { isEventCG = false; }
};
