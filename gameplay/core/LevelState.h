#pragma once
// The class-wide state of the level being played that the chains, the cannon and the level controller all read, in
// a header below the three of them. The level controller sets it at its wake and start and keeps each value under
// its own name (GameHUDControl::isLose is LevelState::isLose).
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class BallControl;

struct LevelState {
    static bool isGamePause;
    // The level's kind (0 normal, 1 and 3 rail modes, 2 without skills) and its play mode (0 clear the chain,
    // 1 scarabs, 2 against the clock).
    static int gameMode;
    static int gamePlayMode;
    static bool isLose;
    static std::vector<engine::Handle<BallControl>> guardList;
    static bool isUseProp;
    // The level places coverings and kiss bugs.
    static bool isHasIceBall;
    static bool isHasCirrusBall;
    static bool isHasKissBall;
    static int special_bug_count;
    static int special_bug_count_max;
    static bool isActivitySuperBall;
    // Seconds left in timed play.
    static float dt_gamePlayMode2Time;
    static std::array<int, 7> guideCountSameColorBall;
    // Raised at the level's end: every chain and the cannon stop their coroutines.
    static engine::Event<> EndStopAllCoroutunes;
    static void ResetForTests();
};
