/*
 * Defines the level's shared flags, counters and guard list, and registers the function that puts
 * them back to their starting values. The chains, the cannon and the level controller work on
 * these same variables, so what one run leaves behind would reach the next.
 */
#include "gameplay/core/LevelState.h"

#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("LevelState", &LevelState::ResetForTests);

bool LevelState::isGamePause = false;
int LevelState::gameMode = 0;
int LevelState::gamePlayMode = 0;
bool LevelState::isLose = false;
std::vector<engine::Handle<BallControl>> LevelState::guardList;
bool LevelState::isUseProp = false;
bool LevelState::isHasIceBall = false;
bool LevelState::isHasCirrusBall = false;
bool LevelState::isHasKissBall = false;
int LevelState::special_bug_count = 0;
int LevelState::special_bug_count_max = 0;
bool LevelState::isActivitySuperBall = false;
float LevelState::dt_gamePlayMode2Time = 0;
std::array<int, 7> LevelState::guideCountSameColorBall{};
engine::Event<> LevelState::EndStopAllCoroutunes;

// Repeats the starting values of the definitions above; a new field needs a line in both places.
// Clearing the event also drops its subscribers.
void LevelState::ResetForTests() {
    isGamePause = false;
    gameMode = 0;
    gamePlayMode = 0;
    isLose = false;
    guardList.clear();
    isUseProp = false;
    isHasIceBall = isHasCirrusBall = isHasKissBall = false;
    special_bug_count = 0;
    special_bug_count_max = 0;
    isActivitySuperBall = false;
    dt_gamePlayMode2Time = 0;
    guideCountSameColorBall = {};
    EndStopAllCoroutunes.Clear();
}
