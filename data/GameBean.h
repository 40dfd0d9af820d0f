#pragma once
// The player's persistent state: class-wide fields that every screen reads and writes directly, loaded from the
// preference store once at start-up and written back group by group through the save operations below. Points in
// time are kept as engine::DateTime and stored as the decimal text of their tick count.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelBean.h"
#include "engine/core/Event.h"
#include "engine/device/DateTime.h"
#include "platform/audio/AudioSwitches.h"
#include "platform/text/LanguageSetting.h"

class GameBean {
public:
    // The single instance; the first call builds it (init, readGameSave, energy tick subscription).
    static GameBean* instance();
    static bool exists();

    // --- Progress and balances ---
    static int playDayTime;
    static int currentLevelID;
    static int currentChapterID;
    static int selectGameMode;  // 0 levels, 1 endless
    static int playerGolds;
    static int playerKeyNum;
    static int isVip;
    static float totalPrice;  // key "useGems"
    static float playerPurchaseTotal;
    static int isSeMangMode;
    static int isFristInGame;
    // The interface language and the sound and music switches are held where the text and the audio read them;
    // the save state loads and saves them under these names.
    static inline int& gameLanguage = LanguageSetting::gameLanguage;
    static inline int& isSoundOn = AudioSwitches::isSoundOn;
    static inline int& isMusicOn = AudioSwitches::isMusicOn;
    static std::vector<int> playerProp;  // 7 props
    static std::vector<LevelBean> levelBeanList;

    // --- Energy ---
    static int playerEnergy;
    static engine::DateTime playerAddEnergyTime;  // next point due
    static engine::DateTime date_infiniteEnergy;  // end of unlimited energy
    static int ENERGYMAX;
    static int EnergyRecoverTime;  // minutes per point
    static int EnergyAdsRewarded;
    static int EnergyGoldRewarded;
    static int EnergyPurchaseRewarded;
    static int BuyEnergyCost;

    // --- Revives ---
    static int todayAdsReviveNum;
    static int AdsReviveNumMax_US;
    static int AdsReviveNumMax_T2;
    static int AdsReviveNumMax_Other;
    static int revivePackageState;
    static int revivePackageShow;
    static engine::DateTime dt_showRevivePackageTime;

    // --- Skins, skills, endless ---
    static std::vector<int> skin_state_p;        // 3
    static std::vector<int> skin_state_d;        // 3
    static std::vector<int> endlessStarCollect;  // one per endless level row
    static int endlessEnterTicket;
    static int endlessGetEnterTicket;
    static int endlessEnterTicketMax;
    static int skill_select_index;
    static std::vector<int> skillLv;  // 3

    // --- New-player pack, rating ---
    static engine::DateTime dateTime_xinshou;
    static int xinshou_conut;
    static int isBuyXinShouLibao;
    static int canBuyXinShou;
    static int isRateGame;
    static int isShowRateGame;
    static int rate_playLevelCount;
    static int rate_playerLevelMin;
    static int rate_playerLevelMax;

    // --- Adverts and cooldowns ---
    static int cdTime;
    static int adsWatchValues;
    static int adsFloatWatchValues;
    static engine::DateTime time_ad;
    static engine::DateTime adsCdTime;
    static engine::DateTime adsAwheelCdTime;
    static int isAdState;
    static engine::DateTime adsLevelInforRandomItemCdTime;
    static int showInsterstitialCount;
    static engine::DateTime dt_FreeBoxCd;
    static int time_freeBoxCd;

    // --- Sign-in, offline, piggy bank ---
    static int signDay;
    static int isSignToDay;
    static engine::DateTime signTime;
    static engine::DateTime logOutTime;
    static bool isShowOffLine;
    static int pigLv;
    static int isFirstShowPig;
    static int pigSaveCurrentGold;

    // --- Wheels and timed events ---
    static int awheelGetAwradsCount;
    static int adsAwheelFreeState;
    static int adsAwheelCount;
    static int jiangliLv;
    static int jiangliIndex;
    static engine::DateTime dateTime_jiangliLv;
    static bool jiangliActivity;
    static int topRewardsLv;
    static int topRewardsLvCount;
    static int topRewardsIndex;
    static int topRewardsWin;
    static engine::DateTime dateTime_topRewards;
    static bool topRewardsActivity;
    static bool limitedGiftsActivity;
    static int limitedGiftsIndex;
    static int limitdGiftsBuy_0;
    static int limitdGiftsBuy_1;
    static engine::DateTime dateTime_limitedGifts;
    static int newGiftsActivity;
    static int newGiftsProgress;
    static int newGiftsAdsClick;
    static int newGiftsAdsAddNum;
    static engine::DateTime dateTime_newGifts;
    static int freeNewGiftsOpenTime;  // hours
    static int newGiftsProgressNeed;

