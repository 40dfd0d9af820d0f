#pragma once
// The game settings record held by the start-up framework as `gameSetting`. The member initialisers are the
// defaults of a new record; shipped() is the record the framework scene holds.
#include <vector>

#include "engine/core/Math.h"

class GameSettings {
public:
    int initGoldCount = 0;
    // Locked interface items draw their sprite's grey variant (engine Image/SpriteRenderer `grey`).
    bool mat_grey = true;
    std::vector<engine::Color> ballColorList;  // one per marble colour index 0-6
    std::vector<engine::Color> fogColorList;
    int ScoreBuffBallCloseTime = 8;
    int ShowScoreBuffBallTime = 60;
    int AwheelDaySpinNum = 2;
    int AutoOpenLimitedGiftsLevel = 18;
    int EndlessAdsGetEnterTicketMax = 5;
    int AdsAddEndlessEnterTicketNum = 1;

    static GameSettings shipped();
};
