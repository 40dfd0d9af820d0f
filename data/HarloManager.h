#pragma once
// The publisher build's analytics, privacy pages and remote values over the platform SDK class. Every call is
// gated to the publisher build on a phone; elsewhere nothing is sent and the getters return empty text or 0.
#include <string>

#include "engine/core/Component.h"
#include "platform/sdk/NEW_EVENT.h"

class HarloManager : public engine::Component {
public:
    static const std::string JAVA_CLASS;  // the platform SDK class
    static bool pay_estimate;             // payments enabled; read before the first frame

    // Advert placements.
    static constexpr const char* PAGE_FREECOIN = "freeCoin";
    static constexpr const char* PAGE_TURNTABLE = "turnTable";
    static constexpr const char* PAGE_TICKETS = "tickets";
    static constexpr const char* PAGE_BALLOON = "balloon";
    static constexpr const char* PAGE_FREESPIRIT = "freeSpirit";
    static constexpr const char* PAGE_REVIVE = "revive";
    static constexpr const char* PAGE_IVFAILED = "ivFailed";
    static constexpr const char* PAGE_LEVELPROP = "levelProp";
    static constexpr const char* PAGE_SETTLEMENTDOUBLE = "settlementDouble";
    static constexpr const char* PAGE_IVWIN = "ivWin";
    static constexpr const char* PAGE_IVPAUSE1 = "ivPause1";
    static constexpr const char* PAGE_IVPAUSE2 = "ivPause2";
    static constexpr const char* PAGE_TASK = "task";
    static constexpr const char* PAGE_TREASUREBOX = "treasureBox";
    static constexpr const char* PAGE_IVSIGNIN = "ivSignin";
    static constexpr const char* PAGE_PROGRESS = "progress";
    static constexpr const char* PAGE_SHOPCOIN = "shopCoin";
    static constexpr const char* PAGE_SHOPCOIN1 = "shopCoin1";
    static constexpr const char* PAGE_CLOSESIGN = "closeSign";
    static constexpr const char* PAGE_DOUBLEBOX = "doubleBox";
    static constexpr const char* PAGE_DOUBLETASK = "doubleTask";
    static constexpr const char* PAGE_TNS = "kolreward";
    static constexpr const char* PAGE_VIDEO1_LEVEL3 = "video1_level3";
    static constexpr const char* PAGE_VIDEO1_LEVEL4 = "video1_level4";
    static constexpr const char* PAGE_VIDEO1_LEVEL5 = "video1_level5";
    static constexpr const char* PAGE_VIDEO1_LEVEL6 = "video1_level6";
    static constexpr const char* PAGE_VIDEO1_LEVEL7 = "video1_level7";
    static constexpr const char* PAGE_VIDEO1_LEVEL11 = "video1_level11";
    static constexpr const char* PAGE_VIDEO1_LEVEL20 = "video1_level20";
    static constexpr const char* PAGE_VIDEO2_LEVEL4 = "video2_level4";
    static constexpr const char* PAGE_VIDEO2_LEVEL7 = "video2_level7";
    static constexpr const char* PAGE_VIDEO2_LEVEL11 = "video2_level11";
    static constexpr const char* PAGE_VIDEO2_LEVEL20 = "video2_level20";
    static constexpr const char* PAGE_VIDEO3_LEVEL11 = "video3_level11";
    static constexpr const char* PAGE_VIDEO3_LEVEL20 = "video3_level20";
    static constexpr const char* PAGE_LEVEL7_LEVE1 = "level7_Leve1";
    static constexpr const char* PAGE_LEVEL11_LEVE1 = "level11_Leve1";
    static constexpr const char* PAGE_LEVEL14_LEVE1 = "level14_Leve1";
    static constexpr const char* PAGE_LEVEL7_SHOP = "level7_shop";
    static constexpr const char* PAGE_LEVEL11_SHOP = "level11_shop";

    static bool isPhonePlatform();  // same gate as VeskPlatform's

    // Reports.
    static void GameUiShow(const std::string& pageName);
    static void GameUiClick(const std::string& pageName);
    static void OnCustomEvent(const std::string& eventName);
    static void OnLevelStart(const std::string& levelId);
    static void OnLevelFinish(const std::string& levelId);
    static void OnLevelFailed(const std::string& levelId);
    static void OnLevelGiveUp(const std::string& levelId);
    static void OnUnlockLevel(const std::string& levelId);
    static void SetBlockAd(bool isBlockAd);
    static void SetPlayingGame(bool playingGame);

    // Remote values.
    static std::string GetObrinRemoteConfigString(const std::string& key);
    static int GetObrinRemoteConfigInt(const std::string& key);

    // Legal pages.
    static void ShowPrivacyPolicy();
    static void ShowUserProtocolDetail();
    static void ShowPrivacyPolicyDetail();
    static void ShowChildUserProtocolDetail();
    static void ShowChildPrivacyPolicyDetail();
    static void ShowUserCenter();

    // New-player steps are sent only during the first run (FrameworkInit::isNewPlayer); a step without a name sends
    // nothing. Milestones are sent in every run.
    static void OnNewPlayerEvent(int step);
    static void OnNewEvent(NEW_EVENT evnt);
    // The event name of a new-player step; empty for a step without one.
    static std::string NewPlayerEventName(int step);

    void Start() override;

    static void ResetForTests();
};
