// The cloud save: the text of the save state, the restore that checks the whole text before it touches the save
// and applies it in one commit, the automatic upload's decision and the platform's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/CloudSaveText.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GooglePlaySaveControl.h"
#include "data/GuideManange.h"
#include "data/VeskPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::PlayerPrefs;
using json = nlohmann::ordered_json;
// A day in the same ticks as kHour, for moving times back past a change of date.
constexpr std::int64_t kDay = 24 * game_test::kHour;

// Gives each test a small game of known tables and catches what the cloud code tells the player:
// tip keys go into tips, and requests to close the panel are counted. The state lives in statics,
// so tests set GameBean directly and read it back through the save text.
class CloudSaveTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        Tables(12);
        PlayerPrefs::SetInt("isFristInGame", 1);
        PlayerPrefs::SetInt("isOpenPropGuide", 1);
        GameBean::instance();
        // Both hooks are static and capture this fixture, so each SetUp must point them at the
        // current one before cloud code runs.
        GooglePlaySaveControl::showTip = [this](const std::string& key) { tips.push_back(key); };
        GooglePlaySaveControl::closeCloudPanel = [this] { ++panelCloses; };
    }

    // A level table of `levels` rows (ids 1001 ...), three endless levels, three skills of levels 0-2, 15 sign days.
    static void Tables(int levels) {
        GameData& data = GameData::instance();
        data.levelData.clear();
        // Ids start at 1001 while the list and the save text count from 0, so mixing up id and
        // index shows in a test.
        for (int i = 0; i < levels; ++i) data.levelData.emplace_back().levelId = 1001 + i;
        data.levelEndlessData.assign(3, {});
        // Three entries per skill make levels 0 to 2 valid and 3 the first one refused. Likewise
        // the 15 sign days below make 16 the first bad day.
        data.yangchengData.assign(3, YangchengData{{0, 5, 10}, {100, 200, 0}});
        data.signData.assign(15, {});
        // Must come after the tables are filled: the level list of the player's state takes its
        // length from them, as the change from 50 to 60 levels relies on.
        GameBean::init();
    }
    // The first p levels cleared with `stars` stars, the others not.
    static void SetProgress(int p, int stars = 1) {
        // Changes the stars in memory only. The count of levels with stars is the progress that
        // "lp" carries.
        for (std::size_t i = 0; i < GameBean::levelBeanList.size(); ++i)
            GameBean::levelBeanList[i].levelStar = static_cast<int>(i) < p ? stars : 0;
    }
    // The text of the current state after `edit`.
    static std::string Edited(const std::function<void(json&)>& edit) {
        // Works on the state at the moment of the call, so a test must arrange the game first. The
        // edit sees parsed members and may remove them or give them a wrong type.
        json j = json::parse(GooglePlaySaveControl::getLocalSaveValue());
        edit(j);
        return j.dump();
    }
    // A phone with the scripted SDK behind an open gate (the framework object, not started).
    ScriptedPlatformSdk& OnPhone() {
        // Platform and scripted SDK come before the framework object, so that whatever the object
        // does on creation already meets them.
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        StartEngine();
        eng->Instantiate(FrameworkInit::MakePrefab([](FrameworkInit& f) { f.isUseSdk = true; }));
        return sdk;
    }
    // What a restore may write, in memory and in the store.
    static std::string Stored() {
        // The save text shows memory; the preferences added below show the store, so a write to
        // only one of the two is noticed. Comparing two results needs a clock that stands still,
        // since the text carries the current time.
        std::string out = GooglePlaySaveControl::getLocalSaveValue();
        for (const char* key : {"playerGolds", "playerKeyNum", "playerProp0", "playerProp6", "playerEnergy",
                                "endlessEnterTicket", "isVip", "currentLevelID", "firstPay", "isAdState", "signDay",
                                "isSignToDay", "guideIndex", "skillLv0", "skin_state_p1", "endlessStarCollect0"})
            out += "|" + std::to_string(PlayerPrefs::GetInt(key, -7));
        for (const char* key : {"levelBean", "signTime", "dt_FreeBoxCd", "playerAddEnergyTime"})
            out += "|" + PlayerPrefs::GetString(key, "-");
        return out + "|" + std::to_string(PlayerPrefs::GetFloat("playerPurchaseTotal", -1));
    }
    // True when the store holds nothing still waiting to be written, so after a restore it tells
    // that the commit took place.
    static bool Committed() { return !PlayerPrefs::store().hasUnsavedChanges(); }

    std::vector<std::string> tips;
    int panelCloses = 0;
};

