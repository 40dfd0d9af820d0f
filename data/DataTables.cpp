/*
 * Converts the game's text tables into typed rows, checking many cells on the way so that a
 * damaged table is reported with its cell and field name. Each DataTables method walks the rows of
 * a TableReader, reads cells by fixed column number and returns the finished list or record.
 * Normal, guide and endless levels share ReadLevelHead for their first 23 cells and differ after
 * that. The column numbers are the contract with the table files: moving a column means changing
 * the index here. No state is kept between calls, though some checks compare a row with earlier
 * ones or look for asset files.
 */
#include "data/DataTables.h"

#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>

namespace {

constexpr int kRunWeights = 7;  // continueSameBallPer: runs of 1 to 7 marbles

// Declared ahead because ReadRunWeights calls it before its definition.
int IntegerIn(const TableReader::Row& row, int cell, std::string_view field, int lo, int hi);

// Takes seven neighbouring cells: 10 to 16 when firstCell is 10, as in level rows, and 1 to 7 in
// the endless difficulty table. Entry k is the weight for a run of k + 1 marbles. The weights need
// not sum to any fixed total.
std::vector<int> ReadRunWeights(const TableReader::Row& row, int firstCell) {
    std::vector<int> weights;
    for (int k = 0; k < kRunWeights; ++k)
        weights.push_back(IntegerIn(row, firstCell + k, "continueSameBallPer[" + std::to_string(k) + "]", 0, 1000000));
    return weights;
}

// A cell that must lie in [lo, hi]: outside it the table is damaged (a chain of 2^31 marbles, a speed of 1e30).
int IntegerIn(const TableReader::Row& row, int cell, std::string_view field, int lo, int hi) {
    int v = row.integer(cell, field);
    if (v < lo || v > hi)
        row.fail(cell, field,
                 std::to_string(v) + " is out of range; expected " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

// The upper bound is inclusive; aboveLo makes the lower one exclusive. With lo 0, a BaseSpeed of 0
// is refused, while a slowdownProgressPer of 0 passes because it is read with aboveLo false.
float DecimalIn(const TableReader::Row& row, int cell, std::string_view field, float lo, float hi, bool aboveLo) {
    float v = row.decimal(cell, field);
    if (v < lo || v > hi || (aboveLo && v == lo)) {
        char problem[96];
        // snprintf cuts the message at the buffer's size, so an unusually long number cannot write
        // past it.
        std::snprintf(problem, sizeof problem, "%g is out of range; expected %s%g to %g", static_cast<double>(v),
                      aboveLo ? "above " : "", static_cast<double>(lo), static_cast<double>(hi));
        row.fail(cell, field, problem);
    }
    return v;
}

constexpr int kMaxBalls = 10000;  // the endless chains hold 3000
constexpr float kMaxSpeed = 10;   // track units per frame step; the shipped levels use 0.05-0.2
constexpr int kMaxScore = 100000000;

// The cells a level row and an endless row share: 0-22 (LevelData table order).
void ReadLevelHead(const TableReader::Row& row, LevelData& d) {
    d.levelId = row.integer(0, "levelId");
    row.colours(1, "levelColorList1-levelColorList2", d.levelColorList1, d.levelColorList2);
    d.levelDifficulty = row.integer(2, "levelDifficulty");
    d.levelMiniMapID = row.integer(3, "levelMiniMapID");
    d.reward = IntegerIn(row, 4, "reward", 0, kMaxScore);
    // The star thresholds rise: a third star never comes before the first.
    d.star1 = IntegerIn(row, 5, "star1", 1, kMaxScore);
    // Each lower bound comes from the star before it, so the three must be read in this order.
    // With star1 at 500, star2 must be at least 501, and if it is 501, star3 at least 502.
    d.star2 = IntegerIn(row, 6, "star2", d.star1 + 1, kMaxScore);
    d.star3 = IntegerIn(row, 7, "star3", d.star2 + 1, kMaxScore);
    d.ballNum = IntegerIn(row, 8, "ballNum", 1, kMaxBalls);
    // The cell holds a percentage, the field the remaining fraction: 30 becomes (100 - 30) / 100 =
    // 0.7, 0 becomes 1 and 100 becomes 0. Code that writes this table back would have to reverse
    // it.
    d.slowdownProgressPer = (100.0f - DecimalIn(row, 9, "slowdownProgressPer", 0, 100, false)) / 100.0f;
    d.continueSameBallPer = ReadRunWeights(row, 10);
    d.BaseSpeed = DecimalIn(row, 17, "BaseSpeed", 0, kMaxSpeed, true);
    d.EndSpeed = DecimalIn(row, 18, "EndSpeed", 0, kMaxSpeed, true);
    // The chain cannot start with more marbles than it holds in total, so ballNum has to be read
    // before this.
    d.StartBalls = IntegerIn(row, 19, "StartBalls", 0, d.ballNum);
    d.starPushSpeed = DecimalIn(row, 20, "starPushSpeed", 0, 100, true);
    d.starProgressPer = DecimalIn(row, 21, "starProgressPer", 0, 1, false);
    d.gameMode = IntegerIn(row, 22, "gameMode", 0, 3);
}

// Cells 23-32 of a level row.
void ReadLevelPlay(const TableReader::Row& row, LevelData& d) {
    // Unlike much of the head, these cells are read without a range check here; users of the
    // fields cannot count on any bounds from this function.
    d.isHard = row.integer(23, "isHard");
    d.gamePlayMode = row.integer(24, "gamePlayMode");
    d.gameCountDown = row.integer(25, "gameCountDown");
    d.iceBallRange = row.list(26, '_', "iceBallRange");
    d.iceBallLvPercent = row.list(27, '_', "iceBallLvPercent");
    d.cirrusBallRange = row.list(28, '_', "cirrusBallRange");
    d.cirrusBallLvPercent = row.list(29, '_', "cirrusBallLvPercent");
    d.kissBallRange = row.list(30, '_', "kissBallRange");
    d.scarabBallRange = row.list(31, '_', "scarabBallRange");
    d.scarabBallCollection = row.integer(32, "scarabBallCollection");
}

// Reward types outside `allowed` would index past the prop counts or icons later.
void CheckTypes(const TableReader::Row& row, int cell, std::string_view field, const std::vector<int>& types,
                bool (*allowed)(int), const char* expected) {
    // Checks every entry of the list and names the refused type. allowed is a plain function
    // pointer, so the lambdas passed in must not capture anything.
    for (int t : types) {
        if (!allowed(t)) row.fail(cell, field, "type " + std::to_string(t) + " is unknown; expected " + expected);
    }
}

void CheckSameLength(const TableReader::Row& row, int cell, std::string_view field, size_t have, size_t want,
                     int firstCell) {
    // firstCell only serves the message: it names the cell whose list sets the expected length.
    if (have != want) {
        row.fail(cell, field,
                 std::to_string(have) + " items; expected as many as cell " + std::to_string(firstCell) + " (" +
                     std::to_string(want) + ")");
    }
}

// A wheel's odds are percentages: none below 0, together exactly 100.
void CheckPercentWeights(const TableReader::Row& row, int cell, std::string_view field, const std::vector<int>& odds) {
    int sum = 0;
    for (int w : odds) {
        // The sum alone would not catch this: 110 and -10 add up to 100.
        if (w < 0) row.fail(cell, field, "weight " + std::to_string(w) + " is negative");
        sum += w;
    }
    if (sum != 100) row.fail(cell, field, "weights sum to " + std::to_string(sum) + "; expected 100");
}

}  // namespace

std::vector<LevelData> DataTables::levelTable(const TableReader& table) {
    std::vector<LevelData> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        LevelData d;
        ReadLevelHead(row, d);
        ReadLevelPlay(row, d);
        // Cells 33 to 40 are read for the level table alone. The guide level and the endless rows
        // leave these fields at LevelData's defaults.
        d.fastPushStartPer = row.decimal(33, "fastPushStartPer");
        d.fastPushSpeed = row.decimal(34, "fastPushSpeed");
        d.fastPushEndPer = row.decimal(35, "fastPushEndPer");
        d.delayIceBall = row.integer(36, "delayIceBall");
        d.delayCirrusBall = row.integer(37, "delayCirrusBall");
        d.delayKissBall = row.integer(38, "delayKissBall");
        d.delayScarabBall = row.integer(39, "delayScarabBall");
        d.delayOtherBall = row.integer(40, "delayOtherBall");
        rows.push_back(std::move(d));
    }
    return rows;
}

LevelData DataTables::guideLevel(const TableReader& table) {
    // One row is all the guide level needs; later rows are not read.
    TableReader::Row row = table.firstRow("the guide level's row after the header");
    LevelData d;
    ReadLevelHead(row, d);
    ReadLevelPlay(row, d);
    return d;
}

std::vector<LevelData> DataTables::endlessLevelTable(const TableReader& table) {
    std::vector<LevelData> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        LevelData d;
        ReadLevelHead(row, d);
        // From cell 23 on an endless row has its own layout: this cell holds the five scores,
        // split at commas, where a level row has isHard. ReadLevelPlay must therefore not be
        // called on it.
        d.winEndlessScores = row.list(23, ',', "winEndlessScores");
        if (d.winEndlessScores.size() != 5) {
            row.fail(23, "winEndlessScores",
                     std::to_string(d.winEndlessScores.size()) + " scores; expected five, such as 100,200,300,400,500");
        }
        // Equal scores are refused too. For 100,200,200,400,500 the check fails at i = 2 and
        // reports that star 3 needs 200, star 2 200.
        for (std::size_t i = 1; i < d.winEndlessScores.size(); ++i)
            if (d.winEndlessScores[i] <= d.winEndlessScores[i - 1])
                row.fail(23, "winEndlessScores",
                         "the five scores must rise; star " + std::to_string(i + 1) + " needs " +
                             std::to_string(d.winEndlessScores[i]) + ", star " + std::to_string(i) + " " +
                             std::to_string(d.winEndlessScores[i - 1]));
        // The unlock requirement (endless stars) never falls from one stage to the next.
        if (!rows.empty() && d.levelDifficulty < rows.back().levelDifficulty)
            row.fail(2, "levelDifficulty",
                     std::to_string(d.levelDifficulty) + " stars is below the previous stage's " +
                         std::to_string(rows.back().levelDifficulty));
        // The comparison with the previous stage cannot cover the first row, which has none before
        // it, so the sign is tested separately.
        if (d.levelDifficulty < 0) row.fail(2, "levelDifficulty", "a negative star requirement");
        // Looking for the picture and the layout while the table is read reports a wrong number
        // together with its row, instead of when a stage is opened.
        const std::string miniMap = "art/ui/endless_map_" + std::to_string(d.levelMiniMapID) + ".svg";
        if (!engine::Assets::Exists(miniMap)) row.fail(3, "levelMiniMapID", "no mini-map " + miniMap);
        // Stage r plays the endless layout r + 1 (the level's number).
        const std::string layout = "layouts/endless/" + std::to_string(r + 1) + ".json";
        if (!engine::Assets::Exists(layout)) row.fail(0, "levelId", "no layout " + layout + " for this endless stage");
        // The row is added after its checks, because they take rows.back() to be the previous
        // stage.
        rows.push_back(std::move(d));
    }
    return rows;
}

