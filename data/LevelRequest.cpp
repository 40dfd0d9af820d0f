/*
 * Gives the request fields their starting values. Reset repeats them, so a changed default must be
 * changed in both places.
 */
#include "data/LevelRequest.h"

int LevelRequest::chapterIndex = 0;
std::array<bool, 4> LevelRequest::prop_select{};
int LevelRequest::adsFreePropID = -1;
int LevelRequest::guidePropIndex = -1;
bool LevelRequest::levelLoaded = false;
int LevelRequest::endlessAgainStage = -1;

void LevelRequest::Reset() {
    chapterIndex = 0;
    prop_select = {};
    adsFreePropID = -1;
    guidePropIndex = -1;
    levelLoaded = false;
    endlessAgainStage = -1;
}
