/*
 * Loads the player's state from the preference store into class-wide fields on the first
 * GameBean::instance() call, and writes it back in groups. Loading builds the level list from the
 * level table, reads saved values over the defaults, credits the energy gained while away and
 * applies the daily reset. Game code changes the fields directly and then calls the save method of
 * that group. Until instance() has run the fields hold their defaults, so a save made earlier
 * would write defaults over stored values. Several save methods only set values and rely on a
 * later PlayerPrefs::Save to commit them.
 */
#include "data/GameBean.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>

#include "data/FrameworkInit.h"
#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/GuideMarks.h"
#include "data/HarloManager.h"
#include "data/SaveKeys.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

static const engine::JoinReset joinReset("GameBean", &GameBean::ResetForTests, 1);

using engine::DateTime;
using engine::PlayerPrefs;

// Every class-wide field with its initial value, once, so the definitions and ResetForTests cannot drift apart.
#define GAMEBEAN_FIELDS(X)                                 \
    X(int, playDayTime, -1)                                \
    X(int, currentLevelID, 0)                              \
    X(int, currentChapterID, 0)                            \
    X(int, selectGameMode, 0)                              \
    X(int, playerGolds, 0)                                 \
    X(int, playerKeyNum, 0)                                \
    X(int, isVip, 0)                                       \
    X(float, totalPrice, 0.0f)                             \
    X(float, playerPurchaseTotal, 0.0f)                    \
    X(int, isSeMangMode, 0)                                \
    X(int, isFristInGame, 0)                               \
    X(std::vector<int>, playerProp, std::vector<int>(7))   \
    X(std::vector<LevelBean>, levelBeanList, {})           \
    X(int, playerEnergy, 5)                                \
    X(DateTime, playerAddEnergyTime, {})                   \
    X(DateTime, date_infiniteEnergy, {})                   \
    X(int, ENERGYMAX, 5)                                   \
    X(int, EnergyRecoverTime, 10)                          \
    X(int, EnergyAdsRewarded, 1)                           \
    X(int, EnergyGoldRewarded, 1)                          \
    X(int, EnergyPurchaseRewarded, 1)                      \
    X(int, BuyEnergyCost, 500)                             \
    X(int, todayAdsReviveNum, 3)                           \
    X(int, AdsReviveNumMax_US, 2)                          \
    X(int, AdsReviveNumMax_T2, 3)                          \
    X(int, AdsReviveNumMax_Other, 3)                       \
    X(int, revivePackageState, 0)                          \
    X(int, revivePackageShow, 0)                           \
    X(DateTime, dt_showRevivePackageTime, {})              \
    X(std::vector<int>, skin_state_p, std::vector<int>(3)) \
    X(std::vector<int>, skin_state_d, std::vector<int>(3)) \
    X(std::vector<int>, endlessStarCollect, {})            \
    X(int, endlessEnterTicket, 5)                          \
    X(int, endlessGetEnterTicket, 5)                       \
    X(int, endlessEnterTicketMax, 5)                       \
    X(int, skill_select_index, 0)                          \
    X(std::vector<int>, skillLv, std::vector<int>(3))      \
    X(DateTime, dateTime_xinshou, {})                      \
    X(int, xinshou_conut, 0)                               \
    X(int, isBuyXinShouLibao, 0)                           \
    X(int, canBuyXinShou, 0)                               \
    X(int, isRateGame, 0)                                  \
    X(int, isShowRateGame, 0)                              \
    X(int, rate_playLevelCount, -1)                        \
    X(int, rate_playerLevelMin, 5)                         \
    X(int, rate_playerLevelMax, 15)                        \
    X(int, cdTime, 5)                                      \
    X(int, adsWatchValues, 0)                              \
    X(int, adsFloatWatchValues, 0)                         \
    X(DateTime, time_ad, {})                               \
    X(DateTime, adsCdTime, {})                             \
    X(DateTime, adsAwheelCdTime, {})                       \
    X(int, isAdState, 0)                                   \
    X(DateTime, adsLevelInforRandomItemCdTime, {})         \
    X(int, showInsterstitialCount, 0)                      \
    X(DateTime, dt_FreeBoxCd, {})                          \
    X(int, time_freeBoxCd, 6)                              \
    X(int, signDay, 0)                                     \
    X(int, isSignToDay, 0)                                 \
    X(DateTime, signTime, {})                              \
    X(DateTime, logOutTime, {})                            \
    X(bool, isShowOffLine, false)                          \
    X(int, pigLv, 0)                                       \
    X(int, isFirstShowPig, 0)                              \
    X(int, pigSaveCurrentGold, 0)                          \
    X(int, awheelGetAwradsCount, 0)                        \
    X(int, adsAwheelFreeState, 0)                          \
    X(int, adsAwheelCount, 0)                              \
    X(int, jiangliLv, 0)                                   \
    X(int, jiangliIndex, 0)                                \
    X(DateTime, dateTime_jiangliLv, {})                    \
    X(bool, jiangliActivity, false)                        \
    X(int, topRewardsLv, 0)                                \
    X(int, topRewardsLvCount, 0)                           \
    X(int, topRewardsIndex, 0)                             \
    X(int, topRewardsWin, 0)                               \
    X(DateTime, dateTime_topRewards, {})                   \
    X(bool, topRewardsActivity, false)                     \
    X(bool, limitedGiftsActivity, false)                   \
    X(int, limitedGiftsIndex, 0)                           \
    X(int, limitdGiftsBuy_0, 0)                            \
    X(int, limitdGiftsBuy_1, 0)                            \
    X(DateTime, dateTime_limitedGifts, {})                 \
    X(int, newGiftsActivity, 0)                            \
    X(int, newGiftsProgress, 0)                            \
    X(int, newGiftsAdsClick, 0)                            \
    X(int, newGiftsAdsAddNum, 0)                           \
    X(DateTime, dateTime_newGifts, {})                     \
    X(int, freeNewGiftsOpenTime, 72)                       \
    X(int, newGiftsProgressNeed, 12)                       \
    X(bool, levelBeanKept, false)                          \
    X(std::vector<LevelBean>, levelBeanAtLoad, {})

