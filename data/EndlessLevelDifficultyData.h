/*
 * Holds the marble mix, speeds and bonus settings read from one row by
 * DataTables::endlessDifficultyTable.
 */
#pragma once
// One difficulty step of endless play, applied once the running score reaches `score`.
#include <vector>

class EndlessLevelDifficultyData {
public:
    std::vector<int> levelColorList1;
    std::vector<int> levelColorList2;
    std::vector<int> continueSameBallPer;
    int score = 0;
    float baseSpeed = 0;
    std::vector<int> iceBallRange;
    std::vector<int> iceBallLvPercent;
    std::vector<int> cirrusBallRange;
    std::vector<int> cirrusBallLvPercent;
    std::vector<int> kissBallRange;
    // These defaults matter for a record built without a table row; reading a row overwrites every
    // field.
    float fastPushStartPer = 0.15f;
    float fastPushSpeed = 0.2f;
    float fastPushEndPer = 0.4f;
    float bonuseSpawnTime = 10;
    std::vector<int> bonuseRandomOdds{25, 25, 25, 25};

    bool operator==(const EndlessLevelDifficultyData&) const = default;
};