// A player some way into the game, every member of the text set apart from a new game's value.
void ArrangeAPlayer() {
    GameBean::playerGolds = 1234;
    GameBean::playerKeyNum = 7;
    // Seven different counts, so two props swapped between text and memory would show.
    GameBean::playerProp = {1, 2, 3, 4, 5, 6, 7};
    GameBean::playerEnergy = 3;
    GameBean::endlessEnterTicket = 2;
    GameBean::isVip = 1;
    GameBean::currentLevelID = 7;
    PlayerPrefs::SetFloat("playerPurchaseTotal", 12.5f);
    PlayerPrefs::SetInt("firstPay", 1);
    GameBean::skin_state_p = {2, 1, 0};
    GameBean::skin_state_d = {2, 0, 1};
    GameBean::endlessStarCollect = {5, 3, 0};
    // Levels 2, 1 and 0 all lie within the skill table, and 2 is its last level.
    GameBean::skillLv = {2, 1, 0};
    GameBean::skill_select_index = 1;
    GameBean::signDay = 4;
    GameBean::isSignToDay = 2;
    // Signed in at the current time, so a restore on the same day has no reason to restart the
    // cycle.
    GameBean::signTime = engine::Device::Now();
    // This time and the two below lie one hour, five minutes and two hours ahead; the different
    // distances reveal members written to the wrong place.
    GameBean::dt_FreeBoxCd = {engine::Device::Now().ticks + game_test::kHour};
    GameBean::playerAddEnergyTime = {engine::Device::Now().ticks + 5 * game_test::kMinute};
    GameBean::date_infiniteEnergy = {engine::Device::Now().ticks + 2 * game_test::kHour};
    GuideManange::SetStep(4);
    // The first eight levels get 1, 2, 3, 1, 2, 3, 1, 2 stars and the rest none, so the progress
    // is 8 and each star count occurs.
    for (std::size_t i = 0; i < GameBean::levelBeanList.size(); ++i)
        GameBean::levelBeanList[i].levelStar = i < 8 ? static_cast<int>(i % 3) + 1 : 0;
}