// Reads its own column order: colours in cell 0, run weights in 1 to 7, then the score from 8 on.
// It shares field names with the level table but not cell numbers, so a change to one does not
// carry over to the other.
std::vector<EndlessLevelDifficultyData> DataTables::endlessDifficultyTable(const TableReader& table) {
    std::vector<EndlessLevelDifficultyData> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        EndlessLevelDifficultyData d;
        row.colours(0, "levelColorList1-levelColorList2", d.levelColorList1, d.levelColorList2);
        d.continueSameBallPer = ReadRunWeights(row, 1);
        d.score = row.integer(8, "score");
        d.baseSpeed = row.decimal(9, "baseSpeed");
        d.iceBallRange = row.list(10, '_', "iceBallRange");
        d.iceBallLvPercent = row.list(11, '_', "iceBallLvPercent");
        d.cirrusBallRange = row.list(12, '_', "cirrusBallRange");
        d.cirrusBallLvPercent = row.list(13, '_', "cirrusBallLvPercent");
        d.kissBallRange = row.list(14, '_', "kissBallRange");
        d.fastPushStartPer = row.decimal(15, "fastPushStartPer");
        d.fastPushSpeed = row.decimal(16, "fastPushSpeed");
        d.fastPushEndPer = row.decimal(17, "fastPushEndPer");
        d.bonuseSpawnTime = row.decimal(18, "bonuseSpawnTime");
        d.bonuseRandomOdds = row.list(19, '_', "bonuseRandomOdds");
        rows.push_back(std::move(d));
    }
    return rows;
}

