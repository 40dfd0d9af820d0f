#pragma once
// Row formats of the data tables: each function turns one read table into its records, in file order, and throws
// a TableError at the first cell that does not parse. GameData loads the assets; tests and the fuzzer feed text.
#include <vector>

#include "data/AwheelOddsData.h"
#include "data/BuffData.h"
#include "data/EndlessLevelDifficultyData.h"
#include "data/LevelData.h"
#include "data/SignData.h"
#include "data/TableReader.h"
#include "data/TaskData.h"
#include "data/TopRewardsOdd.h"
#include "data/YangchengData.h"

class DataTables {
public:
    // "LevelData", "LevelData1", "LevelData2": 41 cells a row.
    static std::vector<LevelData> levelTable(const TableReader& table);
    // "level0": line 1 only, cells 0-32; push values keep their defaults, delays stay 0.
    static LevelData guideLevel(const TableReader& table);
    // "EndlessLevelData": cells 0-22 as a level row, cell 23 the five endless star scores.
    static std::vector<LevelData> endlessLevelTable(const TableReader& table);
    // "EndlessLevelDiffData": 20 cells a row.
    static std::vector<EndlessLevelDifficultyData> endlessDifficultyTable(const TableReader& table);
    // "YangchengData", read by column: three skills, one level per row.
    static std::vector<YangchengData> yangchengTable(const TableReader& table);
    static std::vector<SignData> signTable(const TableReader& table);
    static std::vector<BuffData> buffTable(const TableReader& table);
    // "Awheels/awheelOdds": line 1 only.
    static AwheelOddsData awheelOdds(const TableReader& table);
    // "Awheels/awheelValue": one slot a row, at least one row per wheel slot.
    static void awheelValues(const TableReader& table, std::vector<int>& slotTypes, std::vector<int>& values);
    static std::vector<TopRewardsOdd> topRewardsTable(const TableReader& table);
    // A task table; ids unique within it.
    static std::vector<TaskData> taskTable(const TableReader& table);
};