TEST_F(CloudSaveTest, TheTextListsEveryMemberInItsOrder) {
    // The json alias is the ordered kind, which keeps members as they stand in the text. The plain
    // kind would sort them by name and hide their real order.
    const json j = json::parse(GooglePlaySaveControl::getLocalSaveValue());
    std::vector<std::string> names;
    for (const auto& item : j.items()) names.push_back(item.key());
    const std::vector<std::string> expected = {"lp",
                                               "playerGolds",
                                               "playerPurchaseTotal",
                                               "playerKeyNum",
                                               "isVip",
                                               "currentLevelID",
                                               "prop_0",
                                               "prop_1",
                                               "prop_2",
                                               "prop_3",
                                               "prop_4",
                                               "prop_5",
                                               "prop_6",
                                               "ent",
                                               "entTime",
                                               "playerEnergy",
                                               "playerAddEnergyTime",
                                               "date_infiniteEnergy",
                                               "skin_state_p0",
                                               "skin_state_p1",
                                               "skin_state_p2",
                                               "skin_state_d0",
                                               "skin_state_d1",
                                               "skin_state_d2",
                                               "endlessStarCollect0",
                                               "endlessStarCollect1",
                                               "endlessStarCollect2",
                                               "skillLv0",
                                               "skillLv1",
                                               "skillLv2",
                                               "skill_select_index",
                                               "isAdState",
                                               "signDay",
                                               "isSignToDay",
                                               "signTime",
                                               "dt_FreeBoxCd",
                                               "guideIndex",
                                               "firstPay",
                                               "lb"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(j["entTime"], GameBean::TimeToText(engine::Device::Now()));
    // Levels are keyed by index from 0: the last of twelve is "11", with the id 1001 + 11 = 1012.
    EXPECT_EQ(j["lb"]["11"], (json{{"id", 1012}, {"s", 0}}));
}

// An upload restored on a fresh game brings every member back, in one commit.
TEST_F(CloudSaveTest, AnUploadRestoredOnAFreshGameBringsItAllBack) {
    ArrangeAPlayer();
    const std::string upload = GooglePlaySaveControl::getLocalSaveValue();
    EXPECT_EQ(json::parse(upload)["lp"], 8);

    // Ends the first game and sets up a second inside one test. The framework's own TearDown after
    // the test then matches this SetUp.
    TearDown();
    SetUp();  // a fresh data folder
    // Shows that the fresh game differs from the upload; without this the equality after the
    // restore could hold with nothing restored.
    ASSERT_NE(GooglePlaySaveControl::getLocalSaveValue(), upload);
    int huds = 0;
    GameBean::updateHUD.Add([&huds] { ++huds; });
    ASSERT_TRUE(GooglePlaySaveControl::setCloudData(upload));
    EXPECT_EQ(GooglePlaySaveControl::getLocalSaveValue(), upload);
    EXPECT_TRUE(Committed());
    // One refresh for the whole restore, not one for each member applied.
    EXPECT_EQ(huds, 1);
    // The text compared above is built from the running game, so these lines read the preferences
    // to check that the values were stored as well.
    EXPECT_EQ(PlayerPrefs::GetInt("playerGolds"), 1234);
    EXPECT_EQ(PlayerPrefs::GetInt("playerProp6"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("skillLv0"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("guideIndex"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("firstPay"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevelID"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("playerPurchaseTotal"), 12.5f);
    EXPECT_EQ(GameBean::getLevelProgrees(), 8);
    EXPECT_NE(PlayerPrefs::GetString("levelBean").find("\"levelStar\":3"), std::string::npos);
}

struct ProgressCase {
    const char* what;
    // A function rather than a text, so the copy is made from the state at the time its case runs.
    std::function<std::string()> cloud;
    bool uploads;
    bool refused;  // logged as a copy that does not read
};

// With local progress 10 a cloud copy at 10 or beyond stays; one behind it, without "lp" or none at all is
// overwritten without the loading indicator; a copy that does not read is left alone.
TEST_F(CloudSaveTest, TheAutomaticUploadOverwritesOnlyACopyBehindTheLocalProgress) {
    ScriptedPlatformSdk& sdk = OnPhone();
    SetProgress(10);
    // Turns a number into a maker of copies: lp(9) returns a function that gives the current state
    // with "lp" set to 9.
    auto lp = [](int v) { return [v] { return Edited([v](json& j) { j["lp"] = v; }); }; };
    const ProgressCase cases[] = {
        {"lp 12", lp(12), false, false},
        {"lp 10", lp(10), false, false},
        {"lp 9", lp(9), true, false},
        {"no lp", [] { return Edited([](json& j) { j.erase("lp"); }); }, true, false},
        {"empty cloud", [] { return std::string(); }, true, false},
        {"damaged", [] { return std::string("{\"lp\": 3"); }, false, true},
        {"lp -1", lp(-1), false, true},
        {"lp as text", [] { return Edited([](json& j) { j["lp"] = "12"; }); }, false, true},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.what);
        sdk.calls.clear();
        errors.clear();
        infos.clear();
        GooglePlaySaveControl::OnSnapshotAutoSaved(c.cloud());
        // The log line for a cloud copy that is left in place. It is expected when the copy is
        // neither overwritten nor refused, so also at "lp" 10, where both sides are equal.
        const bool kept = std::find(infos.begin(), infos.end(), "云存进度大于本地进度,不自动保存") != infos.end();
        EXPECT_EQ(kept, !c.uploads && !c.refused);
        const auto uploads = sdk.CallsOf("cloudSave");
        ASSERT_EQ(uploads.size(), c.uploads ? 1u : 0u);
        if (c.uploads) {
            // The upload carries the local state, not the cloud text that was just compared.
            EXPECT_EQ(std::get<std::string>(uploads[0].args[0]), GooglePlaySaveControl::getLocalSaveValue());
            EXPECT_FALSE(std::get<bool>(uploads[0].args[1]));
        }
        EXPECT_EQ(errors.size(), c.refused ? 1u : 0u);
    }
    // Neither an upload nor a refused copy has told the player anything: the automatic path only
    // logs.
    EXPECT_TRUE(tips.empty());

    // Off the phone there is no cloud: nothing is asked or uploaded.
    engine::Device::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // An empty cloud led to an upload in the cases above, so with the platform changed the silence
    // below comes from the platform and not from the progress.
    sdk.calls.clear();
    GooglePlaySaveControl::autoCloudSave();
    GooglePlaySaveControl::autoCloudSaveData("");
    GooglePlaySaveControl::cloudSaveQuietly();
    EXPECT_TRUE(sdk.calls.empty());
}

TEST_F(CloudSaveTest, ACopyFromBeforePropSixKeepsTheLocalCount) {
    GameBean::playerProp[6] = 4;
    const std::string with = Edited([](json& j) { j["prop_6"] = 9; });
    // Both copies are made before the first restore. The one without the member must leave 4 in
    // place, and the one with it must then put 9 in memory and in the store.
    const std::string without = Edited([](json& j) { j.erase("prop_6"); });
    ASSERT_TRUE(GooglePlaySaveControl::setCloudData(without));
    EXPECT_EQ(GameBean::playerProp[6], 4);
    ASSERT_TRUE(GooglePlaySaveControl::setCloudData(with));
    EXPECT_EQ(GameBean::playerProp[6], 9);
    EXPECT_EQ(PlayerPrefs::GetInt("playerProp6"), 9);
}

// A copy from a game of 50 levels, restored into one of 60: levels 50-59 have no stars.
TEST_F(CloudSaveTest, ACopyOfFiftyLevelsLeavesTheLaterLevelsWithoutStars) {
    Tables(50);
    SetProgress(50, 2);
    const std::string fifty = GooglePlaySaveControl::getLocalSaveValue();
    Tables(60);
    // Three stars everywhere, so the local stars differ from the copy's two and from the 0
    // expected for the later levels.
    SetProgress(60, 3);
    ASSERT_TRUE(GooglePlaySaveControl::setCloudData(fifty));
    ASSERT_EQ(GameBean::levelBeanList.size(), 60u);
    for (std::size_t i = 0; i < 60; ++i) {
        // The copy replaces and does not merge: levels 50 to 59 fall from 3 stars to 0, although
        // the copy says nothing about them.
        EXPECT_EQ(GameBean::levelBeanList[i].levelStar, i < 50 ? 2 : 0) << "level " << i;
        EXPECT_EQ(GameBean::levelBeanList[i].levelId, 1001 + static_cast<int>(i));
    }
    EXPECT_EQ(GameBean::getLevelProgrees(), 50);
}

// Tickets of an earlier day are refilled to the day's count; a sign-in cycle finished on an earlier day restarts.
TEST_F(CloudSaveTest, AnEarlierDayRefillsTheTicketsAndRestartsAFinishedSignIn) {
    struct Case {
        const char* what;
        // Four hours ago must still be the same date, so the case needs a test clock set later
        // than 04:00.
        std::int64_t ago;  // of "entTime" and "signTime"
        int tickets, signDay, isSignToDay;
    } cases[] = {{"same day", 4 * game_test::kHour, 2, 15, 1}, {"a day later", kDay, 5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string then = GameBean::TimeToText(Ago(c.ago));
        // Two tickets and a sign-in cycle at its last day, 15. On the same day both stay; a day
        // later the tickets become 5 and the cycle starts again at 0 with today's flag cleared.
        const std::string copy = Edited([&then](json& j) {
            j["ent"] = 2;
            j["entTime"] = then;
            j["signDay"] = 15;
            j["isSignToDay"] = 1;
            j["signTime"] = then;
        });
        ASSERT_TRUE(GooglePlaySaveControl::setCloudData(copy));
        EXPECT_EQ(GameBean::endlessEnterTicket, c.tickets);
        EXPECT_EQ(GameBean::signDay, c.signDay);
        EXPECT_EQ(GameBean::isSignToDay, c.isSignToDay);
        // The refill and the restart must be stored too, or the next start would read the old
        // values back.
        EXPECT_EQ(PlayerPrefs::GetInt("endlessEnterTicket"), c.tickets);
        EXPECT_EQ(PlayerPrefs::GetInt("signDay"), c.signDay);
    }
}

// The advert block follows the copy: one without the no-ads purchase brings adverts back, never the other way.
TEST_F(CloudSaveTest, TheAdvertBlockFollowsTheRestoredState) {
    for (int restored : {0, 1}) {
        SCOPED_TRACE(restored);
        // Memory and store start with the opposite value, so a restore that kept the local state
        // would fail in both rounds.
        GameBean::isAdState = 1 - restored;
        PlayerPrefs::SetInt("isAdState", 1 - restored);
        const std::string copy = Edited([restored](json& j) { j["isAdState"] = restored; });
        ASSERT_TRUE(GooglePlaySaveControl::setCloudData(copy));
        EXPECT_EQ(GameBean::isAdState, restored);
        EXPECT_EQ(PlayerPrefs::GetInt("isAdState", -1), restored);
    }
}

struct BadCase {
    const char* what;
    // Gets a good copy and returns the bad one, which may be edited JSON or text that no longer
    // parses.
    std::function<std::string(const std::string& good)> make;
    const char* named;  // in the log line
};

// Every bad form is refused whole: the log names the member, the tip says the restore failed, nothing changes.
TEST_F(CloudSaveTest, ABadCopyIsRefusedWholeAndChangesNothing) {
    ArrangeAPlayer();
    // Puts the arranged state into the store, so a refused copy is measured against real stored
    // values and not against absent keys.
    GameBean::saveGameData();
    GameBean::savePlayerEnergy();
    GameBean::saveSignData();
    // Wraps one damage as a maker of copies. The changed coin count goes in first, so a restore
    // that applied members before checking them all would leave 99 behind; the negative coins case
    // overwrites it with -5.
    auto edit = [](std::function<void(json&)> e) {
        return [e](const std::string& good) {
            json j = json::parse(good);
            j["playerGolds"] = 99;  // a change that must not get through
            e(j);
            return j.dump();
        };
    };
    const BadCase cases[] = {
        {"a missing member", edit([](json& j) { j.erase("skin_state_d1"); }), "skin_state_d1"},
        {"stars 4", edit([](json& j) { j["lb"]["3"]["s"] = 4; }), "\"lb\".\"3\".\"s\""},
        {"negative coins", edit([](json& j) { j["playerGolds"] = -5; }), "playerGolds"},
        {"tick abc", edit([](json& j) { j["signTime"] = "abc"; }), "signTime"},
        {"a signed tick", edit([](json& j) { j["dt_FreeBoxCd"] = "-12"; }), "dt_FreeBoxCd"},
        {"a level left out", edit([](json& j) {
             // The entry moves to the key "x", so the number of levels stays 12 and a check of the
             // count alone would not find the gap.
             j["lb"]["x"] = j["lb"]["3"];
             j["lb"].erase("3");
         }),
         "\"lb\".\"3\""},
        {"a level without an id", edit([](json& j) { j["lb"]["2"].erase("id"); }), "\"lb\".\"2\".\"id\""},
        {"a skill beyond the table", edit([](json& j) { j["skillLv1"] = 3; }), "skillLv1"},
        {"no tutorial step", edit([](json& j) { j["guideIndex"] = 7; }), "guideIndex"},
        {"a sign day past the table", edit([](json& j) { j["signDay"] = 16; }), "signDay"},
        {"a flag of 2", edit([](json& j) { j["isVip"] = 2; }), "isVip"},
        {"a count as text", edit([](json& j) { j["playerKeyNum"] = "7"; }), "playerKeyNum"},
        {"a count past 2^31", edit([](json& j) { j["prop_2"] = 2147483648LL; }), "prop_2"},
        {"a fraction", edit([](json& j) { j["ent"] = 1.5; }), "ent"},
        {"a spent total below 0", edit([](json& j) { j["playerPurchaseTotal"] = -1; }), "playerPurchaseTotal"},
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }, "not JSON"},
        {"2 MB", [](const std::string& good) { return good + std::string(2 << 20, ' '); }, "above the limit"},
        {"an array", [](const std::string&) { return std::string("[1, 2]"); }, "not a JSON object"},
    };
    // Taken once before the loop, so a change let through by one case would also show in the cases
    // after it.
    const std::string before = Stored();
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        tips.clear();
        // Enters where the platform delivers a loaded copy, so log, tip and panel are covered
        // along with the refusal. The 2 MB case adds only spaces, which JSON allows at the end, so
        // its size is the sole reason to refuse it.
        GooglePlaySaveControl::OnSnapshotLoaded(c.make(GooglePlaySaveControl::getLocalSaveValue()));
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(tips, std::vector<std::string>{"key_cloudLoadErr"});
        // Must hold before errors[0] is read, and shows that a copy is refused with one log line.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_EQ(panelCloses, 0) << "a failed restore leaves the panel open";
    }
}

// Only "lp" and "prop_6" may be absent: a copy without any other member is refused and names it.
TEST_F(CloudSaveTest, EveryMemberButLpAndPropSixMustBePresent) {
    const json good = json::parse(GooglePlaySaveControl::getLocalSaveValue());
    for (const auto& item : good.items()) {
        SCOPED_TRACE(item.key());
        // Removes the member from a copy, because the loop is still walking through good.
        json copy = good;
        copy.erase(item.key());
        CloudSaveText::Copy c;
        std::string error;
        const bool optional = item.key() == "lp" || item.key() == "prop_6";
        // Calls the parser directly with the limits of the local tables, so the result does not
        // pass through the restore and its tips.
        EXPECT_EQ(CloudSaveText::Parse(copy.dump(), CloudSaveText::Limits::Local(), c, error), optional);
        if (!optional) {
            EXPECT_EQ(error, "\"" + item.key() + "\" is missing");
        }
    }
}

// The platform's answers reach the receivers through the bridge's message receiver on the framework's object.
TEST_F(CloudSaveTest, TheAnswersReachTheReceiverThroughTheBridge) {
    ScriptedPlatformSdk& sdk = OnPhone();
    // Looks up the framework's object by its name and takes the bridge from it; the messages below
    // are then picked by method name, with one text as argument.
    VeskPlatform* bridge = engine::GameObject::Find(FrameworkInit::objectName)->GetComponent<VeskPlatform>();
    ASSERT_TRUE(bridge);
    GameBean::playerGolds = 50;
    // Made while the local count is 50, so 4321 can only come from the restored copy.
    const std::string copy = Edited([](json& j) { j["playerGolds"] = 4321; });

    EXPECT_TRUE(bridge->OnMessage("OnSnapshotLoaded", copy));
    EXPECT_EQ(GameBean::playerGolds, 4321);
    EXPECT_EQ(tips, std::vector<std::string>{"key_cloudLoadDone"});
    EXPECT_EQ(panelCloses, 1);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "云存档读取成功!"), infos.end());

    // The upload tip shows once, for the upload that asked for it; every finished upload closes the panel.
    tips.clear();
    GooglePlaySaveControl::IsAutoSuccessTips = true;
    EXPECT_TRUE(bridge->OnMessage("OnSnapshotSaved", ""));
    // The first answer uses up the flag set above, so this second one closes the panel without a
    // tip.
    EXPECT_TRUE(bridge->OnMessage("OnSnapshotSaved", ""));
    EXPECT_EQ(tips, std::vector<std::string>{"key_cloudSaveDone"});
    EXPECT_FALSE(GooglePlaySaveControl::IsAutoSuccessTips);
    // One close from the restore and two from the finished uploads. The failures and the completed
    // sign-in below add none, so the count is still 3 at the end.
    EXPECT_EQ(panelCloses, 3);

    tips.clear();
    EXPECT_TRUE(bridge->OnMessage("OnSnapshotLoadedErr", ""));
    EXPECT_TRUE(bridge->OnMessage("OnSnapshotLoaded", ""));  // an empty cloud restores nothing
    EXPECT_EQ(tips, (std::vector<std::string>{"key_cloudLoadErr", "key_cloudLoadErr"}));
    EXPECT_EQ(GameBean::playerGolds, 4321);

    sdk.calls.clear();
    EXPECT_TRUE(bridge->OnMessage("OnSnapshotAutoSaved", ""));
    // An empty text means different things by message: for OnSnapshotLoaded it is a failed
    // restore, for OnSnapshotAutoSaved a cloud with nothing to lose, so the local state goes up
    // once.
    EXPECT_EQ(sdk.CountOf("cloudSave"), 1u);
    EXPECT_TRUE(bridge->OnMessage("OnGoogleSignInCompleted", ""));
    EXPECT_EQ(panelCloses, 3);
}

}  // namespace