// Turns the table on its side: a row is one level for all three skills, and the result holds one
// entry per skill with a value for each row. Skill s uses cells 2s and 2s + 1, so skill 2 reads
// cells 4 and 5. An empty table still gives three skills, with empty lists.
std::vector<YangchengData> DataTables::yangchengTable(const TableReader& table) {
    std::vector<YangchengData> skills(3);
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        for (int s = 0; s < 3; ++s) {
            std::string skill = "skill " + std::to_string(s);
            skills[s].additionPer.push_back(row.decimal(2 * s, "additionPer of " + skill));
            skills[s].price.push_back(row.integer(2 * s + 1, "price of " + skill));
        }
    }
    return skills;
}

std::vector<SignData> DataTables::signTable(const TableReader& table) {
    std::vector<SignData> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        SignData d;
        // Cell 0 is not read. Any negative type counts as coins here, which is why the test has no
        // lower bound.
        d.resType = row.list(1, ',', "resType");
        CheckTypes(
            row, 1, "resType", d.resType, [](int t) { return t <= 6; }, "a negative number (coins) or 0-6 (prop)");
        d.resNum = row.list(2, ',', "resNum");
        // Too few amounts are an error, but extra ones are tolerated and cut off by the resize:
        // two types with three amounts keep the first two. After this both lists have the same
        // length and can be walked with one index.
        if (d.resNum.size() < d.resType.size()) CheckSameLength(row, 2, "resNum", d.resNum.size(), d.resType.size(), 1);
        d.resNum.resize(d.resType.size());
        rows.push_back(std::move(d));
    }
    return rows;
}