// Each row of the table becomes one static member definition here and one assignment in
// ResetForTests, so an initial value must be valid in both places. The preprocessor splits
// arguments at commas that are not inside round brackets, so a type or value such as {1, 2} cannot
// be used in a row.
#define GAMEBEAN_DEFINE(type, name, init) type GameBean::name = init;
GAMEBEAN_FIELDS(GAMEBEAN_DEFINE)
#undef GAMEBEAN_DEFINE

engine::Event<> GameBean::updateHUD;
engine::Event<> GameBean::updateTime;
engine::Event<int, std::int64_t> GameBean::offLineOffer;
engine::Event<int> GameBean::guidePropIndexChanged;
engine::Event<> GameBean::newGiftsProgressChanged;

namespace {

// Carries no data, since the fields are static; a set pointer only records that loading has been
// started.
std::unique_ptr<GameBean> s_instance;

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
// The largest tick count ReadTime accepts from the store.
constexpr std::int64_t kMaxTicks = SaveKeys::kMaxTicks;

// The clock for this code: cooldowns, energy and day changes are measured against the framework's
// time, so saved times have to come from the same source.
DateTime now() { return FrameworkInit::GetNowTime(); }

// The minutes are 64-bit so that the product is too: 10 minutes are 6,000,000,000 ticks, more than
// an int can hold.
DateTime addMinutes(const DateTime& t, std::int64_t minutes) { return {t.ticks + minutes * kTicksPerMinute}; }

// Uses the running framework's settings if there is one and the shipped ones otherwise, so a save
// can be loaded without the framework. The reference may point into the framework object, so read
// from it at once and do not keep it.
const GameSettings& settings() {
    static const GameSettings shipped = GameSettings::shipped();
    if (FrameworkInit* fw = FrameworkInit::instance.get()) return fw->gameSetting;
    return shipped;
}

std::vector<LevelData>& levelTable() { return GameData::instance().levelData; }

// Stores a list as one key per entry: three skill levels become skillLv0, skillLv1 and skillLv2.
// The length is not stored and nothing is committed; entries left over from a longer list stay in
// the store.
void setIndexed(std::string_view prefix, const std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        PlayerPrefs::SetInt(std::string(prefix) + std::to_string(i), values[i]);
}

// Reads as many keys as the list has entries, so the caller must size it first. A missing key
// gives 0.
void readIndexed(std::string_view prefix, std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = SaveKeys::GetInt(std::string(prefix) + std::to_string(i), 0);
}

}  // namespace

GameBean::GameBean() = default;

GameBean* GameBean::instance() {
    if (!s_instance) {
        // Set before loading starts, so that a call to instance() made during the load returns the
        // pointer instead of starting a second load.
        s_instance.reset(new GameBean());
        init();
        readGameSave();
        // Subscribed only after the load, so a tick cannot add a point to the default energy and
        // save it over the stored count.
        updateTime.Add(&GameBean::updateEnergyTime);
    }
    return s_instance.get();
}

// Lets callers ask whether the state is loaded without causing the load, which instance() would
// do.
bool GameBean::exists() { return s_instance != nullptr; }

// Puts each field of the table back to its initial value and empties the callback lists. Dropping
// the instance makes the next instance() call load again. Clearing updateTime also removes the
// energy tick, which that call adds back, so it is not subscribed twice. The preference store is
// not cleared here.
void GameBean::ResetForTests() {
    s_instance.reset();
#define GAMEBEAN_RESET(type, name, init) name = init;
    GAMEBEAN_FIELDS(GAMEBEAN_RESET)
#undef GAMEBEAN_RESET
    LanguageSetting::ResetForTests();  // gameLanguage, updateText
    AudioSwitches::ResetForTests();    // isSoundOn, isMusicOn
    updateHUD.Clear();
    updateTime.Clear();
    offLineOffer.Clear();
    guidePropIndexChanged.Clear();
    newGiftsProgressChanged.Clear();
}

void GameBean::FuncUpdateHUD() { updateHUD.Invoke(); }
void GameBean::FuncUpdateTEXT() { updateText.Invoke(); }
void GameBean::FuncUpdateTIME() { updateTime.Invoke(); }

// --- Stored points in time ---

std::string GameBean::TimeToText(const DateTime& t) { return std::to_string(t.ticks); }

DateTime GameBean::ReadTime(std::string_view key) {
    std::string text = PlayerPrefs::GetString(key, "");
    // Only a key that does not exist is a quiet tick 0. An entry that exists but reads as empty
    // text goes on to the parser, which fails on it, so it is logged and kept.
    if (text.empty() && !PlayerPrefs::HasKey(key)) return {};
    std::int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // position is checked as well: "12x" would otherwise pass as 12. Negative counts and counts
    // above kMaxTicks are refused too, which keeps later tick arithmetic within a sensible range.
    if (ec != std::errc() || end != text.data() + text.size() || ticks < 0 || ticks > kMaxTicks) {
        // Also an entry of another type, which the store reads as empty text.
        engine::Log::Error("GameBean: saved time \"" + std::string(key) + "\" is not a tick count (\"" + text +
                           "\"); using 0");
        // Keeps the refused text before a later WriteTime replaces it under the original key.
        SaveKeys::KeepRefused(key, text);
        return {};
    }
    return {ticks};
}

