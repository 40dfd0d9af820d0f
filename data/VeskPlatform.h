#pragma once
// Facade over the platform SDK class for adverts, purchases, cloud save, leaderboards, the store page and remote
// switches, and the component that receives the SDK's answers. Every operation passes a gate first; with the gate
// closed (any desktop, the SDK switched off, no framework) it makes no call and returns its fallback, so the game
// runs unchanged without the SDK.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class VeskPlatform : public engine::Component {
public:
    static const std::string JAVA_CLASS;  // "vesk.common.VeskPlatform"

    // Callback lists. A video reward: FinishWatchVideo.Clear(), FinishWatchVideo.Add(reward), ShowVideo(page, true).
    static engine::Event<int, const std::string&> PurchaseItemComplete;  // (result, purchase info)
    static engine::Event<> FinishWatchVideo;
    static engine::Event<> FinishWatchGift;
    static engine::Event<int> FinishOffer;  // coins to add
    // The cloud save's answers (GooglePlaySaveControl subscribes at start-up): the loaded text, a finished upload,
    // the cloud copy for an automatic upload (empty: none), a failed load, a finished sign-in.
    static engine::Event<const std::string&> SnapshotLoaded;
    static engine::Event<> SnapshotSaved;
    static engine::Event<const std::string&> SnapshotAutoSaved;
    static engine::Event<> SnapshotLoadedErr;
    static engine::Event<> GoogleSignInCompleted;

    // Hooks for the screens above this library, which subscribe while they exist.
    static engine::Event<const std::string&, int> onTaskProgress;                // (task type, added value)
    static engine::Event<const std::vector<std::pair<int, int>>&> onShowGetRes;  // reward rows (type, amount)
    static engine::Event<> onRateRewarded;                                       // the lobby's closeRate

    // Gates.
    static bool isPhonePlatform();   // the framework exists, its isUseSdk is on, and the device is a phone
    static bool isStoreBuild();      // phone and isGoogleVersion
    static bool isPublisherBuild();  // phone and not isGoogleVersion
    // The framework's switches (off without a framework).
    static bool isUseSdk();
    static bool isGoogleVersion();

    // Adverts ("page" calls: the store build passes no page).
    // True when no SDK is in use, so a video reward is granted at once: it then counts for the video task ("1") as
    // a watched video does. Every path that grants a video reward without a video asks this.
    static bool GrantVideoWithoutSdk();
    static bool HasVideo(const std::string& eventType);
    static void ShowVideo(const std::string& eventType, bool isAwardeAd);
    static bool HasInterstitial(const std::string& eventType);
    static void ShowInterstitial(const std::string& eventType, bool isAwardeAd);
    static void ShowInterstitialVideoAd(const std::string& eventType);
    static bool HasNative(const std::string& eventType);
    static void ShowNative(const std::string& eventType, float x, float y, float width, float height);
    static void HideNative();
    static void ReloadAds();

    // Purchases.
    static void PurchaseItem(const std::string& sku);
    static void CheckPay();
    static void PurchaseInit(const std::vector<std::string>& skus);
    static void PurchaseRestore();
    static void ShowCannotPay();

    // Cloud save and leaderboards (errors are logged and swallowed).
    static void cloudSave(const std::string& value, bool showLoading);
    static void cloudLoad();
    static void AutoCloudSave();
    static void showLeaderboards();
    static void uploadLeaderboardsScore(int value);

    // Remote switches and device facts.
    static bool getSwichState(const std::string& swichType);
    static std::string CountryCode();
    static std::string GetChannel();
    static std::string GetIMEI();
    static int GetVersionCode();
    static std::string GetVersionName();
    static std::string GetPackageName();
    static bool IsOpenNetWork();

    // Store page, sharing, contact, exit.
    static void GotoMarket(bool isSetting);
    static void ShowRate();
    static void ShowShare();
    static void ShowMoreGame();
    static void ContactUs();
    static void ShowExitDialog();
    static void ExitGame();

    // Offered by the facade, not used by the game's screens.
    static void PlayVibrator();
    static void CopyImageToPhotoForder(const std::string& sourcePath);
    static void SendEmail(const std::string& filePath);
    static void callTel();
    static void sendEmailTo();
    static void skipQQChat();
    static void StartCustomNativeAd();
    static void ShowStartCustomNativeAd();
    static bool showAdTip();
    static void ShowParentsMail();
    static void SetHomeInsterstitial(bool bHomeShow);
    static void ShowOffer();
    static void ShowMore();
    static void ShowGift();
    static void ShowIcon(float width, float height, float x, float y);
    static void HideIcon();
    static bool HasOffer();
    static bool HasMore();
    static bool HasIcon();
    static bool HasGift();

    // SDK answers (also reachable as engine messages of the same names).
    static void onFinishWatchVideo(std::string_view text);
    static void onFinishWatchGift(std::string_view text);
    static void onPurchaseItemComplete(std::string_view info);
    static void onFinishOffer(std::string_view value);
    static void rateRewarde();

    bool OnMessage(std::string_view method, std::string_view text) override;

    static void ResetForTests();
};
