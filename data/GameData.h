#pragma once
// The game's balance tables, read once at start-up from the tab-separated assets under "Datas/" and read by
// index everywhere else. Nothing writes them back. A missing or malformed table is a TableError; the start-up
// framework calls Init() and stops with its message.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/AwheelOddsData.h"
#include "data/BuffData.h"
#include "data/EndlessLevelDifficultyData.h"
#include "data/LevelData.h"
#include "data/SignData.h"
#include "data/TaskData.h"
#include "data/TopRewardsOdd.h"
#include "data/YangchengData.h"

class GameData {
public:
    // Empty lists, then loadGameData(); throws TableError.
    GameData();

    // The single GameData; built on the spot when read before Init() (a table error is then logged).
    static GameData& instance();
    // Start-up: builds (or reloads) the instance and checks the task tables. False with the one message to show.
    static bool Init(std::string& error);
    static void ResetForTests();

    // Each loader empties its own list first, so loading again replaces the data. All throw TableError.
    void loadGameData();
    void loadGuideLevelData();
    void loadLevel();
    void loadLevel1();
    void loadLevel2();
    void loadYangcheng();
    void loadEndlessLevel();
    void loadSignData();
    void loadBuffData();
    void loadAwheelData();
    void loadTopRewardsData();

    // Level lookup by GameBean.currentLevelID: endless play (selectGameMode 1) indexes levelEndlessData; else a
    // negative index gives levelGuideData and levelTestData (the remote "level_test_data") picks the table:
    // 1 -> levelData1, 2 -> levelData2 while the index is inside it, otherwise levelData. nullptr past the end.
    const LevelData* getLevelData(int levelIndex, int selectGameMode) const;
    const LevelData* getLevelData(int levelIndex, int selectGameMode, int levelTestData) const;
    // The remote value "level_test_data" of the start-up framework.
    static int levelTestData();

    // Task tables are read by the task manager; `id` must be unique within a table. Throws TableError.
    static std::vector<TaskData> loadTaskData(const std::string& fileName);
    static constexpr const char* dailyTaskFile = "TaskDaily";
    static constexpr const char* weeklyTaskFile = "TaskWeekly";

    LevelData levelGuideData;
    std::vector<LevelData> levelData;
    std::vector<LevelData> levelData1;
    std::vector<LevelData> levelData2;
    std::vector<YangchengData> yangchengData;  // skills 0, 1, 2
    std::vector<LevelData> levelEndlessData;
    std::vector<EndlessLevelDifficultyData> endlessLevelDiffData;
    std::vector<SignData> signData;
    std::vector<BuffData> buffData;

    static std::vector<AwheelOddsData> awheelOddsList;
    static std::vector<int> awheelSlotAwradType;  // per slot: 0-6 a prop index, 7 coins
    static std::vector<int> awheelValue;          // per slot: amount before the wheel's multiplier
    static std::vector<TopRewardsOdd> topRewardsOddList;
    // The top-rewards row in use: GameBean::topRewardsLv, clamped (with a log line) to the table; null when the
    // table is empty.
    static const TopRewardsOdd* topRewardsRow();

    // Level progress (levels cleared) from which prop 0-6 may be used.
    static constexpr std::array<int, 7> propUnlockData{1, 3, 4, 6, 8, 10, 5};

private:
    struct Empty {};
    explicit GameData(Empty) {}

    static std::unique_ptr<GameData> s_instance;
};
