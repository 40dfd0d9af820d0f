/*
 * Checks the calls that game code makes to the phone's SDK and the answers that come back, with a
 * scripted SDK in place of the real one. Outgoing calls pass gates for platform, SDK switch and
 * store build, and the script records those that get through. Answers travel the other way as
 * named messages, which are handled when a frame runs and then reach the listeners the tests add.
 * The store flag is read at the time of a call, so some tests flip it midway. The platform and the
 * script are put in place before the framework object is created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/game/FrameworkFixture.h"

using engine::PlayerPrefs;
using Args = std::vector<PlatformSdk::Arg>;

namespace {

class PlatformBridgeTest : public framework_test::FrameworkFixture {
protected:
    // A phone with the scripted SDK; `store` picks the build.
    ScriptedPlatformSdk& Phone(bool store) {
        // Platform and script go in before Create, so that the framework meets them from its first
        // call. Clearing the record afterwards lets the tests count from zero.
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        Create([store](FrameworkInit& fw) { fw.isGoogleVersion = store; });
        sdk.calls.clear();
        return sdk;
    }
};

// Being a phone takes both the platform and the SDK switch. With either one missing
// isPhonePlatform is false, questions are answered locally and the script hears nothing.
TEST_F(PlatformBridgeTest, EveryGateIsClosedOffThePhone) {
    struct Setup {
        const char* name;
        engine::RuntimePlatform platform;
        bool useSdk;
        bool store;
    };
    const Setup setups[] = {
        {"desktop player, SDK on", engine::RuntimePlatform::LinuxPlayer, true, false},
        {"desktop editor, store build", engine::RuntimePlatform::WindowsEditor, true, true},
        {"phone with the SDK off", engine::RuntimePlatform::Android, false, false},
    };
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.name);
        engine::Device::SetPlatform(s.platform);
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        // The framework keeps static state, so it is reset and given a new engine for each setup;
        // eng.reset() at the end of the pass takes the old engine down.
        FrameworkInit::ResetForTests();
        StartEngine();
        Create([&](FrameworkInit& fw) {
            fw.isUseSdk = s.useSdk;
            fw.isGoogleVersion = s.store;
        });

        EXPECT_FALSE(VeskPlatform::isPhonePlatform());
        // With the SDK switched off a video counts as available, while with it on but no phone
        // there is none to show.
        EXPECT_EQ(VeskPlatform::HasVideo("freeCoin"), !s.useSdk);
        EXPECT_FALSE(VeskPlatform::HasInterstitial("ivWin"));
        EXPECT_TRUE(VeskPlatform::HasNative("loading"));
        EXPECT_TRUE(VeskPlatform::getSwichState("pay_estimate"));
        EXPECT_EQ(VeskPlatform::CountryCode(), "CN");
        EXPECT_EQ(VeskPlatform::GetChannel(), "");
        EXPECT_EQ(VeskPlatform::GetIMEI(), "021345678120");
        EXPECT_EQ(VeskPlatform::GetVersionCode(), 100);
        EXPECT_EQ(VeskPlatform::GetVersionName(), "1.0.0");
        EXPECT_FALSE(VeskPlatform::GetPackageName().empty());
        EXPECT_TRUE(VeskPlatform::IsOpenNetWork());
        EXPECT_TRUE(VeskPlatform::showAdTip());
        for (bool has :
             {VeskPlatform::HasOffer(), VeskPlatform::HasMore(), VeskPlatform::HasIcon(), VeskPlatform::HasGift()})
            EXPECT_EQ(has, s.store);
        EXPECT_EQ(HarloManager::GetObrinRemoteConfigString("k"), "");
        EXPECT_EQ(HarloManager::GetObrinRemoteConfigInt("k"), 0);

        const std::vector<std::function<void()>> calls{
            [] { VeskPlatform::ShowVideo("freeCoin", true); },
            [] { VeskPlatform::ShowInterstitial("ivWin", false); },
            [] { VeskPlatform::ShowInterstitialVideoAd("treasureBox"); },
            [] { VeskPlatform::ShowNative("loading", 1, 2, 3, 4); },
            [] { VeskPlatform::HideNative(); },
            [] { VeskPlatform::ReloadAds(); },
            [] { VeskPlatform::PurchaseItem("iap_1_golds_1"); },
            [] { VeskPlatform::CheckPay(); },
            [] {
                VeskPlatform::PurchaseInit({"a", "b"});
            },
            [] { VeskPlatform::PurchaseRestore(); },
            [] { VeskPlatform::ShowCannotPay(); },
            [] { VeskPlatform::cloudSave("{}", true); },
            [] { VeskPlatform::cloudLoad(); },
            [] { VeskPlatform::AutoCloudSave(); },
            [] { VeskPlatform::showLeaderboards(); },
            [] { VeskPlatform::uploadLeaderboardsScore(5); },
            [] { VeskPlatform::GotoMarket(true); },
            [] { VeskPlatform::ShowRate(); },
            [] { VeskPlatform::ShowShare(); },
            [] { VeskPlatform::ShowMoreGame(); },
            [] { VeskPlatform::ContactUs(); },
            [] { VeskPlatform::ShowExitDialog(); },
            [] { VeskPlatform::ExitGame(); },
            [] { VeskPlatform::PlayVibrator(); },
            [] { VeskPlatform::CopyImageToPhotoForder("a.png"); },
            [] { VeskPlatform::SendEmail("log.txt"); },
            [] { VeskPlatform::callTel(); },
            [] { VeskPlatform::sendEmailTo(); },
            [] { VeskPlatform::skipQQChat(); },
            [] { VeskPlatform::StartCustomNativeAd(); },
            [] { VeskPlatform::ShowStartCustomNativeAd(); },
            [] { VeskPlatform::ShowParentsMail(); },
            [] { VeskPlatform::SetHomeInsterstitial(true); },
            [] { VeskPlatform::ShowOffer(); },
            [] { VeskPlatform::ShowMore(); },
            [] { VeskPlatform::ShowGift(); },
            [] { VeskPlatform::ShowIcon(1, 2, 3, 4); },
            [] { VeskPlatform::HideIcon(); },
            [] { HarloManager::GameUiShow("task"); },
            [] { HarloManager::OnCustomEvent("x"); },
            [] { HarloManager::OnLevelStart("1"); },
            [] { HarloManager::SetPlayingGame(true); },
            [] { HarloManager::SetBlockAd(true); },
            [] { HarloManager::ShowPrivacyPolicy(); },
            [] { HarloManager::OnNewPlayerEvent(1); },
        };
        for (const auto& call : calls) call();
        // The message reads front() of a list that is empty on success; gtest evaluates it on
        // failure alone, when there is an element.
        EXPECT_TRUE(sdk.calls.empty()) << sdk.calls.front().method;
        eng.reset();
    }
}

TEST_F(PlatformBridgeTest, PhoneCallsCarryThePageOnlyInThePublisherBuild) {
    ScriptedPlatformSdk& sdk = Phone(false);
    sdk.SetResult("HasVideo", true);
    EXPECT_TRUE(VeskPlatform::HasVideo("freeCoin"));
    VeskPlatform::ShowVideo("freeCoin", true);
    ASSERT_EQ(sdk.calls.size(), 3u);
    EXPECT_EQ(sdk.calls[0].javaClass, "vesk.common.VeskPlatform");
    EXPECT_EQ(sdk.calls[0].args, (Args{std::string("freeCoin")}));
    EXPECT_EQ(sdk.calls[1].method, "GameUiClick");  // the page-click comes before the video
    EXPECT_EQ(sdk.calls[2].method, "ShowVideo");
    EXPECT_EQ(sdk.calls[2].args, (Args{std::string("freeCoin"), true}));
    EXPECT_EQ(VeskPlatform::CountryCode(), "CN");  // asked only in the store build
    EXPECT_EQ(sdk.CountOf("getCountryZipCode"), 0u);

    // The same framework object switches builds here. In the store build ShowVideo loses its
    // arguments, the click report is dropped, and getSwichState answers true by itself.
    FrameworkInit::instance->isGoogleVersion = true;
    sdk.calls.clear();
    sdk.SetResult("getCountryZipCode", std::string("US"));
    VeskPlatform::ShowVideo("freeCoin", true);
    EXPECT_TRUE(VeskPlatform::getSwichState("anything"));
    EXPECT_EQ(VeskPlatform::CountryCode(), "US");
    EXPECT_TRUE(FrameworkInit::IsUSA());
    HarloManager::OnCustomEvent("x");
    EXPECT_EQ(HarloManager::GetObrinRemoteConfigInt("k"), 0);
    std::vector<std::string> methods;
    for (const auto& c : sdk.calls) methods.push_back(c.method);
    // Six calls were made and three arrived: the video, then one country question from CountryCode
    // and one from IsUSA, since the answer is not remembered between them.
    EXPECT_EQ(methods, (std::vector<std::string>{"ShowVideo", "getCountryZipCode", "getCountryZipCode"}));
    EXPECT_TRUE(sdk.calls[0].args.empty());
}

TEST_F(PlatformBridgeTest, ScriptedSdkAnswersAVideoAndTheRewardPaysOnce) {
    ScriptedPlatformSdk& sdk = Phone(false);
    Frames(1);
    int paid = 0;
    VeskPlatform::FinishWatchVideo.Clear();
    VeskPlatform::FinishWatchVideo.Add([&] { ++paid; });
    VeskPlatform::ShowVideo(HarloManager::PAGE_FREECOIN, true);
    EXPECT_EQ(paid, 0);  // the answer arrives between frames
    Frames(1);
    EXPECT_EQ(paid, 1);
    // A second answer arrives without a new ShowVideo. The listeners were dropped when the first
    // one paid, so it finds nobody to reward.
    sdk.Answer("onFinishWatchVideo", "again");
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(GameBean::WatchVideoCount(), 2);

    // A video closed early sends nothing; the reward waits for the next caller to clean it.
    sdk.videosFinish = false;
    VeskPlatform::FinishWatchVideo.Add([&] { ++paid; });
    VeskPlatform::ShowVideo(HarloManager::PAGE_FREECOIN, true);
    Frames(2);
    EXPECT_EQ(paid, 1);
    // The list was emptied by the first payment, so the one entry left is the listener added for
    // the closed video.
    EXPECT_EQ(VeskPlatform::FinishWatchVideo.size(), 1u);
}

TEST_F(PlatformBridgeTest, PublisherPurchaseAnswerReachesTheReceiverWithItsSecondField) {
    ScriptedPlatformSdk& sdk = Phone(false);
    Frames(1);
    std::vector<std::pair<int, std::string>> got;
    VeskPlatform::PurchaseItemComplete.Add([&](int r, const std::string& id) { got.emplace_back(r, id); });
    // The product id is the text between the first and second comma, or up to the end when there
    // is no second comma. An empty first field does no harm, as in ",iap_1_golds_1", but a missing
    // or empty second field, as in "order,,x", is refused with one error and no listener call.
    const std::pair<const char*, const char*> cases[] = {
        {"9f8e,iap_1_golds_1,2024-03-10,whatever", "iap_1_golds_1"},
        {",iap_1_golds_1", "iap_1_golds_1"},
        {"order,iap_5_golds_5", "iap_5_golds_5"},
        {"no second field", nullptr},
        {"order,,x", nullptr},
    };
    for (const auto& [info, id] : cases) {
        got.clear();
        errors.clear();
        Message("onPurchaseItemComplete", info);
        Frames(1);
        if (id) {
            EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{0, id}})) << info;
        } else {
            EXPECT_TRUE(got.empty()) << info;
            EXPECT_EQ(errors.size(), 1u) << info;
        }
    }

    // The scripted SDK answers a purchase of a product record the same way.
    got.clear();
    // The publisher build takes a JSON record here, and the answer carries its iapProductId back
    // as the second field.
    VeskPlatform::PurchaseItem(R"({"iapKey":"iap_","iapProductId":"iap_3_golds_3"})");
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{0, "iap_3_golds_3"}}));

    // The store build hands the whole answer on.
    FrameworkInit::instance->isGoogleVersion = true;
    got.clear();
    sdk.calls.clear();
    VeskPlatform::PurchaseItem("iap_3_golds_3");
    Frames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].second.find("\"productId\":\"iap_3_golds_3\""), std::string::npos);
}

// The text has to be a number up to its last character and fit an int: "12x" and "1.5" leave a
// rest, and 99999999999 is too large.
TEST_F(PlatformBridgeTest, OfferCoinsMustBeAWholeNumber) {
    Phone(false);
    Frames(1);
    std::vector<int> coins;
    VeskPlatform::FinishOffer.Add([&](int v) { coins.push_back(v); });
    for (const char* bad : {"", "12x", "1.5", "99999999999"}) {
        errors.clear();
        Message("onFinishOffer", bad);
        Frames(1);
        EXPECT_EQ(errors.size(), 1u) << bad;
    }
    Message("onFinishOffer", "25");
    Frames(1);
    EXPECT_EQ(coins, (std::vector<int>{25}));
}

// Three kinds of trouble are tried: a failing call with a result, a failing call without one, and
// a result of the wrong type. Each logs one error, in call order, and the game goes on with the
// fallback, which is true for HasNative and 100 for the version code.
TEST_F(PlatformBridgeTest, FailingSdkCallIsLoggedAndTakesItsFallback) {
    ScriptedPlatformSdk& sdk = Phone(false);
    sdk.FailOn("HasNative", "no advert network");
    sdk.FailOn("cloudSave", "no account");
    sdk.SetResult("GetVersionCode", std::string("not a number"));
    EXPECT_TRUE(VeskPlatform::HasNative("loading"));
    VeskPlatform::cloudSave("{}", false);
    EXPECT_EQ(VeskPlatform::GetVersionCode(), 100);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "e no advert network");
    EXPECT_EQ(errors[1], "e no account");
}

TEST_F(PlatformBridgeTest, RatingRewardGivesOneOfEachFirstProp) {
    Boot();
    std::vector<std::pair<int, int>> shown;
    int lobbyClosed = 0;
    VeskPlatform::onShowGetRes.Add([&](const std::vector<std::pair<int, int>>& rows) { shown = rows; });
    VeskPlatform::onRateRewarded.Add([&] { ++lobbyClosed; });
    // Uneven starting counts show that one is added to entries 0 to 2 rather than a fixed value
    // set: 2, 0, 0 become 3, 1, 1, and entry 3 keeps its 5.
    GameBean::playerProp = {2, 0, 0, 5, 0, 0, 0};
    Message("rateRewarde", "");
    Frames(1);
    EXPECT_EQ(GameBean::playerProp, (std::vector<int>{3, 1, 1, 5, 0, 0, 0}));
    // The rows pair a prop index with the amount given, not with the new total.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(lobbyClosed, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("playerProp0"), 3);
    // With or without a lobby to hide its button, the game counts as rated.
    EXPECT_EQ(GameBean::isRateGame, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("isRateGame"), 1);
}

TEST_F(PlatformBridgeTest, PayEstimateIsReadBeforeTheFirstFrame) {
    ScriptedPlatformSdk& sdk = Phone(false);
    // No frame has run since Phone, so this answer is in place before Start asks for it.
    sdk.SetResult("getSwichState", false);
    Frames(2);
    EXPECT_FALSE(HarloManager::pay_estimate);
    ASSERT_EQ(sdk.CallsOf("getSwichState").size(), 2u);  // "NewtoBoot" at init, "pay_estimate" at Start
    FrameworkInit::instance->isGoogleVersion = true;
    // A second HarloManager gets its own Start on the next frame. In the store build the flag
    // becomes true, although the script would still answer false.
    eng->Instantiate([](engine::Transform*) {
        auto* go = engine::GameObject::Create("second");
        go->AddComponent<HarloManager>();
        return go;
    });
    Frames(1);
    EXPECT_TRUE(HarloManager::pay_estimate);
}

}  // namespace
