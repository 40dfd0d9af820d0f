#pragma once
// One level: a row of "LevelData", "LevelData1", "LevelData2", "level0" or "EndlessLevelData".
// An array that a table leaves unread stays empty (a read list always has at least one item).
#include <vector>

class LevelData {
public:
    int levelId = 0;
    int levelDifficulty = 0;
    int levelMiniMapID = 0;
    std::vector<int> levelColorList1;
    std::vector<int> levelColorList2;
    int reward = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int ballNum = 0;
    float slowdownProgressPer = 0;         // (100 - cell percentage) / 100
    std::vector<int> continueSameBallPer;  // 7 weights: entry k weighs a run of k + 1 marbles
    float BaseSpeed = 0;
    float EndSpeed = 0;
    int StartBalls = 0;
    float starPushSpeed = 0;
    float starProgressPer = 0;
    int gameMode = 0;
    int isHard = 0;
    int gamePlayMode = 0;
    int gameCountDown = 0;
    std::vector<int> iceBallRange;  // [min, max]; any other length turns ice off
    std::vector<int> iceBallLvPercent;
    std::vector<int> cirrusBallRange;
    std::vector<int> cirrusBallLvPercent;
    std::vector<int> kissBallRange;
    std::vector<int> scarabBallRange;
    int scarabBallCollection = 0;
    float fastPushStartPer = 0.15f;
    float fastPushSpeed = 0.2f;
    float fastPushEndPer = 0.4f;
    // Stored as the cells hold them; the chain applies delayOtherBall (-1: keep these four; else all four).
    int delayIceBall = 0;
    int delayCirrusBall = 0;
    int delayKissBall = 0;
    int delayScarabBall = 0;
    int delayOtherBall = 0;
    std::vector<int> winEndlessScores;  // endless rows only: five star scores

    bool operator==(const LevelData&) const = default;
};