std::vector<BuffData> DataTables::buffTable(const TableReader& table) {
    std::vector<BuffData> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        // Cell 1 is skipped. The values fill BuffData in the order its members are declared, so
        // reordering those members would swap them without an error from the compiler.
        rows.push_back({row.integer(0, "id"), row.integer(2, "unlockLevel")});
    }
    return rows;
}

AwheelOddsData DataTables::awheelOdds(const TableReader& table) {
    // The ten odds stand side by side in one row, not one per row as in the slot values table.
    TableReader::Row row = table.firstRow("the odds of the ten wheel slots after the header");
    AwheelOddsData d;
    for (int i = 0; i < AwheelOddsData::slotCount; ++i) d.odds[i] = row.integer(i, "odds[" + std::to_string(i) + "]");
    // The array is copied into a vector for the shared check. A fault is reported at cell 0
    // whichever slot caused it; the message gives the weight or the sum.
    CheckPercentWeights(row, 0, "odds", {d.odds.begin(), d.odds.end()});
    return d;
}

void DataTables::awheelValues(const TableReader& table, std::vector<int>& slotTypes, std::vector<int>& values) {
    // Filled locally and handed over at the end, so the caller's two lists are replaced together,
    // after the checks. Row r supplies entry r of both.
    std::vector<int> types, amounts;
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        types.push_back(row.integer(0, "awheelSlotAwradType"));
        CheckTypes(
            row, 0, "awheelSlotAwradType", {types.back()}, [](int t) { return t >= 0 && t <= 7; },
            "0-6 (prop) or 7 (coins)");
        amounts.push_back(row.integer(1, "awheelValue"));
    }
    // Fewer than ten rows would leave a wheel slot without a prize. Rows beyond ten are accepted
    // and kept, so the lists can be longer than the wheel.
    if (table.rowCount() < AwheelOddsData::slotCount) {
        table.fail(std::to_string(table.rowCount()) + " slot rows; expected one row for each of the " +
                   std::to_string(AwheelOddsData::slotCount) + " wheel slots");
    }
    slotTypes = std::move(types);
    values = std::move(amounts);
}

