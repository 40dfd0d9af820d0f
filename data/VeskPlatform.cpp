/*
 * Carries requests from the game to the platform's Java class and brings its answers back as
 * events. Outgoing methods go through the Call helpers, which test a Gate first and, when it is
 * closed, drop the request or return a fallback. Incoming messages enter at OnMessage, which picks
 * a handler by method name; the handler checks the text, updates the saved state where needed and
 * invokes one of the static events. Screens must subscribe before the answer arrives, since an
 * event is not kept for later listeners.
 */
#include "data/VeskPlatform.h"

#include <charconv>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "data/Wallet.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/device/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/sdk/PlatformCall.h"

static const engine::JoinReset joinReset("VeskPlatform", &VeskPlatform::ResetForTests);

using Args = PlatformCall::Args;

const std::string VeskPlatform::JAVA_CLASS = "vesk.common.VeskPlatform";
engine::Event<int, const std::string&> VeskPlatform::PurchaseItemComplete;
engine::Event<> VeskPlatform::FinishWatchVideo;
engine::Event<> VeskPlatform::FinishWatchGift;
engine::Event<int> VeskPlatform::FinishOffer;
engine::Event<const std::string&> VeskPlatform::SnapshotLoaded;
engine::Event<> VeskPlatform::SnapshotSaved;
engine::Event<const std::string&> VeskPlatform::SnapshotAutoSaved;
engine::Event<> VeskPlatform::SnapshotLoadedErr;
engine::Event<> VeskPlatform::GoogleSignInCompleted;
engine::Event<const std::string&, int> VeskPlatform::onTaskProgress;
engine::Event<const std::vector<std::pair<int, int>>&> VeskPlatform::onShowGetRes;
engine::Event<> VeskPlatform::onRateRewarded;