// Stored as text because ticks outgrow the int entries: five minutes are already 3,000,000,000.
// Nothing is committed here; the caller has to do that where it matters.
void GameBean::WriteTime(std::string_view key, const DateTime& t) { PlayerPrefs::SetString(key, TimeToText(t)); }

// A signDay of 14 is kept and 15 or more becomes 0. signTime is left alone, so until the caller
// moves it to today, another call applies the reset again. If the clock was set back the day count
// is zero or negative and nothing changes.
bool GameBean::resetSignForNewDay(const DateTime& now) {
    if (CalendarDaysBetween(signTime, now) < 1) return false;
    if (signDay > 14) signDay = 0;
    isSignToDay = 0;
    return true;
}

// Compares dates, not elapsed hours: from 23:59 to 00:01 the next morning is 1, while from 00:01
// to 23:59 on the same day is 0. The result is negative when `to` lies on an earlier date. A time
// that was never saved is tick 0 and so counts as very long ago, which makes the day checks in
// readGameSave apply.
std::int64_t GameBean::CalendarDaysBetween(const DateTime& from, const DateTime& to) {
    return (to.date().ticks - from.date().ticks) / DateTime::kTicksPerDay;
}

// --- Loading ---

void GameBean::init() { levelBeanList = LevelBean::FromLevelTable(levelTable()); }

int GameBean::GetCountryReviveMax() {
    std::string code = VeskPlatform::CountryCode();
    if (code == "US") return AdsReviveNumMax_US;
    if (code == "GB" || code == "FR" || code == "DE" || code == "IT") return AdsReviveNumMax_T2;
    // Also the answer for an empty or unlisted country code.
    return AdsReviveNumMax_Other;
}