std::vector<TopRewardsOdd> DataTables::topRewardsTable(const TableReader& table) {
    std::vector<TopRewardsOdd> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        TopRewardsOdd d;
        // slotOdd sets the length that the types and the amounts must match. Together with the
        // later test against slotCount, this gives all three lists one entry for each slot.
        d.slotOdd = row.list(0, ',', "slotOdd");
        d.slotRewardsType = row.list(1, ',', "slotRewardsType");
        CheckSameLength(row, 1, "slotRewardsType", d.slotRewardsType.size(), d.slotOdd.size(), 0);
        CheckTypes(
            row, 1, "slotRewardsType", d.slotRewardsType, [](int t) { return t >= 0 && t <= 8; },
            "0-6 (prop), 7 (coins) or 8 (minutes of unlimited energy)");
        d.slotRewards = row.list(2, ',', "slotRewards");
        CheckSameLength(row, 2, "slotRewards", d.slotRewards.size(), d.slotOdd.size(), 0);
        d.slotLevel = row.integer(3, "slotLevel");
        if (d.slotOdd.size() != TopRewardsOdd::slotCount)
            row.fail(
                0, "slotOdd",
                std::to_string(d.slotOdd.size()) + " slots; the wheel has " + std::to_string(TopRewardsOdd::slotCount));
        CheckPercentWeights(row, 0, "slotOdd", d.slotOdd);
        // The win panel's bar divides by it.
        if (d.slotLevel < 1) row.fail(3, "slotLevel", std::to_string(d.slotLevel) + " wins; expected at least 1");
        rows.push_back(std::move(d));
    }
    return rows;
}

std::vector<TaskData> DataTables::taskTable(const TableReader& table) {
    std::vector<TaskData> rows;
    std::map<std::string, int> lineOf;
    for (int r = 0; r < table.rowCount(); ++r) {
        TableReader::Row row = table.row(r);
        TaskData d;
        d.id = row.text(0, "id");
        if (auto [it, fresh] = lineOf.emplace(d.id, row.line()); !fresh) {
            row.fail(0, "id",
                     "\"" + d.id + "\" is already the id of line " + std::to_string(it->second) +
                         "; expected an id unique within the table");
        }
        d.taskType = row.integer(1, "taskType");
        d.needValue = row.integer(2, "needValue");
        d.awards_type = row.integer(3, "awards_type");
        // The type codes differ between tables: coins are 6 here, 7 on the wheels and any negative
        // number in the sign-in table, while prop 6 is 9 here and 6 elsewhere. A test from another
        // table cannot be reused, and 7 is refused here.
        CheckTypes(
            row, 3, "awards_type", {d.awards_type}, [](int t) { return (t >= 0 && t <= 6) || t == 8 || t == 9; },
            "0-5 (prop), 6 (coins), 8 (minutes of unlimited energy) or 9 (prop 6)");
        d.awards_value = row.integer(4, "awards_value");
        rows.push_back(std::move(d));
    }
    return rows;
}
