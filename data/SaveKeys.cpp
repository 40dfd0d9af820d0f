/*
 * Holds the table of save entries with their ranges and applies it to integers read from the
 * store. GetInt fetches the stored number and passes it to Clamp, which looks up the row with
 * Find; a number that had to change is logged and its original text goes to KeepRefused. The table
 * is built on first use and never altered afterwards, so the row pointers that Find returns stay
 * valid. Members turns a row back into concrete key names.
 */
#include "data/SaveKeys.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using K = SaveKey::Kind;
constexpr std::int64_t kCoins = SaveKeys::kCoinsMax;
constexpr std::int64_t kCount = SaveKeys::kCountMax;
constexpr std::int64_t kStock = SaveKeys::kStockMax;
constexpr std::int64_t kTicks = SaveKeys::kMaxTicks;

// The helpers below fill SaveKey by position, so a change to the order of its fields must be
// followed in each of them.
SaveKey Int(std::string_view name, std::int64_t min, std::int64_t max) {
    return {name, K::Int, min, max, false, 1, {}};
}
SaveKey Flag(std::string_view name) { return Int(name, 0, 1); }
SaveKey Time(std::string_view name) { return {name, K::Time, 0, kTicks, false, 1, {}}; }
// sweep only sets how many names Members lists; Find accepts any suffix. With the prefix
// "playerProp" and a sweep of 7, Members gives "playerProp0" to "playerProp6".
SaveKey Family(std::string_view prefix, std::int64_t min, std::int64_t max, int sweep) {
    return {prefix, K::Int, min, max, true, sweep, {}};
}
// The last value sets outsideReadsDefault. A stored 7 under "skin_state_p0" therefore reads as the
// caller's default, not as the upper bound 2.
SaveKey Choice(std::string_view name, std::int64_t max, bool family, int sweep) {
    return {name, K::Int, 0, max, family, sweep, {}, true};
}
// The sweep count is 0 because Members builds the one name from the example text: "purchase" and
// "noads" give "purchasenoads".
SaveKey Named(std::string_view prefix, std::int64_t min, std::int64_t max, std::string_view example) {
    return {prefix, K::Int, min, max, true, 0, example};
}

}  // namespace

