#pragma once
// The win-streak event screen's class-wide opening state, which screens set before opening it ("HuoDong").
class HuoDongManager {
public:
    static int openState;  // 0 opened from the lobby, 1 from the level information screen or after a win
    static void ResetForTests();
};