// Expects init() to have run, because loadLevelProgress keeps the list built there when nothing
// usable is stored. The order of the steps matters: several of them save whole groups, and a group
// saved before it was read would replace the stored values with defaults.
void GameBean::readGameSave() {
    // One reading shared by the day checks below, so that they agree with each other even if
    // midnight passes during the load.
    const DateTime start = now();

    GuideMarks::Mend();
    isFristInGame = SaveKeys::GetInt("isFristInGame", 0);
    gameLanguage = SaveKeys::GetInt("gameLanguage", 0);

    if (isFristInGame == 0) {
        PlayerPrefs::SetInt("guidePropIndex", 0);
        guidePropIndexChanged.Invoke(0);
        // Set before the check for older players below. Without it a new player would look like
        // one from before the guide, and the index would jump from 0 to 10.
        PlayerPrefs::SetInt("isOpenPropGuide", 1);
        // Gives showOffLine a starting point. With no stored time it would read tick 0 and offer
        // earnings for an enormous absence as soon as the first level was cleared.
        saveLogOutTime();
        isFristInGame = 1;
        PlayerPrefs::SetInt("isFristInGame", 1);
        todayAdsReviveNum = GetCountryReviveMax();
        gameLanguage = 0;
        PlayerPrefs::SetInt("gameLanguage", 0);
    }

    // Players from before the prop guide existed skip it.
    if (SaveKeys::GetInt("isOpenPropGuide", 0) == 0) {
        PlayerPrefs::SetInt("guidePropIndex", 10);
        guidePropIndexChanged.Invoke(10);
    }

    currentLevelID = SaveKeys::GetInt("currentLevelID", 0);
    // One past the last row means every level is cleared; beyond that the index names no level.
    if (const int rows = static_cast<int>(levelTable().size()); rows > 0 && currentLevelID > rows) {
        engine::Log::Warning("GameBean: saved \"currentLevelID\" " + std::to_string(currentLevelID) +
                             " is past the level table; using " + std::to_string(rows - 1));
        // With 100 rows a saved 100 is kept, while 101 becomes 99, the last row. An empty table
        // skips the check, as there is no last row to fall back on. Only the field changes; the
        // stored value stays until saveGameData writes it.
        currentLevelID = rows - 1;
    }
    playerGolds = SaveKeys::GetInt("playerGolds", settings().initGoldCount);
    playerEnergy = SaveKeys::GetInt("playerEnergy", ENERGYMAX);
    playerKeyNum = SaveKeys::GetInt("playerKeyNum", 0);
    totalPrice = PlayerPrefs::GetFloat("useGems", 0.0f);
    isVip = SaveKeys::GetInt("isVip", 0);
    isSeMangMode = SaveKeys::GetInt("isSeMangMode", 0);
    playerAddEnergyTime = ReadTime("playerAddEnergyTime");
    date_infiniteEnergy = ReadTime("date_infiniteEnergy");
    adsWatchValues = SaveKeys::GetInt("adsWatchValues", 0);
    adsFloatWatchValues = SaveKeys::GetInt("adsFloatWatchValues", 0);
    time_ad = ReadTime("time_ad");
    adsCdTime = ReadTime("adsCdTime");
    adsAwheelCdTime = ReadTime("adsAwheelCdTime");
    rate_playLevelCount = SaveKeys::GetInt("rate_playLevelCount", -1);
    isRateGame = SaveKeys::GetInt("isRateGame", 0);
    isShowRateGame = SaveKeys::GetInt("isShowRateGame", 0);
    isAdState = SaveKeys::GetInt("isAdState", 0);
    todayAdsReviveNum = SaveKeys::GetInt("todayAdsReviveNum", 3);
    signDay = SaveKeys::GetInt("signDay", 0);
    isSignToDay = SaveKeys::GetInt("isSignToDay", 0);
    signTime = ReadTime("signTime");
    jiangliLv = SaveKeys::GetInt("jiangliLv", 0);
    jiangliIndex = SaveKeys::GetInt("jiangliIndex", 0);
    dateTime_jiangliLv = ReadTime("dateTime_jiangliLv");
    // This cooldown is not stored. Ending it at the start time means IsCdOver reports it as over
    // from the beginning of each session.
    adsLevelInforRandomItemCdTime = start;

    topRewardsLv = SaveKeys::GetInt("topRewardsLv", 0);
    topRewardsLvCount = SaveKeys::GetInt("topRewardsLvCount", 0);
    topRewardsIndex = SaveKeys::GetInt("topRewardsIndex", 0);
    topRewardsWin = SaveKeys::GetInt("topRewardsWin", 0);
    dateTime_topRewards = ReadTime("dateTime_topRewards");
    limitedGiftsIndex = SaveKeys::GetInt("limitedGiftsIndex", 0);
    limitdGiftsBuy_0 = SaveKeys::GetInt("limitdGiftsBuy_0", 0);
    limitdGiftsBuy_1 = SaveKeys::GetInt("limitdGiftsBuy_1", 0);
    dateTime_limitedGifts = ReadTime("dateTime_limitedGifts");
    newGiftsActivity = SaveKeys::GetInt("newGiftsActivity", 0);
    newGiftsProgress = SaveKeys::GetInt("newGiftsProgress", 0);
    newGiftsAdsClick = SaveKeys::GetInt("newGiftsAdsClick", 0);
    newGiftsAdsAddNum = SaveKeys::GetInt("newGiftsAdsAddNum", 0);
    dateTime_newGifts = ReadTime("dateTime_newGifts");

    // Has to follow the reads of playerEnergy, playerAddEnergyTime and date_infiniteEnergy,
    // because it ends by saving all three. That save also commits the first-start values set
    // above.
    whileUpdateEnergyTime();

    readIndexed("skin_state_p", skin_state_p);
    readIndexed("skin_state_d", skin_state_d);
    // The first skin of each kind is always owned.
    if (skin_state_p[0] == 0) skin_state_p[0] = 2;
    if (skin_state_d[0] == 0) skin_state_d[0] = 2;

    loadLevelProgress();

    // Sized from the endless level table before reading, because readIndexed only fills entries
    // that exist; the list is empty by default, so without this no stars would be read.
    endlessStarCollect.assign(GameData::instance().levelEndlessData.size(), 0);
    readIndexed("endlessStarCollect", endlessStarCollect);
    endlessEnterTicket = SaveKeys::GetInt("endlessEnterTicket", endlessEnterTicketMax);
    endlessGetEnterTicket = SaveKeys::GetInt("endlessGetEnterTicket", settings().EndlessAdsGetEnterTicketMax);

    skill_select_index = SaveKeys::GetInt("skill_select_index", 0);
    readIndexed("skillLv", skillLv);
    clampSkillLevels();

    awheelGetAwradsCount = SaveKeys::GetInt("awheelGetAwradsCount", 0);
    adsAwheelFreeState = SaveKeys::GetInt("adsAwheelFreeState", 0);
    adsAwheelCount = SaveKeys::GetInt("adsAwheelCount", 0);

    pigLv = SaveKeys::GetInt("pigLv", 0);
    isFirstShowPig = SaveKeys::GetInt("isFirstShowPig", 0);
    pigSaveCurrentGold = SaveKeys::GetInt("pigSaveCurrentGold", 0);

    revivePackageState = SaveKeys::GetInt("revivePackageState", 0);
    revivePackageShow = SaveKeys::GetInt("revivePackageShow", 0);
    dt_showRevivePackageTime = ReadTime("dt_showRevivePackageTime");
    // Counted in calendar days: a package shown on the 1st keeps state 1 up to and including the
    // 8th and moves to state 2 on the 9th. A missing show time counts as long past. The change is
    // committed by saveAdValuesData further down.
    if (revivePackageState == 1 && CalendarDaysBetween(dt_showRevivePackageTime, start) > 7) {
        revivePackageState = 2;
        saveReviveData();
    }

    xinshou_conut = SaveKeys::GetInt("xinshou_conut", 0);
    isBuyXinShouLibao = SaveKeys::GetInt("isBuyXinShouLibao", 0);
    canBuyXinShou = SaveKeys::GetInt("canBuyXinShou", 0);
    dateTime_xinshou = ReadTime("dateTime_xinshou");
    // The offer lasts through the day after its stored time: stamped on the 1st, it still stands
    // on the 2nd and is withdrawn on the 3rd.
    if (CalendarDaysBetween(dateTime_xinshou, start) > 1) {
        canBuyXinShou = 0;
        PlayerPrefs::SetInt("canBuyXinShou", 0);
    }

    // Runs after both the level list and the endless stars are loaded; any earlier, the load would
    // replace the stars it sets.
    applyDebugLevelSwitches();

    dt_FreeBoxCd = ReadTime("dt_FreeBoxCd");
    playDayTime = SaveKeys::GetInt("playDayTime", -1);

    // The daily reset, measured from the last time saveAdValuesData stamped time_ad. On a first
    // start time_ad is tick 0, so the block runs then too and takes playDayTime from -1 to 0.
    // Several days away still add just 1, so playDayTime counts days with a start, not days
    // passed.
    if (CalendarDaysBetween(time_ad, start) >= 1) {
        newGiftsAdsClick = 0;
        adsWatchValues = 0;
        adsFloatWatchValues = 0;
        adsAwheelFreeState = 0;
        adsAwheelCount = 0;
        awheelGetAwradsCount = 0;
        playDayTime += 1;
        // Ending both cooldowns at the start time makes them over at once on a new day.
        adsCdTime = start;
        adsAwheelCdTime = start;
        endlessEnterTicket = endlessEnterTicketMax;
        endlessGetEnterTicket = settings().EndlessAdsGetEnterTicketMax;
        todayAdsReviveNum = GetCountryReviveMax();
        PlayerPrefs::SetInt("playDayTime", playDayTime);
        SaveFreeNewGifts();
    }

    saveAwheelData();
    // Stamps time_ad with the present time, so it must come after the day check above, which would
    // otherwise find that no day had passed. Its commit also covers the wheel values set on the
    // line before.
    saveAdValuesData();

    // Until this line the props are all 0, so nothing earlier in the load may call savePlayerData,
    // which would store those zeros.
    readIndexed("playerProp", playerProp);

    // With no "levelBean" in the store this writes the list built by init(). After a damaged one
    // it leaves the store alone as long as the list still equals the one made at load.
    saveLevelData();
}