namespace {

// Phone covers both kinds of build; Store and Publisher split it in two, so at most one of those
// two is open at a time.
enum class Gate { Phone, Store, Publisher };

// The gate is worked out anew on each call, because its flags come from the FrameworkInit
// instance, which may not exist yet at an earlier call.
bool Open(Gate g) {
    switch (g) {
        case Gate::Phone:
            return VeskPlatform::isPhonePlatform();
        case Gate::Store:
            return VeskPlatform::isStoreBuild();
        case Gate::Publisher:
            return VeskPlatform::isPublisherBuild();
    }
    return false;
}

// With the gate closed nothing is sent and the caller is not told, so code that waits for an
// answer event needs another way on in such a build.
void Call(Gate g, const std::string& method, const Args& args = {}) {
    if (Open(g)) PlatformCall::Void(VeskPlatform::JAVA_CLASS, method, args);
}
// The fallback serves twice: it is the answer when the gate is closed, and it is also handed to
// PlatformCall. The two helpers below work the same way.
bool CallBool(Gate g, const std::string& method, const Args& args, bool fallback) {
    return Open(g) ? PlatformCall::Bool(VeskPlatform::JAVA_CLASS, method, args, fallback) : fallback;
}
int CallInt(Gate g, const std::string& method, const Args& args, int fallback) {
    return Open(g) ? PlatformCall::Int(VeskPlatform::JAVA_CLASS, method, args, fallback) : fallback;
}
std::string CallText(Gate g, const std::string& method, const Args& args, const std::string& fallback) {
    return Open(g) ? PlatformCall::Text(VeskPlatform::JAVA_CLASS, method, args, fallback) : fallback;
}

// The store build's advert calls take no page.
Args Page(const std::string& page) { return VeskPlatform::isGoogleVersion() ? Args{} : Args{page}; }
// The flag goes together with the page, so the store build receives neither and its Java methods
// are called without arguments.
Args PageFlag(const std::string& page, bool flag) {
    return VeskPlatform::isGoogleVersion() ? Args{} : Args{page, flag};
}

// Keeps the callers of a one-shot list from seeing it half-run: the list is emptied before its callbacks run, so
// a callback may register the next reward.
void RunOnce(engine::Event<>& list) {
    if (list.empty()) return;
    // Clearing after the Invoke instead would also wipe whatever a callback had just registered.
    engine::Event<> run = list;
    list.Clear();
    run.Invoke();
}

// out may already be changed when this returns false: "12x" stores 12 before the end test fails.
// Callers must look at the result before using it.
bool ParseInt(std::string_view s, int& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// False as long as no FrameworkInit exists, which keeps every gate closed until then.
bool VeskPlatform::isUseSdk() {
    FrameworkInit* fw = FrameworkInit::instance.get();
    return fw && fw->isUseSdk;
}

// Does not depend on isUseSdk or on the device, so it can be true where isStoreBuild is false.
// Fallbacks that use it rely on this.
bool VeskPlatform::isGoogleVersion() {
    FrameworkInit* fw = FrameworkInit::instance.get();
    return fw && fw->isGoogleVersion;
}

// The three tests build on each other: SDK in use and mobile device, then the version flag divides
// the result.
bool VeskPlatform::isPhonePlatform() { return isUseSdk() && engine::Device::isMobilePlatform(); }
bool VeskPlatform::isStoreBuild() { return isPhonePlatform() && isGoogleVersion(); }
bool VeskPlatform::isPublisherBuild() { return isPhonePlatform() && !isGoogleVersion(); }

bool VeskPlatform::HasVideo(const std::string& eventType) {
    // Without the SDK a video counts as available, so the reward path can go through
    // GrantVideoWithoutSdk. With the SDK on but no mobile device the answer is false.
    return CallBool(Gate::Phone, "HasVideo", Page(eventType), !isUseSdk());
}

void VeskPlatform::ShowVideo(const std::string& eventType, bool isAwardeAd) {
    // Reported before the gate is tested, so the click is passed on even where no video can be
    // shown.
    HarloManager::GameUiClick(eventType);
    Call(Gate::Phone, "ShowVideo", PageFlag(eventType, isAwardeAd));
}

bool VeskPlatform::HasInterstitial(const std::string& eventType) {
    return CallBool(Gate::Phone, "HasInterstitial", Page(eventType), false);
}

void VeskPlatform::ShowInterstitial(const std::string& eventType, bool isAwardeAd) {
    Call(Gate::Phone, "ShowInterstitial", PageFlag(eventType, isAwardeAd));
}

void VeskPlatform::ShowInterstitialVideoAd(const std::string& eventType) {
    Call(Gate::Phone, "ShowInterstitialVideoAd", Page(eventType));
}

bool VeskPlatform::HasNative(const std::string& eventType) {
    return CallBool(Gate::Phone, "HasNative", Page(eventType), true);
}

void VeskPlatform::ShowNative(const std::string& eventType, float x, float y, float width, float height) {
    Call(Gate::Phone, "ShowNative", {eventType, x, y, width, height});
}

void VeskPlatform::HideNative() { Call(Gate::Phone, "HideNative"); }
void VeskPlatform::ReloadAds() { Call(Gate::Phone, "ReloadAds"); }

void VeskPlatform::PurchaseItem(const std::string& sku) { Call(Gate::Phone, "PurchaseItem", {sku}); }
// Requests through the Publisher gate do nothing in the store build, and those through the Store
// gate do nothing in the publisher build. Choose the gate by which Java class has the method.
void VeskPlatform::CheckPay() { Call(Gate::Publisher, "checkPay"); }
void VeskPlatform::PurchaseInit(const std::vector<std::string>& skus) { Call(Gate::Phone, "PurchaseInit", {skus}); }
void VeskPlatform::PurchaseRestore() { Call(Gate::Phone, "PurchaseRestore"); }
void VeskPlatform::ShowCannotPay() { Call(Gate::Publisher, "ShowCannotPay"); }

void VeskPlatform::cloudSave(const std::string& value, bool showLoading) {
    Call(Gate::Phone, "cloudSave", {value, showLoading});
}
void VeskPlatform::cloudLoad() { Call(Gate::Phone, "cloudLoad"); }
void VeskPlatform::AutoCloudSave() { Call(Gate::Phone, "autoCloudSave"); }
void VeskPlatform::showLeaderboards() { Call(Gate::Phone, "showLeaderboards"); }
void VeskPlatform::uploadLeaderboardsScore(int value) { Call(Gate::Phone, "uploadLeaderboardsScore", {value}); }

bool VeskPlatform::getSwichState(const std::string& swichType) {
    // The switch is asked only in the publisher build; everywhere else, the store build included,
    // it reads as on.
    return CallBool(Gate::Publisher, "getSwichState", {swichType}, true);
}
// Only the store build asks for the country; the publisher build gets "CN" like a run without the
// SDK.
std::string VeskPlatform::CountryCode() { return CallText(Gate::Store, "getCountryZipCode", {}, "CN"); }
std::string VeskPlatform::GetChannel() { return CallText(Gate::Phone, "GetChannel", {}, ""); }
std::string VeskPlatform::GetIMEI() { return CallText(Gate::Phone, "GetIMEI", {}, "021345678120"); }
// This number and the texts around it are what the game sees when the Phone gate is closed, for
// example on a desktop.
int VeskPlatform::GetVersionCode() { return CallInt(Gate::Phone, "GetVersionCode", {}, 100); }
std::string VeskPlatform::GetVersionName() { return CallText(Gate::Phone, "GetVersionName", {}, "1.0.0"); }
std::string VeskPlatform::GetPackageName() {
    return CallText(Gate::Phone, "GetPackageName", {}, "com.corvane.marblechain");
}
bool VeskPlatform::IsOpenNetWork() { return CallBool(Gate::Phone, "IsOpenNetWork", {}, true); }

void VeskPlatform::GotoMarket(bool isSetting) { Call(Gate::Phone, "GotoMarket", {isSetting}); }
void VeskPlatform::ShowRate() { Call(Gate::Store, "ShowRate"); }
void VeskPlatform::ShowShare() { Call(Gate::Phone, "ShowShare"); }
void VeskPlatform::ShowMoreGame() { Call(Gate::Publisher, "ShowMoreGame"); }
void VeskPlatform::ContactUs() { Call(Gate::Phone, "ContactUs"); }
void VeskPlatform::ShowExitDialog() { Call(Gate::Phone, "ShowExitDialog"); }
void VeskPlatform::ExitGame() { Call(Gate::Phone, "ExitGame"); }

void VeskPlatform::PlayVibrator() { Call(Gate::Phone, "PlayVibrator"); }
void VeskPlatform::CopyImageToPhotoForder(const std::string& sourcePath) {
    Call(Gate::Phone, "CopyImageToPhotoForder", {sourcePath});
}
void VeskPlatform::SendEmail(const std::string& filePath) { Call(Gate::Phone, "SendEmail", {filePath}); }
void VeskPlatform::callTel() { Call(Gate::Phone, "callTel"); }
void VeskPlatform::sendEmailTo() { Call(Gate::Phone, "sendEmailTo"); }
void VeskPlatform::skipQQChat() { Call(Gate::Phone, "skipQQChat", {std::string("614930273")}); }
void VeskPlatform::StartCustomNativeAd() { Call(Gate::Phone, "StartCustomNativeAd"); }
void VeskPlatform::ShowStartCustomNativeAd() { Call(Gate::Publisher, "StartCustomNativeAd"); }
bool VeskPlatform::showAdTip() { return CallBool(Gate::Publisher, "showAdTip", {}, true); }
void VeskPlatform::ShowParentsMail() { Call(Gate::Store, "ShowParentsMail"); }
void VeskPlatform::SetHomeInsterstitial(bool bHomeShow) { Call(Gate::Store, "SetHomeInsterstitial", {bHomeShow}); }
void VeskPlatform::ShowOffer() { Call(Gate::Store, "ShowOffer"); }
void VeskPlatform::ShowMore() { Call(Gate::Store, "ShowMore"); }
void VeskPlatform::ShowGift() { Call(Gate::Store, "ShowGift"); }
void VeskPlatform::ShowIcon(float width, float height, float x, float y) {
    Call(Gate::Store, "ShowIcon", {width, height, x, y});
}
void VeskPlatform::HideIcon() { Call(Gate::Store, "HideIcon"); }
// The fallback follows the version flag: a store version run off a phone reports these entries as
// present, while the publisher version reports them as absent. The three queries below do the
// same.
bool VeskPlatform::HasOffer() { return CallBool(Gate::Store, "HasOffer", {}, isGoogleVersion()); }
bool VeskPlatform::HasMore() { return CallBool(Gate::Store, "HasMore", {}, isGoogleVersion()); }
bool VeskPlatform::HasIcon() { return CallBool(Gate::Store, "HasIcon", {}, isGoogleVersion()); }
bool VeskPlatform::HasGift() { return CallBool(Gate::Store, "HasGift", {}, isGoogleVersion()); }

// False means the SDK is in use and nothing has happened here. True means the task progress of a
// watched video has been raised, but FinishWatchVideo is not run and the video is not counted, so
// the reward is left to the caller.
bool VeskPlatform::GrantVideoWithoutSdk() {
    if (isUseSdk()) return false;
    onTaskProgress.Invoke("1", 1);
    return true;
}

void VeskPlatform::onFinishWatchVideo(std::string_view /*text*/) {
    // The progress and the counters come first and the reward callbacks last, so a callback
    // already sees the new video count.
    onTaskProgress.Invoke("1", 1);
    if (GameBean::playDayTime == 0) {
        int step = engine::PlayerPrefs::GetInt("NewPlayerGetAdsReward", 0);
        // Sends the events 11, 12 and 13 for the first three videos while playDayTime is 0. A
        // stored 1 becomes 2 and sends 12; once 3 is stored, no more are sent.
        if (step >= 0 && step < 3) {
            ++step;
            // Written before the event goes out, so the stored step already covers the event being
            // reported.
            engine::PlayerPrefs::SetInt("NewPlayerGetAdsReward", step);
            HarloManager::OnNewPlayerEvent(10 + step);
        }
        engine::PlayerPrefs::Save();
    }
    GameBean::WatchVideoCount(GameBean::WatchVideoCount() + 1);
    // Each callback serves one video only. With a plain Invoke, the callbacks of earlier videos
    // would pay out again on the next one.
    RunOnce(FinishWatchVideo);
}

// Subscribers stay registered here, unlike those of FinishWatchVideo, so they should subscribe
// once and not for each gift.
void VeskPlatform::onFinishWatchGift(std::string_view /*text*/) { FinishWatchGift.Invoke(); }

void VeskPlatform::onPurchaseItemComplete(std::string_view info) {
    // With nobody subscribed the answer is dropped before it is parsed, and nothing is logged.
    if (PurchaseItemComplete.empty()) return;
    if (isGoogleVersion()) {
        // In the store version the whole text is passed on as the product id. The first argument
        // is 0 in both versions.
        PurchaseItemComplete.Invoke(0, std::string(info));
        return;
    }
    // Publisher answer: comma-separated, the product id in the second field.
    auto first = info.find(',');
    // From "1,gold_a,ok" the rest is "gold_a,ok" and the id "gold_a". The third field may be
    // missing: "1,gold_a" gives the same id, because a search that finds no comma keeps the whole
    // rest.
    std::string_view rest = first == std::string_view::npos ? std::string_view() : info.substr(first + 1);
    std::string_view id = rest.substr(0, rest.find(','));
    // Text without a comma, or with an empty second field such as "1,,ok", is refused, so no
    // subscriber receives an empty id.
    if (first == std::string_view::npos || id.empty()) {
        engine::Log::Error("onPurchaseItemComplete: no product id in the purchase answer \"" + std::string(info) +
                           "\"; ignored");
        return;
    }
    PurchaseItemComplete.Invoke(0, std::string(id));
}

void VeskPlatform::onFinishOffer(std::string_view value) {
    int coins = 0;
    // The whole text must be a number: " 50 " gives 50, while "50 coins" or empty text is logged
    // and FinishOffer is not raised.
    if (!ParseInt(value, coins)) {
        engine::Log::Error("onFinishOffer: \"" + std::string(value) + "\" is not a whole number; ignored");
        return;
    }
    FinishOffer.Invoke(coins);
}

void VeskPlatform::rateRewarde() {
    Wallet::Change reward;
    // Adds one each of props 0, 1 and 2, and stops earlier if playerProp is shorter, so no index
    // runs past its end.
    for (int p = 0; p < 3 && p < static_cast<int>(GameBean::playerProp.size()); ++p) reward.Add(Balance::Prop, 1, p);
    // The game is rated once: stored with the reward, so the lobby's rate button stays away even when no lobby
    // is open to hear the signal below.
    reward.Also(&GameBean::saveGameData)
        .Also([] {
            GameBean::isRateGame = 1;
            GameBean::saveRateData();
        })
        .Apply();
    // This list is fixed and must be kept in step with the loop above, which decides what is
    // really granted.
    onShowGetRes.Invoke({{0, 1}, {1, 1}, {2, 1}});
    onRateRewarded.Invoke();
}

// Names are compared exactly, case included: the snapshot messages start with a capital "On", the
// others do not. True means only that the name is known; a handler may still have ignored the
// text. A new message needs a branch before the final else.
bool VeskPlatform::OnMessage(std::string_view method, std::string_view text) {
    if (method == "onFinishWatchVideo")
        onFinishWatchVideo(text);
    else if (method == "onFinishWatchGift")
        onFinishWatchGift(text);
    else if (method == "onPurchaseItemComplete")
        onPurchaseItemComplete(text);
    else if (method == "onFinishOffer")
        onFinishOffer(text);
    else if (method == "rateRewarde")
        rateRewarde();
    else if (method == "OnSnapshotLoaded")
        SnapshotLoaded.Invoke(std::string(text));
    else if (method == "OnSnapshotSaved")
        SnapshotSaved.Invoke();
    else if (method == "OnSnapshotAutoSaved")
        SnapshotAutoSaved.Invoke(std::string(text));
    else if (method == "OnSnapshotLoadedErr")
        SnapshotLoadedErr.Invoke();
    else if (method == "OnGoogleSignInCompleted")
        GoogleSignInCompleted.Invoke();
    else
        return false;
    return true;
}

// Clears each event defined at the top, so subscribers left by one test do not hear the next. An
// event added there needs its Clear here as well.
void VeskPlatform::ResetForTests() {
    PurchaseItemComplete.Clear();
    FinishWatchVideo.Clear();
    FinishWatchGift.Clear();
    FinishOffer.Clear();
    SnapshotLoaded.Clear();
    SnapshotSaved.Clear();
    SnapshotAutoSaved.Clear();
    SnapshotLoadedErr.Clear();
    GoogleSignInCompleted.Clear();
    onTaskProgress.Clear();
    onShowGetRes.Clear();
    onRateRewarded.Clear();
}
