/*
 * Exercises the whole path of a saved game: values are put in the preference store, a load turns
 * them into the static fields of GameBean, and save functions write those fields back. GameBean is
 * shared state, so tests that load several cases reset it and take an empty in-memory store before
 * seeding, and load last. Where it matters whether data has been committed, a file-backed store is
 * opened and a second connection reads the file. Expected numbers come from the fixture's table of
 * five levels, 101 to 105, with three skills and three endless levels.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SaveStateFixture.h"
#include "data/GameSettings.h"
#include "data/LevelBean.h"
#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TempDir.h"

using engine::DateTime;
using engine::PlayerPrefs;
using savestate_test::kHour;
using savestate_test::kMinute;

namespace {

class SaveStateTest : public savestate_test::SaveStateFixture {};

// Ids count up from 101 to match the fixture's table, so {3, 1} becomes 101 with three stars and
// 102 with one, both without a key.
std::vector<LevelBean> Beans(const std::vector<int>& stars) {
    std::vector<LevelBean> list;
    int id = 101;
    for (int s : stars) list.push_back({id++, s, false});
    return list;
}

// A save file in a scratch directory of its own.
class TempFile {
public:
    std::string path() const { return (dir_.path() / "prefs.sqlite").string(); }

private:
    // The directory belongs to this object, so the path holds only while it lives, and a store has
    // to be moved off the file before then.
    engine::testing_support::TempDir dir_;
};

// The keys committed to the file, read over a connection of its own, as the next start after a crash would see.
std::set<std::string> KeysOnDisk(const std::string& path) {
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    // SQLite shows a second connection committed data alone, which is what makes this the view
    // after a crash. If the file or the table cannot be read the result is an empty set, the same
    // as when nothing was committed.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return keys;
}

TEST_F(SaveStateTest, FreshInstallStartsFromTheDefaults) {
    std::vector<int> guideIndex;
    // The listener goes in before the load because the load itself announces the guide index.
    GameBean::guidePropIndexChanged.Add([&](int i) { guideIndex.push_back(i); });
    Load();

    EXPECT_EQ(GameBean::playerGolds, GameSettings::shipped().initGoldCount);
    EXPECT_EQ(GameBean::playerEnergy, 5);
    EXPECT_EQ(GameBean::playerProp, std::vector<int>(7, 0));
    EXPECT_EQ(GameBean::gameLanguage, 0);
    EXPECT_EQ(GameBean::isFristInGame, 1);
    EXPECT_EQ(GameBean::skin_state_p, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(GameBean::skin_state_d, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(GameBean::endlessEnterTicket, 5);
    EXPECT_EQ(GameBean::endlessStarCollect, std::vector<int>(3, 0));
    EXPECT_EQ(GameBean::playDayTime, 0);  // the missing "time_ad" counts as a past day
    EXPECT_EQ(GameBean::todayAdsReviveNum, 3);
    EXPECT_EQ(GameBean::levelBeanList, Beans({0, 0, 0, 0, 0}));
    EXPECT_EQ(GameBean::getLevelProgrees(), 0);

    EXPECT_EQ(GameBean::logOutTime, now);
    EXPECT_EQ(PlayerPrefs::GetString("logOutTime"), std::to_string(now.ticks));
    EXPECT_EQ(PlayerPrefs::GetInt("guidePropIndex", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isOpenPropGuide"), 1);
    EXPECT_EQ(guideIndex, std::vector<int>{0});
    EXPECT_EQ(PlayerPrefs::GetString("levelBean"), LevelBean::ListToJson(Beans({0, 0, 0, 0, 0})));
    EXPECT_FALSE(PlayerPrefs::store().hasUnsavedChanges());  // the load ends with a commit
}

TEST_F(SaveStateTest, PlayerFromBeforeThePropGuideSkipsIt) {
    // isFristInGame is stored without isOpenPropGuide. That combination marks a player older than
    // the prop guide, and the load gives index 10 where a new install gets 0.
    PlayerPrefs::SetInt("isFristInGame", 1);
    std::vector<int> guideIndex;
    GameBean::guidePropIndexChanged.Add([&](int i) { guideIndex.push_back(i); });
    Load();
    EXPECT_EQ(PlayerPrefs::GetInt("guidePropIndex"), 10);
    EXPECT_EQ(guideIndex, std::vector<int>{10});
}

TEST_F(SaveStateTest, SavedLevelListIsExtendedToTheTable) {
    SeedReturningPlayer();
    // Two of five records are stored, one with an unknown scores field and one without isGetKey.
    // The load accepts both, adds 103 to 105 with no stars and saves the list in its own form:
    // scores disappears and the missing isGetKey is written as false.
    PlayerPrefs::SetString("levelBean", R"([{"levelId":101,"levelStar":3,"isGetKey":false,"scores":[10,20]},)"
                                        R"({"levelId":102,"levelStar":1}])");
    Load();
    EXPECT_EQ(GameBean::levelBeanList, Beans({3, 1, 0, 0, 0}));
    const std::string stored = R"([{"levelId":101,"levelStar":3,"isGetKey":false},)"
                               R"({"levelId":102,"levelStar":1,"isGetKey":false},)";
    EXPECT_EQ(PlayerPrefs::GetString("levelBean").substr(0, stored.size()), stored);

    // A stored list longer than the table keeps its extra records.
    std::string error;
    auto longer = LevelBean::ParseList(LevelBean::ListToJson(Beans({1, 1, 1, 1, 1, 2, 3})),
                                       GameData::instance().levelData, error);
    ASSERT_TRUE(longer);
    // Seven records meet a table of five, and the parser keeps the last two, so a shorter table
    // does not cost a player progress.
    EXPECT_EQ(*longer, Beans({1, 1, 1, 1, 1, 2, 3}));
}

TEST_F(SaveStateTest, LevelProgressCountsLeadingClearedLevels) {
    struct Case {
        std::vector<LevelBean> list;
        int progress;
    };
    // Counting stops at the first level without stars: 3, 1, 0, 2, 0 gives 2, and the stars after
    // the gap do not count. A list that opens with 0 gives 0 whatever follows.
    for (const Case& c :
         {Case{{}, 0}, Case{Beans({3, 1, 0, 2, 0}), 2}, Case{Beans({0, 3}), 0}, Case{Beans({1, 2, 3}), 3}}) {
        GameBean::levelBeanList = c.list;
        EXPECT_EQ(GameBean::getLevelProgrees(), c.progress) << LevelBean::ListToJson(c.list);
    }
}

TEST_F(SaveStateTest, DebugLevelSwitchesOpenLevels) {
    struct Case {
        bool all, half;
        std::vector<LevelBean> levels;
        int endlessStars;
    };
    // "All" is a tester's switch: every record reads as cleared with one star, whatever it held.
    const Case cases[] = {{true, false, Beans({1, 1, 1, 1, 1}), 5},
                          {false, true, Beans({1, 1, 0, 0, 3}), 1},
                          {false, false, Beans({0, 0, 0, 0, 3}), 1}};
    // The save starts with three stars on the fifth level and one endless star. The half switch
    // opens 5 / 2 = 2 levels and leaves both of those alone, while the all switch lowers the fifth
    // level from 3 to 1 and fills the endless level to 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.all) + std::to_string(c.half));
        GameBean::ResetForTests();
        PlayerPrefs::UseInMemory();
        SeedReturningPlayer();
        PlayerPrefs::SetString("levelBean", LevelBean::ListToJson(Beans({0, 0, 0, 0, 3})));
        PlayerPrefs::SetInt("endlessStarCollect0", 1);
        // The load reads the switches from the framework object, so that object has to exist
        // first.
        StartFramework([&](FrameworkInit& fw) {
            fw.isOpenAllLevel = c.all;
            fw.isOpenHalfLevel = c.half;
        });
        Load();
        EXPECT_EQ(GameBean::levelBeanList, c.levels);
        EXPECT_EQ(PlayerPrefs::GetString("levelBean"), LevelBean::ListToJson(c.levels));
        EXPECT_EQ(GameBean::endlessStarCollect[0], c.endlessStars);
    }
}

TEST_F(SaveStateTest, RevivePackCloseAfterMoreThanSevenCalendarDays) {
    struct Case {
        DateTime offered;
        int state;
    };
    // 7.5 days elapsed but 8 calendar days, and the reverse: only calendar days count.
    const Case cases[] = {{DateTime::FromParts(2024, 3, 2, 23), 2}, {DateTime::FromParts(2024, 3, 3, 0), 1}};
    for (const Case& c : cases) {
        GameBean::ResetForTests();
        PlayerPrefs::UseInMemory();
        SeedReturningPlayer();
        // State 1 is a pack on offer and 2 a closed one. Offered on 2 March, it is eight calendar
        // days old, more than seven, and closes; offered on 3 March, it is exactly seven days old
        // and stays.
        PlayerPrefs::SetInt("revivePackageState", 1);
        GameBean::WriteTime("dt_showRevivePackageTime", c.offered);
        Load();
        EXPECT_EQ(GameBean::revivePackageState, c.state) << c.offered.ToString();
        EXPECT_EQ(PlayerPrefs::GetInt("revivePackageState"), c.state);
    }
}

TEST_F(SaveStateTest, NewCalendarDayResetsTheDailyCounters) {
    struct Case {
        DateTime lastSave;
        bool newDay;
    };
    // One minute past midnight separates the date from the time elapsed: a save at 23:59 is two
    // minutes old and counts as yesterday, while one at 0:00 is a minute old and counts as today.
    SetNow(DateTime::FromParts(2024, 3, 10, 0, 1));
    const Case cases[] = {{DateTime::FromParts(2024, 3, 9, 23, 59), true}, {DateTime::FromParts(2024, 3, 10), false}};
    for (const Case& c : cases) {
        GameBean::ResetForTests();
        PlayerPrefs::UseInMemory();
        SeedReturningPlayer();
        GameBean::WriteTime("time_ad", c.lastSave);
        GameBean::WriteTime("adsCdTime", In(kHour));
        for (const char* key : {"adsWatchValues", "adsFloatWatchValues", "adsAwheelFreeState", "adsAwheelCount",
                                "awheelGetAwradsCount", "newGiftsAdsClick"})
            PlayerPrefs::SetInt(key, 1);
        PlayerPrefs::SetInt("playDayTime", 6);
        PlayerPrefs::SetInt("endlessEnterTicket", 1);
        PlayerPrefs::SetInt("endlessGetEnterTicket", 0);
        PlayerPrefs::SetInt("todayAdsReviveNum", 0);
        Load();

        SCOPED_TRACE(c.lastSave.ToString());
        const int counter = c.newDay ? 0 : 1;
        EXPECT_EQ(GameBean::adsWatchValues, counter);
        EXPECT_EQ(GameBean::adsFloatWatchValues, counter);
        EXPECT_EQ(GameBean::adsAwheelFreeState, counter);
        EXPECT_EQ(GameBean::adsAwheelCount, counter);
        EXPECT_EQ(GameBean::awheelGetAwradsCount, counter);
        EXPECT_EQ(GameBean::newGiftsAdsClick, counter);
        EXPECT_EQ(PlayerPrefs::GetInt("adsWatchValues"), counter);
        EXPECT_EQ(GameBean::playDayTime, c.newDay ? 7 : 6);
        EXPECT_EQ(PlayerPrefs::GetInt("playDayTime"), c.newDay ? 7 : 6);
        // A new day also ends a running advert cooldown by moving its end from an hour ahead to
        // now.
        EXPECT_EQ(GameBean::adsCdTime, c.newDay ? now : In(kHour));
        EXPECT_EQ(GameBean::endlessEnterTicket, c.newDay ? 5 : 1);
        EXPECT_EQ(GameBean::endlessGetEnterTicket, c.newDay ? 5 : 0);
        EXPECT_EQ(GameBean::todayAdsReviveNum, c.newDay ? 3 : 0);
        EXPECT_EQ(GameBean::time_ad, now);  // stamped by saveAdValuesData
    }
}

TEST_F(SaveStateTest, SaveOperationsWriteTheirKeysAndCommitOnlyWhereTheyShould) {
    // A row lists exactly the keys an operation may write and whether it commits by itself. A
    // missing key, an extra key and an unexpected commit all fail.
    struct Row {
        const char* name;
        std::function<void()> op;
        std::set<std::string> keys;
        bool commits;
    };
    auto indexed = [](const std::string& prefix, int n) {
        std::set<std::string> keys;
        for (int i = 0; i < n; ++i) keys.insert(prefix + std::to_string(i));
        return keys;
    };
    auto join = [](std::set<std::string> a, const std::set<std::string>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const std::set<std::string> playerKeys =
        join({"playerGolds", "playerKeyNum", "useGems", "isVip"}, indexed("playerProp", 7));
    // Load is not called in this test, so the list is sized by hand; saveEndlessData writes one
    // key per entry and its row expects three.
    GameBean::endlessStarCollect.assign(3, 0);
    const Row rows[] = {
        {"savePlayerData", GameBean::savePlayerData, playerKeys, true},
        {"saveGameData", GameBean::saveGameData,
         join(join({"rate_playLevelCount", "currentLevelID", "gameLanguage"}, playerKeys), {"levelBean"}), true},
        {"saveLevelData", GameBean::saveLevelData, {"levelBean"}, true},
        {"savePlayerEnergy",
         GameBean::savePlayerEnergy,
         {"playerEnergy", "playerAddEnergyTime", "date_infiniteEnergy"},
         true},
        {"saveSound", GameBean::saveSound, {"isSoundOn", "isMusicOn"}, true},
        {"saveBallSaMode", GameBean::saveBallSaMode, {"isSeMangMode"}, false},
        {"saveSignData", GameBean::saveSignData, {"signDay", "isSignToDay", "signTime"}, true},
        {"saveSkinState", GameBean::saveSkinState, join(indexed("skin_state_p", 3), indexed("skin_state_d", 3)), false},
        {"saveEndlessData", GameBean::saveEndlessData,
         join(indexed("endlessStarCollect", 3), {"endlessEnterTicket", "endlessGetEnterTicket"}), true},
        {"saveSkillData", GameBean::saveSkillData, join({"skill_select_index"}, indexed("skillLv", 3)), false},
        {"saveXinShou",
         GameBean::saveXinShou,
         {"xinshou_conut", "isBuyXinShouLibao", "canBuyXinShou", "dateTime_xinshou"},
         false},
        {"saveAdValuesData",
         GameBean::saveAdValuesData,
         {"adsWatchValues", "adsFloatWatchValues", "time_ad", "adsCdTime", "adsAwheelCdTime"},
         true},
        {"saveRateData", GameBean::saveRateData, {"rate_playLevelCount", "isRateGame", "isShowRateGame"}, true},
        {"saveAdsState", GameBean::saveAdsState, {"isAdState"}, false},
        {"saveFreeBoxData", GameBean::saveFreeBoxData, {"dt_FreeBoxCd"}, false},
        {"saveTodayAdsReviveNum", GameBean::saveTodayAdsReviveNum, {"todayAdsReviveNum"}, false},
        {"saveReviveData",
         GameBean::saveReviveData,
         {"revivePackageState", "revivePackageShow", "dt_showRevivePackageTime"},
         false},
        {"savePigData", GameBean::savePigData, {"pigLv", "isFirstShowPig", "pigSaveCurrentGold"}, false},
        {"saveAwheelData",
         GameBean::saveAwheelData,
         {"awheelGetAwradsCount", "adsAwheelFreeState", "adsAwheelCount"},
         false},
        {"SaveJiangLiLv", GameBean::SaveJiangLiLv, {"jiangliLv", "jiangliIndex", "dateTime_jiangliLv"}, false},
        {"SaveTopRewards",
         GameBean::SaveTopRewards,
         {"topRewardsLv", "topRewardsLvCount", "topRewardsWin", "topRewardsIndex", "dateTime_topRewards"},
         true},
        {"SaveLimitedGifts",
         GameBean::SaveLimitedGifts,
         {"limitdGiftsBuy_0", "limitdGiftsBuy_1", "limitedGiftsIndex", "dateTime_limitedGifts"},
         true},
        {"SaveFreeNewGifts",
         GameBean::SaveFreeNewGifts,
         {"newGiftsAdsClick", "newGiftsActivity", "newGiftsProgress", "newGiftsAdsAddNum", "dateTime_newGifts"},
         true},
        {"WatchVideoCount", [] { GameBean::WatchVideoCount(4); }, {"WatchVideoCount"}, true},
        {"saveLogOutTime", GameBean::saveLogOutTime, {"logOutTime"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFile file;
        // Opening a new file per row starts from an empty key set, so what an earlier operation
        // wrote cannot hide a missing key.
        ASSERT_TRUE(PlayerPrefs::Open(file.path()));
        row.op();
        // A crash now: the next start reads only what was committed.
        EXPECT_EQ(KeysOnDisk(file.path()), row.commits ? row.keys : std::set<std::string>{});
        PlayerPrefs::Save();
        EXPECT_EQ(KeysOnDisk(file.path()), row.keys);
        // The store lets go of the file here, before TempFile goes out of scope at the end of the
        // pass.
        PlayerPrefs::UseInMemory();
    }
}

TEST_F(SaveStateTest, UncommittedWriteSurvivesAnOrderlyQuitButNotACrash) {
    TempFile file;
    ASSERT_TRUE(PlayerPrefs::Open(file.path()));
    {
        engine::Engine game;
        // Attaching is what ties the store to the engine's shutdown: saveSkillData does not
        // commit, and no Save follows in this test.
        PlayerPrefs::AttachToEngine(game);
        GameBean::skillLv = {0, 0, 4};
        GameBean::saveSkillData();
        // A second store on the same file stands for a start after a crash. It sees no skillLv2,
        // since the write is still pending in the first store.
        engine::PreferenceStore afterCrash;
        ASSERT_TRUE(afterCrash.Open(file.path()));
        EXPECT_FALSE(afterCrash.HasKey("skillLv2"));
        afterCrash.Close();
        game.Shutdown();
    }
    engine::PreferenceStore nextStart;
    ASSERT_TRUE(nextStart.Open(file.path()));
    EXPECT_EQ(nextStart.GetInt("skillLv2"), 4);
}

TEST_F(SaveStateTest, DamagedTimeEntryReadsAsTheDefaultWithAnError) {
    int errorCount = 0;
    engine::Log::messageReceived().Add([&](const std::string&, const std::string&, engine::LogType type) {
        errorCount += type == engine::LogType::Error;
    });
    // A time has to be plain digits from start to end: a leading space, a sign, an exponent and
    // trailing letters are refused. The twenty nines exceed 64 bits; the last text fits in 64 bits
    // but lies above the limit for a time.
    for (const char* text : {"abc", "12abc", "", " 12", "-5", "1e9", "99999999999999999999", "3155378976000000000"}) {
        PlayerPrefs::SetString("dt_FreeBoxCd", text);
        errorCount = 0;
        EXPECT_EQ(GameBean::ReadTime("dt_FreeBoxCd"), DateTime{}) << '"' << text << '"';
        EXPECT_EQ(errorCount, 1) << '"' << text << '"';
    }
    // A number under a key that should hold text is damage too, and costs one error like the bad
    // texts.
    PlayerPrefs::SetInt("dt_FreeBoxCd", 5);  // another type
    errorCount = 0;
    EXPECT_EQ(GameBean::ReadTime("dt_FreeBoxCd"), DateTime{});
    EXPECT_EQ(errorCount, 1);

    errorCount = 0;
    PlayerPrefs::SetString("dt_FreeBoxCd", "638456789012345678");
    EXPECT_EQ(GameBean::ReadTime("dt_FreeBoxCd").ticks, 638456789012345678);
    PlayerPrefs::DeleteKey("dt_FreeBoxCd");
    EXPECT_EQ(GameBean::ReadTime("dt_FreeBoxCd"), DateTime{});
    EXPECT_EQ(errorCount, 0);
}

TEST_F(SaveStateTest, DamagedEntriesAreReplacedByTheirDefaultsAndTheRestStays) {
    // A record with an unusable id is matched by position: 4294967297 does not fit an int, yet the
    // first record keeps its 3 stars as level 101, and 777 in second place becomes 102. Stars are
    // clamped to 0 to 3, so 99 reads as 3 and -5 as 0, with an error each. A star count of the
    // wrong type, such as "3" or 1.5, costs that record its stars, while a bad isGetKey leaves
    // them.
    struct Case {
        const char* key;
        const char* text;
        std::vector<int> stars;  // the level list after the load
        std::size_t errors = 1;  // one line per damage
    };
    // A damaged record falls back alone; a text that is no list at all leaves no stars.
    const Case cases[] = {
        {"dateTime_xinshou", "yesterday", {3, 2, 0, 0, 0}},
        {"levelBean", "{\"levelId\":101}", {0, 0, 0, 0, 0}},
        {"levelBean", "[{\"levelId\":101,\"levelStar\":3},7,{\"levelId\":103,\"levelStar\":2}]", {3, 0, 2, 0, 0}},
        {"levelBean", "[{\"levelId\":101,\"levelStar\":3},{\"levelId\":102,\"levelStar\":\"3\"}]", {3, 0, 0, 0, 0}},
        {"levelBean", "[{\"levelId\":101,\"levelStar\":1.5},{\"levelId\":102,\"levelStar\":1}]", {0, 1, 0, 0, 0}},
        {"levelBean", "[{\"levelId\":101,\"levelStar\":2,\"isGetKey\":1}]", {2, 0, 0, 0, 0}},
        {"levelBean", "[{\"levelId\":4294967297,\"levelStar\":3}]", {3, 0, 0, 0, 0}},
        {"levelBean", "[{\"levelId\":101,\"levelStar\":99},{\"levelId\":102,\"levelStar\":-5}]", {3, 0, 0, 0, 0}, 2},
        {"levelBean",
         "[{\"levelId\":101,\"levelStar\":2147483647},{\"levelId\":777,\"levelStar\":1}]",
         {3, 1, 0, 0, 0},
         2},
        {"levelBean", "[{\"levelId\":101,", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        GameBean::ResetForTests();
        // The listener added below refers to a list that lives for one pass, so the log is reset
        // before anything in the next pass can report to it.
        engine::Log::ResetForTests();
        engine::Log::SetEnabled(true);
        PlayerPrefs::UseInMemory();
        std::vector<std::string> loadErrors;
        engine::Log::messageReceived().Add([&](const std::string& msg, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) loadErrors.push_back(msg);
        });
        SeedReturningPlayer();
        PlayerPrefs::SetInt("playerGolds", 777);
        PlayerPrefs::SetInt("skillLv1", 2);
        PlayerPrefs::SetString("levelBean", LevelBean::ListToJson(Beans({3, 2, 0, 0, 0})));
        GameBean::WriteTime("signTime", Ago(kHour));
        // This is written after the good list, so in the levelBean rows it replaces that list,
        // while in the dateTime_xinshou row the list stays and must load as 3, 2.
        PlayerPrefs::SetString(c.key, c.text);
        Load();

        ASSERT_EQ(loadErrors.size(), c.errors);
        for (const std::string& e : loadErrors) EXPECT_NE(e.find(c.key), std::string::npos) << e;
        EXPECT_EQ(GameBean::levelBeanList, Beans(c.stars));
        // The damaged text is neither lost nor written over: it stays until new progress, with a copy aside.
        EXPECT_EQ(PlayerPrefs::GetString(c.key), c.text);
        EXPECT_EQ(PlayerPrefs::GetString(std::string(c.key) + ".refused"), c.text);
        if (std::string(c.key) != "levelBean") {
            EXPECT_EQ(GameBean::dateTime_xinshou, DateTime{});
        }
        EXPECT_EQ(GameBean::playerGolds, 777);
        EXPECT_EQ(GameBean::skillLv[1], 2);
        EXPECT_EQ(GameBean::signTime, Ago(kHour));
        EXPECT_EQ(GameBean::isFristInGame, 1);
    }
}

TEST_F(SaveStateTest, SkillValueFollowsTheEquippedSkillAndItsLevel) {
    struct Case {
        int skill, level;
        float value;
        bool isAdd;
        float expected;
    };
    // The fixture's table gives 0, 5 and 10 percent for levels 0 to 2, and isAdd picks the
    // direction: 1.0 less 10 percent is 0.9, and 10.0 plus 5 percent is 10.5.
    const Case cases[] = {
        {2, 2, 1.0f, false, 0.9f},   // slower chain at 10 %
        {1, 1, 10.0f, true, 10.5f},  // more score at 5 % (the caller truncates)
        {0, 0, 3.0f, true, 3.0f},    // level 0 gives nothing
        {0, 2, 2.0f, true, 2.2f},
    };
    for (const Case& c : cases) {
        GameBean::skill_select_index = c.skill;
        GameBean::skillLv = {0, 0, 0};
        GameBean::skillLv[static_cast<std::size_t>(c.skill)] = c.level;
        EXPECT_FLOAT_EQ(GameBean::getSkillValue(c.value, c.isAdd), c.expected) << c.skill << "@" << c.level;
    }
    // Another skill's level does not count.
    GameBean::skill_select_index = 2;
    GameBean::skillLv = {2, 0, 0};
    EXPECT_FLOAT_EQ(GameBean::getSkillValue(1.0f, false), 1.0f);
    // A level beyond the table leaves the value alone instead of reading past it.
    GameBean::skillLv = {0, 0, 3};
    EXPECT_FLOAT_EQ(GameBean::getSkillValue(1.0f, false), 1.0f);
}

TEST_F(SaveStateTest, CoinsEndlessStarsAndTheFreeGift) {
    int huds = 0;
    GameBean::updateHUD.Add([&] { ++huds; });
    // The balance goes 100 - 40 + 15 = 75. updateHUD fires for both calls, whatever their second
    // argument, and by the end the total is committed.
    GameBean::playerGolds = 100;
    GameBean::addPlayerGolds(-40, false);
    GameBean::addPlayerGolds(15, true);
    EXPECT_EQ(GameBean::playerGolds, 75);
    EXPECT_EQ(huds, 2) << "every change of a balance refreshes the screens showing it";
    EXPECT_EQ(PlayerPrefs::GetInt("playerGolds"), 75);
    EXPECT_FALSE(PlayerPrefs::store().hasUnsavedChanges());

    // The maximum counts five stars for each of the three endless levels, 3 x 5 = 15, against 5 +
    // 2 + 0 = 7 collected.
    GameBean::endlessStarCollect = {5, 2, 0};
    EXPECT_EQ(GameBean::getEndlessStar(), 7);
    EXPECT_EQ(GameBean::getEndlessStarMax(), 15);

    int refreshed = 0;
    GameBean::newGiftsProgressChanged.Add([&] { ++refreshed; });
    // Progress is the sum of two counters, 4 + 3 = 7. Starting a new gift round brings the sum to
    // 0, sets the end 72 hours ahead, announces the change once and commits.
    GameBean::newGiftsProgress = 4;
    GameBean::newGiftsAdsAddNum = 3;
    EXPECT_EQ(GameBean::GetNewGiftsProgress(), 7);
    GameBean::initFreeNewGiftsData();
    EXPECT_EQ(GameBean::newGiftsActivity, 1);
    EXPECT_EQ(GameBean::GetNewGiftsProgress(), 0);
    EXPECT_EQ(GameBean::dateTime_newGifts, In(72 * kHour));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(PlayerPrefs::GetString("dateTime_newGifts"), std::to_string(In(72 * kHour).ticks));
    EXPECT_FALSE(PlayerPrefs::store().hasUnsavedChanges());
}

}  // namespace