// Has three outcomes. With no stored text the list from init() stays. A clean parse replaces it. A
// parse with problems uses the repaired list, or the one from init() if nothing could be read, and
// marks the stored text as one to keep.
void GameBean::loadLevelProgress() {
    levelBeanKept = false;
    std::string text = PlayerPrefs::GetString("levelBean", "");
    if (text.empty()) return;
    std::string error;
    std::vector<std::string> problems;
    auto list = LevelBean::ParseList(text, levelTable(), error, &problems);
    if (list) levelBeanList = std::move(*list);
    // Moving the contents out leaves `list` itself set, so it still tells a successful parse from
    // a failed one here and below.
    if (list && problems.empty()) return;
    for (const std::string& p : problems) engine::Log::Error("GameBean: saved \"levelBean\" " + p);
    if (!list) engine::Log::Error("GameBean: saved \"levelBean\" is damaged (" + error + "); starting from no stars");
    // The stored text stays as it is until the player makes progress, and a copy lives under the side key.
    SaveKeys::KeepRefused("levelBean", text);
    levelBeanKept = true;
    // Taken after the final list is chosen, so saveLevelData can compare against exactly what the
    // session started with.
    levelBeanAtLoad = levelBeanList;
}

void GameBean::applyDebugLevelSwitches() {
    FrameworkInit* fw = FrameworkInit::instance.get();
    if (!fw) return;
    // Opening all levels takes precedence if both switches are on, and it alone touches the
    // endless stars, giving each row the 5 that getEndlessStar counts at most.
    if (fw->isOpenAllLevel) {
        for (auto& bean : levelBeanList) bean.levelStar = 1;
        std::fill(endlessStarCollect.begin(), endlessStarCollect.end(), 5);
    } else if (fw->isOpenHalfLevel) {
        // The half is rounded down: of 7 levels the first 3 are opened.
        for (std::size_t i = 0; i < levelBeanList.size() / 2; ++i) levelBeanList[i].levelStar = 1;
    }
}

// --- Progress, coins, events ---

int GameBean::getLevelProgrees() {
    // Counts the unbroken run of cleared levels from the first one. Stars of 3, 1, 0, 2 give 2,
    // because the gap at the third level ends the count. The result is also the index of the first
    // level not yet cleared.
    int n = 0;
    while (n < static_cast<int>(levelBeanList.size()) && levelBeanList[static_cast<std::size_t>(n)].levelStar >= 1) ++n;
    return n;
}

// Through the wallet: a spend the balance does not cover is refused, a gain saturates, updateHUD is raised
// whenever the balance changed (a screen showing coins is never left stale).
bool GameBean::addPlayerGolds(int value, bool /*isUpdate*/) {
    Wallet::Change change;
    // Zero takes the gain branch. INT_MIN has no positive counterpart in an int and negating it
    // would overflow, so that spend is passed on as INT_MAX.
    if (value >= 0)
        change.Add(Balance::Golds, value);
    else
        change.Spend(Balance::Golds, value == INT_MIN ? INT_MAX : -value);
    return change.Apply();
}

