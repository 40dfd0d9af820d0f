/*
 * Checks how tab-separated tables become game data, from single cells up to a full start-up load.
 * Small helpers build table text in memory, so a test can change one cell and look at the parsed
 * field or the error text. Other tests read table files, either those under the default asset root
 * or fixture folders chosen by switching the root before loading. The loaded data, the remote
 * table choice and the asset root are shared by the whole process, so the fixture resets them
 * after each test.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "data/DataTables.h"
#include "data/FrameworkInit.h"
#include "data/GameData.h"
#include "data/MyTools.h"
#include "data/TableError.h"
#include "data/TableReader.h"
#include "engine/assets/Assets.h"

namespace {

// A valid 41-cell level row; `overrides` replace cells by index.
std::string LevelRow(const std::vector<std::pair<int, std::string>>& overrides = {}) {
    // A cell's position here is the index that overrides and error messages use, counted from 0.
    // Cells 10 to 16 are the seven run weights and add up to 100, cell 22 is gameMode and cell 40
    // is delayOtherBall. Many expectations below depend on these defaults, so changing one means
    // checking the tests that leave it alone.
    std::vector<std::string> cells = {
        "7",  "0,1,2-3,4", "2", "7",    "30",   "500", "700", "900",  "60", "20", "10", "20", "30",  "20",
        "10", "5",         "5", "0.1",  "0.05", "20",  "2",   "0.25", "0",  "1",  "2",  "90", "2_5", "70_30",
        "0",  "100",       "0", "8_14", "6",    "0.1", "0.3", "0.5",  "4",  "5",  "6",  "7",  "-1"};
    // Indexes must be 0 to 40, because an override replaces a cell and cannot add one. If an index
    // is given twice, the later text wins.
    for (const auto& [i, text] : overrides) cells[static_cast<size_t>(i)] = text;
    std::string row;
    // The tab goes before every cell but the first, so the row has no trailing tab that would read
    // as a further empty cell.
    for (size_t i = 0; i < cells.size(); ++i) row += (i ? "\t" : "") + cells[i];
    return row;
}

std::string Table(const std::vector<std::string>& rows) {
    std::string text = "header";
    for (const std::string& r : rows) text += "\n" + r;
    return text;
}

// Returns the row by value, since the parsed table is a temporary that is gone when the call ends.
// A bad row throws TableError out of here and fails the calling test.
LevelData OneLevel(const std::string& row) {
    return DataTables::levelTable(TableReader("LevelData", Table({row}))).at(0);
}

// Returns the error text, or an empty string when the table is accepted. Only TableError is
// caught, so another kind of exception still fails the test.
std::string ErrorOf(void (*parse)(const TableReader&), const std::string& file, const std::string& text) {
    try {
        // The reader is built inside the try block, so an error thrown while the text is being
        // split into rows would be reported the same way as one from the parser.
        parse(TableReader(file, text));
    } catch (const TableError& e) {
        return e.what();
    }
    return "";
}

// Turns "throws TableError" into false and drops the value that was read, so it tells whether a
// cell is accepted and not what it yields.
template <class F>
bool Parses(F read) {
    try {
        read();
        return true;
    } catch (const TableError&) {
        return false;
    }
}

std::string ToCrLf(const std::string& text) {
    std::string out;
    // Both branches are made std::string because the conditional operator needs one common type; a
    // plain char and a string literal would not give text to append.
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

class DataTablesTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test that switched the asset root or replaced a
    // table cannot affect the next one.
    void TearDown() override {
        GameData::ResetForTests();
        FrameworkInit::ResetForTests();
        engine::Assets::ResetForTests();
    }
};

TEST_F(DataTablesTest, LevelRowFillsEveryField) {
    LevelData d = OneLevel(LevelRow());
    EXPECT_EQ(d.levelId, 7);
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas. Cell 1 is "0,1,2-3,4": the "-" parts the two lists and the
    // commas part the colours.
    EXPECT_EQ(d.levelColorList1, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d.levelColorList2, (std::vector<int>{3, 4}));
    EXPECT_EQ(d.continueSameBallPer, (std::vector<int>{10, 20, 30, 20, 10, 5, 5}));
    EXPECT_FLOAT_EQ(d.BaseSpeed, 0.1f);
    EXPECT_EQ(d.gamePlayMode, 2);
    EXPECT_EQ(d.gameCountDown, 90);
    EXPECT_EQ(d.iceBallLvPercent, (std::vector<int>{70, 30}));
    EXPECT_EQ(d.scarabBallRange, (std::vector<int>{8, 14}));
    EXPECT_FLOAT_EQ(d.fastPushSpeed, 0.3f);
    EXPECT_EQ(d.delayScarabBall, 7);
    // Cell 23 holds "1" in this row, yet the ordinary level table leaves the scores empty. The
    // endless table is the one that reads them from that cell.
    EXPECT_TRUE(d.winEndlessScores.empty());
}

TEST_F(DataTablesTest, SlowdownCellIsThePercentageLeftBeforeTheEndPhase) {
    // The field is one minus the cell as a fraction: 20 gives 1 - 20/100 = 0.8, and 0 gives 1.0.
    EXPECT_FLOAT_EQ(OneLevel(LevelRow({{9, "20"}})).slowdownProgressPer, 0.8f);
    EXPECT_FLOAT_EQ(OneLevel(LevelRow({{9, "0"}})).slowdownProgressPer, 1.0f);
}

TEST_F(DataTablesTest, CoveringRangeKeepsItsLengthFromTheText) {
    // A lone "0" stays a list of one item and is not padded to a pair, so code using the range has
    // to look at its size before reading a second item.
    EXPECT_EQ(OneLevel(LevelRow({{26, "0"}})).iceBallRange, (std::vector<int>{0}));
    EXPECT_EQ(OneLevel(LevelRow({{26, "2_5"}})).iceBallRange, (std::vector<int>{2, 5}));
}

TEST_F(DataTablesTest, DelayCellsAreStoredAsWritten) {
    LevelData replaced = OneLevel(LevelRow({{40, "3"}}));
    EXPECT_EQ(replaced.delayOtherBall, 3);
    EXPECT_EQ(replaced.delayIceBall, 4);  // the chain applies the replacement
    LevelData kept = OneLevel(LevelRow({{40, "-1"}}));
    EXPECT_EQ(kept.delayOtherBall, -1);
    EXPECT_EQ((std::vector<int>{kept.delayIceBall, kept.delayCirrusBall, kept.delayKissBall, kept.delayScarabBall}),
              (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(DataTablesTest, GuideLevelReadsOnlyItsFirstRowUpToTheScarabCount) {
    // The second row is not a valid level row and would raise an error if it were parsed. Cell 40
    // is set to 3 to show that it has no effect here.
    LevelData d = DataTables::guideLevel(TableReader("level0", Table({LevelRow({{40, "3"}}), "not read"})));
    EXPECT_EQ(d.levelId, 7);
    EXPECT_EQ(d.scarabBallCollection, 6);
    // These three values are not the row's own, which has 0.1, 0.3 and 0.5 in cells 33 to 35. The
    // guide level stops at cell 32 and keeps fixed values for the push, and zero for the delays.
    EXPECT_FLOAT_EQ(d.fastPushStartPer, 0.15f);
    EXPECT_FLOAT_EQ(d.fastPushSpeed, 0.2f);
    EXPECT_FLOAT_EQ(d.fastPushEndPer, 0.4f);
    EXPECT_EQ(d.delayOtherBall, 0);
    EXPECT_EQ(d.delayIceBall, 0);
}

TEST_F(DataTablesTest, YangchengIsReadByColumn) {
    std::vector<std::string> rows;
    for (int r = 0; r < 10; ++r) {
        // Each skill owns two neighbouring columns, its addition and then its price. Every column
        // follows its own formula, so a value read from the wrong column or row shows up.
        rows.push_back(std::to_string(r) + "\t" + std::to_string(100 + r) + "\t" + std::to_string(2 * r) + ".5\t" +
                       std::to_string(200 + r) + "\t" + std::to_string(3 * r) + "\t" + std::to_string(300 + r));
    }
    std::vector<YangchengData> skills = DataTables::yangchengTable(TableReader("YangchengData", Table(rows)));
    ASSERT_EQ(skills.size(), 3u);
    for (const YangchengData& s : skills) {
        EXPECT_EQ(s.additionPer.size(), 10u);
        EXPECT_EQ(s.price.size(), 10u);
    }
    // Skill 1 takes its addition from column 2, where row 4 holds 2 * 4 followed by ".5", so 8.5.
    // Skill 2 takes its price from column 5, where row 9 holds 300 + 9.
    EXPECT_FLOAT_EQ(skills[1].additionPer[4], 8.5f);
    EXPECT_EQ(skills[2].price[9], 309);
}

TEST_F(DataTablesTest, SignRowReadsAsManyAmountsAsTypes) {
    // Two types are paired with three amounts, so the surplus 99 is dropped without an error.
    std::vector<SignData> days = DataTables::signTable(TableReader("SignData", Table({"1\t-1,3\t300,1,99"})));
    EXPECT_EQ(days.at(0).resType, (std::vector<int>{-1, 3}));
    EXPECT_EQ(days.at(0).resNum, (std::vector<int>{300, 1}));
}

// Exponents and "nan" are refused although the C library's strtod would take them, and a comma is
// not a decimal point. 99999999999 is too large for a 32-bit integer but is still a valid decimal.
TEST_F(DataTablesTest, CellGrammar) {
    struct Case {
        std::string cell;
        bool integer, decimal;
    };
    const Case cases[] = {
        {"12", true, true},    {" -3\r", true, true}, {"+5", true, true},    {"", false, false},
        {"1.5", false, true},  {"-.5", false, true},  {"5x", false, false},  {"+-5", false, false},
        {"1e3", false, false}, {"nan", false, false}, {"1,5", false, false}, {"99999999999", false, true},
    };
    for (const Case& c : cases) {
        // The tested cell sits between two others, so a carriage return or a blank beside the
        // number is met inside the line and not just at its end.
        TableReader table("T", Table({"x\t" + c.cell + "\ty"}));
        TableReader::Row row = table.row(0);
        EXPECT_EQ(c.integer, Parses([&] { row.integer(1, "f"); })) << "\"" << c.cell << "\"";
        EXPECT_EQ(c.decimal, Parses([&] { row.decimal(1, "f"); })) << "\"" << c.cell << "\"";
    }
}

TEST_F(DataTablesTest, MalformedTablesNameFileLineCellAndForm) {
    struct Case {
        const char* what;
        void (*parse)(const TableReader&);
        std::string file, text;
        // Pieces of text that must all occur in the message. Some end in a space after the cell
        // number, so that "cell 1 " cannot match cell 10 or cell 19.
        std::vector<std::string> mentions;
    };
    // These lambdas capture nothing, which lets them convert to the plain function pointer in
    // Case. They also drop the returned table, since only the error matters here.
    auto levels = [](const TableReader& t) { DataTables::levelTable(t); };
    auto tasks = [](const TableReader& t) { DataTables::taskTable(t); };
    auto diff = [](const TableReader& t) { DataTables::endlessDifficultyTable(t); };
    auto top = [](const TableReader& t) { DataTables::topRewardsTable(t); };
    auto odds = [](const TableReader& t) { DataTables::awheelOdds(t); };
    auto endless = [](const TableReader& t) { DataTables::endlessLevelTable(t); };
    // clang-format off
    const Case cases[] = {
        {"colour cell without -", levels, "LevelData", Table({LevelRow(), LevelRow({{1, "0,1,2"}})}),
         {"Datas/LevelData line 3, cell 1 ", "\"0,1,2\" has no \"-\"", "joined by \"-\""}},
        {"empty second colour list", levels, "LevelData", Table({LevelRow({{1, "0,1,2-"}})}),
         {"Datas/LevelData line 2, cell 1 ", "second list", "joined by \"-\""}},
        {"colour out of range", levels, "LevelData", Table({LevelRow({{1, "0,9-1"}})}),
         {"line 2, cell 1 ", "\"9\" is not a colour"}},
        {"missing cell", levels, "LevelData", Table({LevelRow().substr(0, LevelRow().rfind('\t'))}),
         {"Datas/LevelData line 2, cell 40 (delayOtherBall)", "missing", "the line has 40 cells"}},
        {"empty integer", levels, "LevelData", Table({LevelRow({{8, ""}})}),
         {"Datas/LevelData line 2, cell 8 (ballNum)", "\"\" is not an integer", "decimal integer"}},
        {"bad list item", levels, "LevelData", Table({LevelRow({{26, "2_x"}})}),
         {"cell 26 (iceBallRange)", "item 2 \"x\"", "separated by \"_\""}},
        {"ballNum zero", levels, "LevelData", Table({LevelRow({{8, "0"}})}),
         {"cell 8 (ballNum)", "0 is out of range; expected 1 to 10000"}},
        {"ballNum huge", levels, "LevelData", Table({LevelRow({{8, "2147483647"}})}),
         {"cell 8 (ballNum)", "out of range"}},
        {"more start marbles than the chain", levels, "LevelData", Table({LevelRow({{8, "10"}, {19, "11"}})}),
         {"cell 19 (StartBalls)", "11 is out of range; expected 0 to 10"}},
        {"speed zero", levels, "LevelData", Table({LevelRow({{17, "0"}})}),
         {"cell 17 (BaseSpeed)", "expected above 0 to 10"}},
        {"speed huge", levels, "LevelData", Table({LevelRow({{18, "100000"}})}), {"cell 18 (EndSpeed)"}},
        {"negative run weight", levels, "LevelData", Table({LevelRow({{12, "-1"}})}),
         {"cell 12 (continueSameBallPer[2])"}},
        {"unknown gameMode", levels, "LevelData", Table({LevelRow({{22, "4"}})}),
         {"cell 22 (gameMode)", "expected 0 to 3"}},
        {"star thresholds not rising", levels, "LevelData", Table({LevelRow({{5, "700"}, {6, "700"}})}),
         {"cell 6 (star2)", "700 is out of range; expected 701 to"}},
        {"third star below the second", levels, "LevelData", Table({LevelRow({{7, "600"}})}),
         {"cell 7 (star3)"}},
        {"endless row with a bad gameMode", [](const TableReader& t) { DataTables::endlessLevelTable(t); },
         "EndlessLevelData", Table({LevelRow({{22, "-1"}})}), {"cell 22 (gameMode)"}},
        {"endless scores not rising", endless, "EndlessLevelData", Table({LevelRow({{23, "100,200,200,400,500"}})}),
         {"Datas/EndlessLevelData line 2, cell 23 (winEndlessScores)", "must rise", "star 3 needs 200"}},
        {"endless requirement falling", endless, "EndlessLevelData",
         Table({LevelRow({{2, "6"}, {23, "1,2,3,4,5"}}), LevelRow({{2, "3"}, {23, "1,2,3,4,5"}})}),
         {"Datas/EndlessLevelData line 3, cell 2 (levelDifficulty)", "below the previous stage's 6"}},
        {"endless mini-map missing", endless, "EndlessLevelData", Table({LevelRow({{3, "99"}, {23, "1,2,3,4,5"}})}),
         {"Datas/EndlessLevelData line 2, cell 3 (levelMiniMapID)", "no mini-map art/ui/endless_map_99.svg"}},
        {"endless stage without a layout", endless, "EndlessLevelData",
         Table(std::vector<std::string>(13, LevelRow({{2, "0"}, {3, "1"}, {23, "1,2,3,4,5"}}))),
         {"Datas/EndlessLevelData line 14, cell 0 (levelId)", "no layout layouts/endless/13.json"}},
        {"duplicate task id", tasks, "TaskDaily", Table({"d1\t0\t3\t6\t100", "d2\t1\t2\t6\t100", "d1\t3\t9\t6\t1"}),
         {"Datas/TaskDaily line 4, cell 0 (id)", "\"d1\" is already the id of line 2", "unique"}},
        {"empty task id", tasks, "TaskWeekly", Table({"\t0\t3\t6\t100"}), {"Datas/TaskWeekly line 2, cell 0 (id)"}},
        {"blank line inside a table", diff, "EndlessLevelDiffData", Table({"", "x"}),
         {"Datas/EndlessLevelDiffData line 2: blank line"}},
        {"slot lists of unequal length", top, "Awheels/TopRewardsData", Table({"50,50\t7,0\t100\t3"}),
         {"Datas/Awheels/TopRewardsData line 2, cell 2 (slotRewards)", "expected as many as cell 0"}},
        {"odds without their row", odds, "Awheels/awheelOdds", Table({}),
         {"Datas/Awheels/awheelOdds line 2", "missing"}},
        {"wheel odds short of 100", odds, "Awheels/awheelOdds", Table({"20\t15\t10\t5\t10\t8\t2\t15\t10\t4"}),
         {"Datas/Awheels/awheelOdds line 2, cell 0 (odds)", "sum to 99; expected 100"}},
        {"top-rewards row of seven slots", top, "Awheels/TopRewardsData",
         Table({"10,10,10,10,20,20,20\t7,0,1,7,8,2,3\t1,1,1,1,1,1,1\t3"}),
         {"Datas/Awheels/TopRewardsData line 2, cell 0 (slotOdd)", "7 slots; the wheel has 8"}},
        {"top-rewards odds above 100", top, "Awheels/TopRewardsData",
         Table({"5,10,15,20,10,15,10,15\t7,0,1,7,8,2,3,7\t1,1,1,1,1,1,1,1\t3",
                "5,10,15,20,10,15,10,25\t7,0,1,7,8,2,3,7\t1,1,1,1,1,1,1,1\t3"}),
         {"Datas/Awheels/TopRewardsData line 3, cell 0 (slotOdd)", "sum to 110"}},
        {"top-rewards level of no wins", top, "Awheels/TopRewardsData",
         Table({"5,10,15,20,10,15,10,15\t7,0,1,7,8,2,3,7\t1,1,1,1,1,1,1,1\t0"}),
         {"line 2, cell 3 (slotLevel)", "at least 1"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // An empty message means the bad table was accepted. The assertion below then ends the
        // whole test, whereas a missing piece of text is recorded and the remaining cases still
        // run.
        std::string message = ErrorOf(c.parse, c.file, c.text);
        ASSERT_FALSE(message.empty()) << c.what;
        for (const std::string& m : c.mentions) {
            EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST_F(DataTablesTest, SplitKeepsEmptyPiecesAndTrimsTheEnds) {
    // Blanks and line breaks are trimmed from the ends of the whole text before splitting, which
    // leaves "a\n\nb". The empty piece in the middle survives, so later lines keep their numbers.
    EXPECT_EQ(MyTools::splitTxt("\n a\n\nb \n\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(MyTools::splitTxt(""), (std::vector<std::string>{""}));
}

TEST_F(DataTablesTest, LevelTableChoiceFallsBackToTheMainTable) {
    GameData& data = GameData::instance();
    // Exactly 30 entries put the edge at a known place: index 29 is the last one in this table and
    // index 30 has to fall back to the main one.
    data.levelData1.assign(30, LevelData());
    for (int i = 0; i < 30; ++i) data.levelData1[static_cast<size_t>(i)].levelId = 1000 + i;
    ASSERT_GT(data.levelData.size(), 31u);
    // Addresses are compared, so the call must return the stored element itself. The third
    // argument picks the table, with 0 for the main one.
    EXPECT_EQ(data.getLevelData(29, 0, 1), &data.levelData1[29]);
    EXPECT_EQ(data.getLevelData(30, 0, 1), &data.levelData[30]);
    EXPECT_EQ(data.getLevelData(29, 0, 0), &data.levelData[29]);
    EXPECT_EQ(data.getLevelData(0, 0, 2), &data.levelData2[0]);
    EXPECT_EQ(data.getLevelData(static_cast<int>(data.levelData2.size()), 0, 2),
              &data.levelData[data.levelData2.size()]);
    // Index -1 means the guide level here, but in the endless mode further down it gives a null
    // pointer, as does an index past the end of the main table.
    EXPECT_EQ(data.getLevelData(-1, 0, 1), &data.levelGuideData);
    FrameworkInit::level_test_data = 1;  // the remote value is the default choice
    EXPECT_EQ(data.getLevelData(29, 0), &data.levelData1[29]);
    // A second argument of 1 selects the endless table, and the choice of table in the third
    // argument is then ignored.
    EXPECT_EQ(data.getLevelData(2, 1, 1), &data.levelEndlessData[2]);
    EXPECT_EQ(data.getLevelData(static_cast<int>(data.levelData.size()), 0, 0), nullptr);
    EXPECT_EQ(data.getLevelData(-1, 1, 0), nullptr);
}

TEST_F(DataTablesTest, CrLfLineEndsReadTheSameAsLf) {
    for (const char* name : {"LevelData", "EndlessLevelData", "EndlessLevelDiffData", "SignData", "TaskDaily",
                             "Awheels/TopRewardsData", "YangchengData"}) {
        std::string lf = MyTools::loadTxt(name);
        ASSERT_FALSE(lf.empty()) << name;
        // Both readers get the same name and rows and differ in line ends alone, so any difference
        // in the results comes from a stray carriage return.
        TableReader a(name, lf), b(name, ToCrLf(lf));
        std::string n = name;
        // The parsers return different row types, so each name needs its own branch. The last
        // branch takes whatever is left, so a name added to the list above needs a branch before
        // it.
        if (n == "LevelData") {
            EXPECT_EQ(DataTables::levelTable(a), DataTables::levelTable(b));
        } else if (n == "EndlessLevelData") {
            EXPECT_EQ(DataTables::endlessLevelTable(a), DataTables::endlessLevelTable(b));
        } else if (n == "EndlessLevelDiffData") {
            EXPECT_EQ(DataTables::endlessDifficultyTable(a), DataTables::endlessDifficultyTable(b));
        } else if (n == "SignData") {
            EXPECT_EQ(DataTables::signTable(a), DataTables::signTable(b));
        } else if (n == "TaskDaily") {
            EXPECT_EQ(DataTables::taskTable(a), DataTables::taskTable(b));
        } else if (n == "Awheels/TopRewardsData") {
            EXPECT_EQ(DataTables::topRewardsTable(a), DataTables::topRewardsTable(b));
        } else {
            EXPECT_EQ(DataTables::yangchengTable(a), DataTables::yangchengTable(b));
        }
    }
}

TEST_F(DataTablesTest, StartUpStopsWithOneMessageForABadTable) {
    // The root has to be switched before Init, which reads the tables from it.
    engine::Assets::SetRoot(std::string(MC_FIXTURES_DIR) + "/tables/bad-level");
    std::string error;
    EXPECT_FALSE(GameData::Init(error));
    EXPECT_NE(error.find("Datas/LevelData line 3, cell 8 (ballNum)"), std::string::npos) << error;
    EXPECT_EQ(GameData::instance().levelGuideData.ballNum, 30);  // read from its CR LF text before the bad table
}

TEST_F(DataTablesTest, StartUpStopsForAMissingTable) {
    engine::Assets::SetRoot(std::string(MC_FIXTURES_DIR) + "/tables");
    std::string error;
    // The guide table level0 is read before the main level table. Loading stops at the first
    // failure, which is why levelData is still empty afterwards.
    EXPECT_FALSE(GameData::Init(error));
    EXPECT_NE(error.find("Datas/level0: table missing"), std::string::npos) << error;
    EXPECT_TRUE(GameData::instance().levelData.empty());
}

TEST_F(DataTablesTest, ShippedTablesLoadWithTheirRowCounts) {
    std::string error;
    ASSERT_TRUE(GameData::Init(error)) << error;
    GameData& d = GameData::instance();
    // Tables that may grow are checked against a lower bound, while those with a fixed shape, such
    // as 3 skills of 10 steps or 15 sign-in rows, need an exact count.
    EXPECT_GE(d.levelData.size(), 80u);
    EXPECT_GE(d.levelData1.size(), 1u);
    EXPECT_GE(d.levelData2.size(), 1u);
    EXPECT_GE(d.levelEndlessData.size(), 10u);
    EXPECT_GE(d.endlessLevelDiffData.size(), 2u);
    ASSERT_EQ(d.yangchengData.size(), 3u);
    for (const YangchengData& s : d.yangchengData) EXPECT_EQ(s.price.size(), 10u);
    EXPECT_EQ(d.signData.size(), 15u);
    EXPECT_FALSE(d.buffData.empty());
    ASSERT_EQ(GameData::awheelOddsList.size(), 1u);
    EXPECT_EQ(GameData::awheelValue.size(), 10u);
    EXPECT_FALSE(GameData::topRewardsOddList.empty());
    EXPECT_GE(GameData::loadTaskData(GameData::dailyTaskFile).size(), 12u);
    EXPECT_GE(GameData::loadTaskData(GameData::weeklyTaskFile).size(), 6u);

    // Loading again replaces the data.
    d.loadGameData();
    EXPECT_EQ(GameData::awheelValue.size(), 10u);
    EXPECT_GE(d.levelData.size(), 80u);
    // If a second load appended rows, at least 80 would become at least 160. The bound must be
    // raised should the table itself ever reach 160 rows.
    EXPECT_LT(d.levelData.size(), 160u);
}

TEST_F(DataTablesTest, ShippedTablesAreConsistent) {
    // No Init call comes first, so this test relies on instance() to supply loaded tables.
    GameData& d = GameData::instance();
    auto sum = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
    for (size_t i = 0; i < d.levelData.size(); ++i) {
        const LevelData& l = d.levelData[i];
        EXPECT_EQ(sum(l.continueSameBallPer), 100) << "level " << l.levelId;
        EXPECT_TRUE(l.star1 < l.star2 && l.star2 < l.star3) << "level " << l.levelId;
        // Ids run from 1 without gaps, so a level's index in the table is its id minus one.
        EXPECT_EQ(l.levelId, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(d.levelData.front().levelColorList1.size(), 3u);
    EXPECT_EQ(d.levelData.back().levelColorList1.size(), 6u);
    for (size_t i = 0; i < d.endlessLevelDiffData.size(); ++i) {
        EXPECT_EQ(sum(d.endlessLevelDiffData[i].continueSameBallPer), 100);
        if (i > 0) {
            // Scores must rise strictly from row to row, so two rows with the same score fail too.
            EXPECT_GT(d.endlessLevelDiffData[i].score, d.endlessLevelDiffData[i - 1].score);
        }
    }
    for (const LevelData& e : d.levelEndlessData) {
        EXPECT_EQ(e.gameMode, 2);
        EXPECT_EQ(e.winEndlessScores.size(), 5u);
    }
    // The helper accepts only a vector of int, so the odds are copied into one through their
    // iterator pair.
    EXPECT_EQ(sum({GameData::awheelOddsList[0].odds.begin(), GameData::awheelOddsList[0].odds.end()}), 100);
    for (const TopRewardsOdd& t : GameData::topRewardsOddList) EXPECT_EQ(sum(t.slotOdd), 100);
}

}  // namespace
