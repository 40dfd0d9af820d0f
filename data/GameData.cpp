/*
 * Fills the game's tables from their asset files and answers level and reward lookups on them.
 * Init() and instance() share one object and both run loadGameData(), which calls the loaders in
 * turn until one throws TableError; Init() hands the message back, while instance() logs it and
 * carries on with what was loaded. The level, sign and buff tables live in the object, but the
 * wheel and top-rewards lists are static and outlive it. Row lookups return pointers into the
 * vectors, so a reload makes earlier pointers invalid.
 */
#include "data/GameData.h"

#include <algorithm>

#include "data/DataTables.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/TableError.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

static const engine::JoinReset joinReset("GameData", &GameData::ResetForTests, 1);

std::unique_ptr<GameData> GameData::s_instance;
std::vector<AwheelOddsData> GameData::awheelOddsList;
std::vector<int> GameData::awheelSlotAwradType;
std::vector<int> GameData::awheelValue;
std::vector<TopRewardsOdd> GameData::topRewardsOddList;

GameData::GameData() { loadGameData(); }

GameData& GameData::instance() {
    if (!s_instance) {
        // The object is stored before its tables load, so a failed load leaves it in place: the
        // error is logged once and the next call does not try again.
        s_instance.reset(new GameData(Empty{}));
        try {
            s_instance->loadGameData();
        } catch (const TableError& e) {
            engine::Log::Error(std::string("GameData: ") + e.what());
        }
    }
    return *s_instance;
}

bool GameData::Init(std::string& error) {
    // An object already built by instance() is reloaded in place, so references to it stay valid.
    if (!s_instance) s_instance.reset(new GameData(Empty{}));
    try {
        s_instance->loadGameData();
        // The task manager reads these later; a bad one must stop start-up like the others.
        loadTaskData(dailyTaskFile);
        // Both task results are dropped; the calls are made for the TableError that a bad file
        // throws.
        loadTaskData(weeklyTaskFile);
    } catch (const TableError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// The static lists are cleared by hand because dropping the instance frees only its own tables.
void GameData::ResetForTests() {
    s_instance.reset();
    awheelOddsList.clear();
    awheelSlotAwradType.clear();
    awheelValue.clear();
    topRewardsOddList.clear();
}

void GameData::loadGameData() {
    loadGuideLevelData();
    loadLevel();
    loadLevel1();
    loadLevel2();
    loadYangcheng();
    loadEndlessLevel();
    loadSignData();
    loadBuffData();
    loadAwheelData();
    loadTopRewardsData();
}

void GameData::loadGuideLevelData() { levelGuideData = DataTables::guideLevel(TableReader::load("level0")); }

void GameData::loadLevel() {
    // Clearing first means a load that throws leaves the list empty instead of holding old rows.
    levelData.clear();
    levelData = DataTables::levelTable(TableReader::load("LevelData"));
    // The level count fixes the progress records and the chapters; a game without levels cannot start.
    if (levelData.empty()) throw TableError("Datas/LevelData", 0, -1, "no level rows; expected at least one");
}

void GameData::loadLevel1() {
    levelData1.clear();
    levelData1 = DataTables::levelTable(TableReader::load("LevelData1"));
}

void GameData::loadLevel2() {
    levelData2.clear();
    levelData2 = DataTables::levelTable(TableReader::load("LevelData2"));
}

void GameData::loadYangcheng() {
    yangchengData.clear();
    yangchengData = DataTables::yangchengTable(TableReader::load("YangchengData"));
}

void GameData::loadEndlessLevel() {
    levelEndlessData.clear();
    endlessLevelDiffData.clear();
    levelEndlessData = DataTables::endlessLevelTable(TableReader::load("EndlessLevelData"));
    endlessLevelDiffData = DataTables::endlessDifficultyTable(TableReader::load("EndlessLevelDiffData"));
}

void GameData::loadSignData() {
    signData.clear();
    signData = DataTables::signTable(TableReader::load("SignData"));
}

void GameData::loadBuffData() {
    buffData.clear();
    buffData = DataTables::buffTable(TableReader::load("BuffData"));
}

void GameData::loadAwheelData() {
    awheelOddsList.clear();
    awheelSlotAwradType.clear();
    awheelValue.clear();
    // The odds are one record appended to the list, so without the clear above each reload would
    // add another.
    awheelOddsList.push_back(DataTables::awheelOdds(TableReader::load("Awheels/awheelOdds")));
    DataTables::awheelValues(TableReader::load("Awheels/awheelValue"), awheelSlotAwradType, awheelValue);
}

void GameData::loadTopRewardsData() {
    topRewardsOddList.clear();
    topRewardsOddList = DataTables::topRewardsTable(TableReader::load("Awheels/TopRewardsData"));
}

const TopRewardsOdd* GameData::topRewardsRow() {
    // An empty table must return before the clamp, whose upper bound would be -1, below its lower
    // bound of 0.
    if (topRewardsOddList.empty()) return nullptr;
    const int last = static_cast<int>(topRewardsOddList.size()) - 1;
    if (GameBean::topRewardsLv < 0 || GameBean::topRewardsLv > last) {
        engine::Log::Error("GameData: the saved top-rewards level " + std::to_string(GameBean::topRewardsLv) +
                           " lies outside the table's " + std::to_string(last + 1) + " rows; clamped");
        // The clamped level is written back to GameBean, so the next call finds it in range and
        // does not log again. With 3 rows, last is 2 and a level of 5 becomes 2.
        GameBean::topRewardsLv = std::clamp(GameBean::topRewardsLv, 0, last);
    }
    return &topRewardsOddList[static_cast<std::size_t>(GameBean::topRewardsLv)];
}

std::vector<TaskData> GameData::loadTaskData(const std::string& fileName) {
    return DataTables::taskTable(TableReader::load(fileName));
}

const LevelData* GameData::getLevelData(int levelIndex, int selectGameMode) const {
    return getLevelData(levelIndex, selectGameMode, levelTestData());
}

// The parameter hides the static method of the same name, so the body uses the value passed in.
const LevelData* GameData::getLevelData(int levelIndex, int selectGameMode, int levelTestData) const {
    // Endless play is decided first, so a negative index there gives nullptr and not the guide
    // level.
    if (selectGameMode == 1) {
        if (levelIndex < 0 || levelIndex >= static_cast<int>(levelEndlessData.size())) return nullptr;
        return &levelEndlessData[static_cast<size_t>(levelIndex)];
    }
    if (levelIndex < 0) return &levelGuideData;
    const std::vector<LevelData>* table = &levelData;
    // A test table that is too short falls back to levelData: with 40 rows in levelData1 and 60 in
    // levelData, index 39 reads levelData1 and index 40 reads levelData.
    if (levelTestData == 1 && levelIndex < static_cast<int>(levelData1.size())) table = &levelData1;
    if (levelTestData == 2 && levelIndex < static_cast<int>(levelData2.size())) table = &levelData2;
    if (levelIndex >= static_cast<int>(table->size())) return nullptr;
    return &(*table)[static_cast<size_t>(levelIndex)];
}

int GameData::levelTestData() { return FrameworkInit::level_test_data; }