// Limits each saved value to 0 to 5 before adding, so stored values of 7, 3 and -1 count as 5 + 3
// + 0 = 8 and the total cannot exceed getEndlessStarMax(). The sum is 64-bit and is cut to INT_MAX
// at the end.
int GameBean::getEndlessStar() {
    long long sum = 0;
    for (int s : endlessStarCollect) sum += std::clamp(s, 0, 5);
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

int GameBean::getEndlessStarMax() { return 5 * static_cast<int>(endlessStarCollect.size()); }

// Starts the gift period over, ending freeNewGiftsOpenTime hours from now. newGiftsAdsClick is not
// reset here because it belongs to the daily reset in readGameSave.
void GameBean::initFreeNewGiftsData() {
    newGiftsActivity = 1;
    newGiftsProgress = 0;
    newGiftsAdsAddNum = 0;
    dateTime_newGifts = {now().ticks + freeNewGiftsOpenTime * kTicksPerHour};
    // Raised once the fields are set, so that listeners read the restarted values.
    newGiftsProgressChanged.Invoke();
    SaveFreeNewGifts();
}

// Both parts come from the save and may be large, so the sum stops at INT_MAX instead of
// overflowing.
int GameBean::GetNewGiftsProgress() { return Wallet::SaturatingAdd(newGiftsAdsAddNum, newGiftsProgress, INT_MAX); }

int GameBean::highestSkillLevel(int skill) {
    const auto& skills = GameData::instance().yangchengData;
    if (skill < 0 || skill >= static_cast<int>(skills.size())) return 0;
    const YangchengData& row = skills[static_cast<std::size_t>(skill)];
    // A level counts only if it has both a percentage and a price: 6 percentages and 5 prices give
    // 4 as the highest level. The size is turned into an int before 1 is subtracted, so empty
    // columns give -1, raised to 0, and not a huge unsigned number.
    return std::max(0, static_cast<int>(std::min(row.additionPer.size(), row.price.size())) - 1);
}

// A level beyond the skill table (an edited or older save) reads as the highest level, so the skill screen and
// every level played read the same level.
void GameBean::clampSkillLevels() {
    for (std::size_t i = 0; i < skillLv.size(); ++i) {
        const int top = highestSkillLevel(static_cast<int>(i));
        // Only the upper end is limited here. A negative saved level passes and is caught by
        // getSkillValue, which then leaves the value unchanged.
        if (skillLv[i] <= top) continue;
        engine::Log::Warning("Save: \"skillLv" + std::to_string(i) + "\" holds " + std::to_string(skillLv[i]) +
                             ", beyond the skill table; using " + std::to_string(top));
        skillLv[i] = top;
    }
}

float GameBean::getSkillValue(float value, bool isAdd) {
    const auto& skills = GameData::instance().yangchengData;
    const int s = skill_select_index;
    // A selected index outside skillLv gives level -1, which the check below turns into the logged
    // no-effect case.
    const int l = s >= 0 && s < static_cast<int>(skillLv.size()) ? skillLv[static_cast<std::size_t>(s)] : -1;
    if (s < 0 || s >= static_cast<int>(skills.size()) || l < 0 ||
        l >= static_cast<int>(skills[static_cast<std::size_t>(s)].additionPer.size())) {
        engine::Log::Error("GameBean: no skill table entry for skill " + std::to_string(s) + " at level " +
                           std::to_string(l) + "; the skill has no effect");
        return value;
    }
    const float per = skills[static_cast<std::size_t>(s)].additionPer[static_cast<std::size_t>(l)];
    // The table entry is a percentage of the given value. With 15 percent, 200 becomes 230 when
    // isAdd is true and 170 when it is false.
    return isAdd ? value * per / 100.0f + value : (100.0f - per) * value / 100.0f;
}

// This counter has no field of its own; it is read from the store on each call, and the setter
// below writes straight back to it.
int GameBean::WatchVideoCount() { return SaveKeys::GetInt("WatchVideoCount", 0); }

void GameBean::WatchVideoCount(int value) {
    PlayerPrefs::SetInt("WatchVideoCount", value);
    PlayerPrefs::Save();
}

// --- Save operations ---

void GameBean::savePlayerData() {
    PlayerPrefs::SetInt("playerGolds", playerGolds);
    PlayerPrefs::SetInt("playerKeyNum", playerKeyNum);
    // totalPrice is stored under a key that does not match its name, and readGameSave reads the
    // same one. Changing it on either side would lose the amount players already have stored.
    PlayerPrefs::SetFloat("useGems", totalPrice);
    PlayerPrefs::SetInt("isVip", isVip);
    setIndexed("playerProp", playerProp);
    PlayerPrefs::Save();
}

void GameBean::saveGameData() {
    PlayerPrefs::SetInt("rate_playLevelCount", rate_playLevelCount);
    PlayerPrefs::SetInt("currentLevelID", currentLevelID);
    PlayerPrefs::SetInt("gameLanguage", gameLanguage);
    // Comes after the three values above so that its commit includes them; saveLevelData may
    // return without committing anything.
    savePlayerData();
    saveLevelData();
}

void GameBean::saveLevelData() {
    // A list repaired at load is not written over the stored one until it holds new progress.
    if (levelBeanKept && levelBeanList == levelBeanAtLoad) return;
    // Once there is new progress the comparison is over for good, and later calls write the list
    // even if it equals the loaded one again.
    levelBeanKept = false;
    PlayerPrefs::SetString("levelBean", LevelBean::ListToJson(levelBeanList));
    PlayerPrefs::Save();
}

// The count and the time of the next point are saved together because whileUpdateEnergyTime works
// out the points due from both; storing one without the other would credit too many or too few at
// the next start.
void GameBean::savePlayerEnergy() {
    PlayerPrefs::SetInt("playerEnergy", playerEnergy);
    WriteTime("playerAddEnergyTime", playerAddEnergyTime);
    WriteTime("date_infiniteEnergy", date_infiniteEnergy);
    PlayerPrefs::Save();
}

void GameBean::saveSound() {
    PlayerPrefs::SetInt("isSoundOn", isSoundOn);
    PlayerPrefs::SetInt("isMusicOn", isMusicOn);
    PlayerPrefs::Save();
}

void GameBean::saveBallSaMode() { PlayerPrefs::SetInt("isSeMangMode", isSeMangMode); }

void GameBean::saveSignData() {
    PlayerPrefs::SetInt("signDay", signDay);
    PlayerPrefs::SetInt("isSignToDay", isSignToDay);
    WriteTime("signTime", signTime);
    PlayerPrefs::Save();
}

void GameBean::saveSkinState() {
    setIndexed("skin_state_p", skin_state_p);
    setIndexed("skin_state_d", skin_state_d);
}

void GameBean::saveEndlessData() {
    setIndexed("endlessStarCollect", endlessStarCollect);
    PlayerPrefs::SetInt("endlessEnterTicket", endlessEnterTicket);
    PlayerPrefs::SetInt("endlessGetEnterTicket", endlessGetEnterTicket);
    PlayerPrefs::Save();
}

void GameBean::saveSkillData() {
    PlayerPrefs::SetInt("skill_select_index", skill_select_index);
    setIndexed("skillLv", skillLv);
}

void GameBean::saveXinShou() {
    PlayerPrefs::SetInt("xinshou_conut", xinshou_conut);
    PlayerPrefs::SetInt("isBuyXinShouLibao", isBuyXinShouLibao);
    PlayerPrefs::SetInt("canBuyXinShou", canBuyXinShou);
    WriteTime("dateTime_xinshou", dateTime_xinshou);
}

void GameBean::saveAdValuesData() {
    PlayerPrefs::SetInt("adsWatchValues", adsWatchValues);
    PlayerPrefs::SetInt("adsFloatWatchValues", adsFloatWatchValues);
    // Stamped on each call, not just during loading, so the daily reset in readGameSave measures
    // from the last time any advert data was saved.
    time_ad = now();
    WriteTime("time_ad", time_ad);
    WriteTime("adsCdTime", adsCdTime);
    WriteTime("adsAwheelCdTime", adsAwheelCdTime);
    PlayerPrefs::Save();
}

void GameBean::saveRateData() {
    PlayerPrefs::SetInt("rate_playLevelCount", rate_playLevelCount);
    PlayerPrefs::SetInt("isRateGame", isRateGame);
    PlayerPrefs::SetInt("isShowRateGame", isShowRateGame);
    PlayerPrefs::Save();
}

void GameBean::saveAdsState() {
    HarloManager::SetBlockAd(true);
    PlayerPrefs::SetInt("isAdState", 1);
}

void GameBean::saveFreeBoxData() { WriteTime("dt_FreeBoxCd", dt_FreeBoxCd); }

void GameBean::saveTodayAdsReviveNum() { PlayerPrefs::SetInt("todayAdsReviveNum", todayAdsReviveNum); }

void GameBean::saveReviveData() {
    PlayerPrefs::SetInt("revivePackageState", revivePackageState);
    PlayerPrefs::SetInt("revivePackageShow", revivePackageShow);
    WriteTime("dt_showRevivePackageTime", dt_showRevivePackageTime);
}

void GameBean::savePigData() {
    PlayerPrefs::SetInt("pigLv", pigLv);
    PlayerPrefs::SetInt("isFirstShowPig", isFirstShowPig);
    PlayerPrefs::SetInt("pigSaveCurrentGold", pigSaveCurrentGold);
}

void GameBean::saveAwheelData() {
    PlayerPrefs::SetInt("awheelGetAwradsCount", awheelGetAwradsCount);
    PlayerPrefs::SetInt("adsAwheelFreeState", adsAwheelFreeState);
    PlayerPrefs::SetInt("adsAwheelCount", adsAwheelCount);
}

void GameBean::SaveJiangLiLv() {
    PlayerPrefs::SetInt("jiangliLv", jiangliLv);
    PlayerPrefs::SetInt("jiangliIndex", jiangliIndex);
    WriteTime("dateTime_jiangliLv", dateTime_jiangliLv);
}

void GameBean::SaveTopRewards() {
    PlayerPrefs::SetInt("topRewardsLv", topRewardsLv);
    PlayerPrefs::SetInt("topRewardsLvCount", topRewardsLvCount);
    PlayerPrefs::SetInt("topRewardsWin", topRewardsWin);
    PlayerPrefs::SetInt("topRewardsIndex", topRewardsIndex);
    WriteTime("dateTime_topRewards", dateTime_topRewards);
    PlayerPrefs::Save();
}

void GameBean::SaveLimitedGifts() {
    PlayerPrefs::SetInt("limitdGiftsBuy_0", limitdGiftsBuy_0);
    PlayerPrefs::SetInt("limitdGiftsBuy_1", limitdGiftsBuy_1);
    PlayerPrefs::SetInt("limitedGiftsIndex", limitedGiftsIndex);
    WriteTime("dateTime_limitedGifts", dateTime_limitedGifts);
    PlayerPrefs::Save();
}

void GameBean::SaveFreeNewGifts() {
    PlayerPrefs::SetInt("newGiftsAdsClick", newGiftsAdsClick);
    PlayerPrefs::SetInt("newGiftsActivity", newGiftsActivity);
    PlayerPrefs::SetInt("newGiftsProgress", newGiftsProgress);
    PlayerPrefs::SetInt("newGiftsAdsAddNum", newGiftsAdsAddNum);
    WriteTime("dateTime_newGifts", dateTime_newGifts);
    PlayerPrefs::Save();
}

void GameBean::saveLogOutTime() {
    logOutTime = now();
    WriteTime("logOutTime", logOutTime);
}

// --- Energy, cooldowns and offline time ---

bool GameBean::IsCdOver(const DateTime& end) { return end.ticks - now().ticks <= 0; }

// Runs on each updateTime event and adds at most one point per call. A bar at or above the cap is
// left alone, which keeps bought energy. The next time is counted from the previous due time and
// not from now, so a late tick does not delay later points: a point due at 12:00 and added at
// 12:00:01 is followed by one at 12:10. The time is not moved when already past the cap, since
// ReduceEnergy restarts it from full.
void GameBean::updateEnergyTime() {
    if (playerEnergy >= ENERGYMAX || playerAddEnergyTime.ticks - now().ticks > 0) return;
    playerEnergy = Wallet::SaturatingAdd(playerEnergy, 1, Wallet::Max(Balance::Energy));
    if (playerEnergy > ENERGYMAX)
        playerEnergy = ENERGYMAX;
    else
        playerAddEnergyTime = addMinutes(playerAddEnergyTime, EnergyRecoverTime);
    FuncUpdateHUD();
    savePlayerEnergy();
}

void GameBean::whileUpdateEnergyTime() {
    // The points due, counted in one step rather than one loop turn each: a damaged count far below the cap must
    // not stall the start.
    const DateTime t = now();
    if (playerEnergy < ENERGYMAX && playerAddEnergyTime.ticks - t.ticks <= 0) {
        // Widened before subtracting, because a strongly negative saved count would overflow an
        // int here.
        const std::int64_t missing = static_cast<std::int64_t>(ENERGYMAX) - playerEnergy;
        std::int64_t due = missing;
        // With a recovery time of 0 or less there is nothing to divide by, so the whole missing
        // amount is treated as due.
        if (EnergyRecoverTime > 0) {
            const std::int64_t step = EnergyRecoverTime * kTicksPerMinute;
            // The added 1 is the point due at playerAddEnergyTime itself. With a cap of 5, energy
            // 2 and a point due at 12:00, a start at 12:25 gives 25 / 10 + 1 = 3 points, and a
            // start at 12:05 gives 1. Points beyond the cap are cut off by `missing`.
            due = std::min(missing, (t.ticks - playerAddEnergyTime.ticks) / step + 1);
        }
        playerEnergy = Wallet::SaturatingAdd(playerEnergy, due, Wallet::Max(Balance::Energy));
        // Moves on from the old due time so that waiting already done is kept: in the 12:05 case
        // the next point comes at 12:10, not 12:15.
        playerAddEnergyTime = addMinutes(playerAddEnergyTime, due * EnergyRecoverTime);
    }
    savePlayerEnergy();
}

// Spends one point, or nothing while unlimited energy runs. The timer is set only when leaving
// exactly the cap: with a cap of 5, going from 7 to 6 does not touch it, 5 to 4 puts the next
// point a full interval from now, and 4 to 3 keeps the wait already running.
void GameBean::ReduceEnergy() {
    const DateTime t = now();
    if (date_infiniteEnergy.ticks - t.ticks > 0) return;
    // Regeneration starts when the bar drops below full.
    if (playerEnergy == ENERGYMAX) playerAddEnergyTime = addMinutes(t, EnergyRecoverTime);
    // The caller checked there is a point to spend; an empty bar stays empty rather than going below 0.
    playerEnergy = Wallet::SaturatingAdd(playerEnergy, -1, Wallet::Max(Balance::Energy));
    savePlayerEnergy();
}

void GameBean::AddInfiniteEnergyTime(int minutes) {
    // Without this a call with 0 minutes would still fill the bar further down.
    if (minutes == 0) return;
    const DateTime t = now();
    // Time still running is extended from its end, so 30 minutes left plus 60 make 90. Time that
    // has run out, or was never set, starts again from now.
    if (date_infiniteEnergy.ticks - t.ticks <= 0)
        date_infiniteEnergy = addMinutes(t, minutes);
    else
        date_infiniteEnergy = addMinutes(date_infiniteEnergy, minutes);
    // Fill the bar, but keep energy bought above the cap.
    playerEnergy = std::max(playerEnergy, ENERGYMAX);
    savePlayerEnergy();
}

bool GameBean::IsEnoughEnergy() { return playerEnergy > 0; }

// Energy above the cap is shown as it is, for example "7/5".
std::string GameBean::GetEnergy() { return std::to_string(playerEnergy) + "/" + std::to_string(ENERGYMAX); }

// Outside the USA the answer depends only on level progress: at least 8 cleared levels without a
// key, or the remote threshold for the key. In the USA the key is ignored and a true answer also
// reloads the spacing counter, so ask only when the advert is really about to be shown.
bool GameBean::getInsterstitialCdReady(const std::string& key) {
    const int p = getLevelProgrees();
    if (!FrameworkInit::IsUSA()) {
        if (key.empty()) return p > 7;
        return p >= HarloManager::GetObrinRemoteConfigInt(key);
    }
    // showInsterstitialCount is not saved and begins at 0, so the first request of a session with
    // 8 cleared levels is granted. This method does not lower the counter itself.
    if (p < 8 || showInsterstitialCount > 0) return false;
    const int spacing = FrameworkInit::GetRemoteConfigInt("ads_usa_interstitial");
    showInsterstitialCount = spacing;
    return true;
}

// Raises offLineOffer at most once per session for a player with progress. An absence of 30
// minutes or less, or a negative one after the clock was set back, returns without setting
// isShowOffLine, so a later call can still make the offer.
void GameBean::showOffLine() {
    if (isFristInGame == 0 || getLevelProgrees() <= 0 || isShowOffLine) return;
    logOutTime = ReadTime("logOutTime");
    const std::int64_t span = now().ticks - logOutTime.ticks;
    const double minutes = static_cast<double>(span) / static_cast<double>(kTicksPerMinute);
    double hours = static_cast<double>(span) / static_cast<double>(kTicksPerHour);
    if (minutes <= 30) return;
    // The offered hours are capped at 20, then lowered by one and cut to whole hours: 45 minutes
    // and 1.5 hours both give 0, 5.5 hours give 4, and 30 hours give 19. The span passed alongside
    // is the full absence, without the cap.
    hours = std::min(hours, 20.0);
    if (hours >= 1) hours -= 1;
    offLineOffer.Invoke(static_cast<int>(std::trunc(hours)), span);
    isShowOffLine = true;
}