    // --- Callback lists ---
    static engine::Event<> updateHUD;                                         // balances changed
    static inline engine::Event<>& updateText = LanguageSetting::updateText;  // language changed
    static engine::Event<> updateTime;                                        // once a second
    static void FuncUpdateHUD();
    static void FuncUpdateTEXT();
    static void FuncUpdateTIME();

    // Hooks for screens above this layer. The offline earnings pop-up subscribes to offLineOffer and receives the
    // whole hours to offer and the full span away in DateTime ticks (100 ns).
    static engine::Event<int, std::int64_t> offLineOffer;
    // The tutorial's prop-guide index was set by the first-start rules (the tutorial keeps it class-wide).
    static engine::Event<int> guidePropIndexChanged;
    // The free new-player gift restarted: an open level information screen refreshes its gift progress.
    static engine::Event<> newGiftsProgressChanged;

    // --- Loading ---
    static void init();
    static void readGameSave();

    // --- Progress, coins, events ---
    static int getLevelProgrees();
    // Adds (negative: spends) coins through the wallet; false when a spend was refused.
    static bool addPlayerGolds(int value, bool isUpdate);
    static int getEndlessStar();
    static int getEndlessStarMax();
    static void initFreeNewGiftsData();
    static int GetNewGiftsProgress();
    static float getSkillValue(float value, bool isAdd);
    // The last level of the skill table's rows for `skill` (its row count − 1); 0 for an unknown skill.
    static int highestSkillLevel(int skill);
    static void clampSkillLevels();
    static int WatchVideoCount();
    static void WatchVideoCount(int value);  // commits

    // --- Save operations (the commented ones commit) ---
    static void savePlayerData();    // commits
    static void saveGameData();      // commits
    static void saveLevelData();     // commits
    static void savePlayerEnergy();  // commits
    static void saveSound();         // commits
    static void saveBallSaMode();
    static void saveSignData();  // commits
    // The sign-in's daily reset: on a later calendar day than the last sign-in, today's claim opens again and a
    // finished cycle (past day 15) starts over. True when it applied; saves nothing.
    static bool resetSignForNewDay(const engine::DateTime& now);
    static void saveSkinState();
    static void saveEndlessData();  // commits
    static void saveSkillData();
    static void saveXinShou();
    static void saveAdValuesData();  // commits; stamps time_ad with now
    static void saveRateData();      // commits
    static void saveAdsState();
    static void saveFreeBoxData();
    static void saveTodayAdsReviveNum();
    static void saveReviveData();
    static void savePigData();
    static void saveAwheelData();
    static void SaveJiangLiLv();
    static void SaveTopRewards();    // commits
    static void SaveLimitedGifts();  // commits
    static void SaveFreeNewGifts();  // commits
    // Stamps logOutTime with now and stores it (no commit): focus loss, app end, first start, offline collection.
    static void saveLogOutTime();

    // --- Energy, cooldowns and offline time ---
    static void updateEnergyTime();
    static void whileUpdateEnergyTime();
    static void ReduceEnergy();
    static void AddInfiniteEnergyTime(int minutes);
    static bool IsEnoughEnergy();
    static std::string GetEnergy();
    static bool getInsterstitialCdReady(const std::string& key);
    static void showOffLine();
    // A cooldown stored as its end time is over once the end minus now is zero or less.
    static bool IsCdOver(const engine::DateTime& end);
    // The daily advert-revive count for the platform's country.
    static int GetCountryReviveMax();

    // --- Stored points in time ---
    static std::string TimeToText(const engine::DateTime& t);
    // A missing entry reads as tick 0; an entry that is not a decimal tick count is logged and reads as tick 0.
    static engine::DateTime ReadTime(std::string_view key);
    static void WriteTime(std::string_view key, const engine::DateTime& t);
    // Whole calendar days from the date of `from` to the date of `to`.
    static std::int64_t CalendarDaysBetween(const engine::DateTime& from, const engine::DateTime& to);

    static void ResetForTests();

private:
    GameBean();
    // A "levelBean" that was damaged when loaded, and the list made of it: kept off the store until it changes.
    static bool levelBeanKept;
    static std::vector<LevelBean> levelBeanAtLoad;
    static void loadLevelProgress();
    static void applyDebugLevelSwitches();
};