// The names are views of string literals, which live as long as the program; a row made from a
// temporary string would dangle.
const std::vector<SaveKey>& SaveKeys::All() {
    static const std::vector<SaveKey> table = {
        // Balances.
        Int("playerGolds", 0, kCoins),
        Int("playerKeyNum", 0, kStock),
        Int("playerEnergy", 0, kStock),
        Family("playerProp", 0, kStock, 7),
        Int("endlessEnterTicket", 0, kStock),
        Int("endlessGetEnterTicket", 0, kStock),
        Int("chipNum", 0, kStock),
        Int("pigSaveCurrentGold", 0, kCoins),
        // Progress and settings.
        Int("playDayTime", -1, kCount),
        Int("currentLevelID", 0, 9'999),
        Flag("isVip"),
        Flag("isSeMangMode"),
        Flag("isFristInGame"),
        Int("gameLanguage", 0, 8),
        Flag("isSoundOn"),
        Flag("isMusicOn"),
        Int("todayAdsReviveNum", 0, 99),
        Choice("skin_state_p", 2, true, 3),
        Choice("skin_state_d", 2, true, 3),
        Family("endlessStarCollect", 0, 5, 3),
        Choice("skill_select_index", 2, false, 1),
        Family("skillLv", 0, 99, 3),
        // Offers, adverts, sign-in, piggy bank.
        Int("xinshou_conut", 0, kCount),
        Flag("isBuyXinShouLibao"),
        Flag("canBuyXinShou"),
        Flag("isRateGame"),
        Flag("isShowRateGame"),
        Int("rate_playLevelCount", -1, kCount),
        Int("adsWatchValues", 0, kCount),
        Int("adsFloatWatchValues", 0, kCount),
        Flag("isAdState"),
        Int("signDay", 0, 15),
        Int("isSignToDay", 0, 2),  // 2: claimed doubled
        Int("revivePackageState", 0, 2),
        Flag("revivePackageShow"),
        Int("pigLv", 0, 99),
        Flag("isFirstShowPig"),
        // Wheels and timed events.
        Int("awheelGetAwradsCount", 0, kCount),
        Flag("adsAwheelFreeState"),
        Int("adsAwheelCount", 0, kCount),
        Int("jiangliLv", 0, 3),
        Int("jiangliIndex", 0, kCount),
        Int("topRewardsLv", 0, 999),
        Int("topRewardsLvCount", 0, kCount),
        Int("topRewardsIndex", 0, kCount),
        Int("topRewardsWin", 0, kCount),
        Int("limitedGiftsIndex", 0, kCount),
        Flag("limitdGiftsBuy_0"),
        Flag("limitdGiftsBuy_1"),
        Flag("newGiftsActivity"),
        Int("newGiftsProgress", 0, kCount),
        Int("newGiftsAdsClick", 0, kCount),
        Int("newGiftsAdsAddNum", 0, kCount),
        // Points in time.
        Time("playerAddEnergyTime"),
        Time("date_infiniteEnergy"),
        Time("dt_showRevivePackageTime"),
        Time("dateTime_xinshou"),
        Time("time_ad"),
        Time("adsCdTime"),
        Time("adsAwheelCdTime"),
        Time("dt_FreeBoxCd"),
        Time("signTime"),
        Time("logOutTime"),
        Time("dateTime_jiangliLv"),
        Time("dateTime_topRewards"),
        Time("dateTime_limitedGifts"),
        Time("dateTime_newGifts"),
        Time("ChestShowVideoCd"),
        Time("dayTaskTime"),
        // Keys of other screens kept in the same store.
        Flag("isNewPlayer"),
        Flag("isOpenPropGuide"),
        Int("guidePropIndex", 0, 100),  // 10: a player from before the prop guide; 100: the tutorial skipped
        Int("guideIndex", 0, kCount),
        Int("czlbGuideStatus", 0, 4),
        Family("guidePropId", 0, 3, 7),
        Flag("CG"),
        Int("saveVersion", 0, 99),
        Int("freeSkin", 0, 3),
        Flag("firstPay"),
        Int("WatchVideoCount", 0, kCount),
        Int("NewPlayerGetAdsReward", 0, 3),
        Int("ShowVideoCount", 0, kCount),
        Family("ShowAds", 0, 1, 3),
        Flag("ShowFreeGifts"),
        Family("getEndlessReward", 0, 1, 3),
        Family("initJiangliIndex", 0, 2, 1),
        Family("initToujiangIndex", 0, 2, 1),
        Family("initlimitedGiftsIndex", 0, 2, 1),
        Int("pigGolds", 0, kCoins),
        Int("pigLevel", 0, 99),
        Flag("Sound"),
        Named("purchase", 0, 1, "noads"),
        Named("0win", 0, 1, "Game"),
        Named("0score", 0, kCount, "Game"),
        Named("0stars", 0, 3, "Game"),
    };
    return table;
}

std::vector<std::string> SaveKeys::Members(const SaveKey& k) {
    if (!k.family) return {std::string(k.name)};
    // The suffix is looked at before the count, so a family with a suffix gives exactly one key.
    if (!k.sweepSuffix.empty()) return {std::string(k.name) + std::string(k.sweepSuffix)};
    std::vector<std::string> keys;
    for (int i = 0; i < k.sweepCount; ++i) keys.push_back(std::string(k.name) + std::to_string(i));
    return keys;
}

const SaveKey* SaveKeys::Find(std::string_view key) {
    const SaveKey* best = nullptr;
    // An exact name ends the search wherever its row stands, even after a prefix has matched, so
    // the order of the rows does not matter. "0winGame" has no row of its own and gets the "0win"
    // family. A key that matches nothing gives null.
    for (const SaveKey& k : All()) {
        if (k.name == key) return &k;
        // A family member: the longest matching prefix ("guidePropIndex" has a row of its own).
        if (k.family && key.size() > k.name.size() && key.substr(0, k.name.size()) == k.name &&
            (!best || k.name.size() > best->name.size()))
            best = &k;
    }
    return best;
}

int SaveKeys::Clamp(std::string_view key, std::int64_t value) {
    const SaveKey* k = Find(key);
    // Keys without a row, and time keys, whose range does not fit an int, are only limited to what
    // an int can hold, so the cast cannot wrap.
    if (!k || k->kind != SaveKey::Kind::Int)
        return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    // For example, 12 for "gameLanguage" becomes 8 and -3 becomes 0. The bounds of Int rows must
    // themselves fit an int.
    return static_cast<int>(std::clamp(value, k->min, k->max));
}

int SaveKeys::GetInt(std::string_view key, int defaultValue) {
    // An absent key gives the default as it stands, without a range check, so a caller may use a
    // default outside the range to recognise absence.
    if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
    const int stored = engine::PlayerPrefs::GetInt(key, defaultValue);
    int value = Clamp(key, stored);
    // A "signDay" of 40 becomes 15, is logged, and leaves "40" under "signDay.refused". The entry
    // itself is not rewritten here.
    if (value != stored) {
        // The default is put in before the log line is built, so the line reports the number the
        // caller really receives.
        if (const SaveKey* k = Find(key); k && k->outsideReadsDefault) value = defaultValue;
        engine::Log::Warning("Save: \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                             ", outside its range; using " + std::to_string(value));
        KeepRefused(key, std::to_string(stored));
    }
    return value;
}

// Each key has a single side key, so it can hold one refused text at a time.
void SaveKeys::KeepRefused(std::string_view key, std::string_view raw) {
    engine::PlayerPrefs::SetString(RefusedKey(key), raw);
}
