// The shop's panels: what buying props and energy, adverts and the free new-player gift do to the save state, and
// when the shop or a tip stands in for a purchase the player cannot afford.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GooglePlaySaveControl.h"
#include "data/HarloManager.h"
#include "data/VeskPlatform.h"
#include "economy/MarketControl.h"
#include "economy/MarketPiece.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/GameHUDControl.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "support/game/FrameworkFixture.h"

namespace {

using Rows = std::vector<MarketControl::RewardEntry>;

class MarketControlTest : public framework_test::FrameworkFixture {
protected:
    void TearDown() override {
        MarketControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // The shop as a scene builds it, started.
    MarketControl* Market() {
        MarketControl* m = MarketPiece::Add();
        Frames(1);
        return m;
    }
    // The desktop's bridge: payments count as enabled there (the publisher switch falls back to true).
    void DesktopBridge() {
        engine::GameObject::Create("bridge")->AddComponent<HarloManager>();
        Frames(1);
    }
    // A phone with the SDK on, a video always available and every shown video finishing.
    ScriptedPlatformSdk& PhoneWithVideos() {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        sdk.SetResult("HasVideo", true);
        Boot();
        Frames(2);  // the start scene is in place
        return sdk;
    }
    static int Props() {
        int n = 0;
        for (int p : GameBean::playerProp) n += p;
        return n;
    }
};

struct BuyCase {
    const char* what;
    bool payer;
    int coins;
    bool three;
    int coinsAfter;
    int propsAfter;
    bool shopOpens;
    const char* tip;
};

// The lightning prop (index 3) costs 150 for one, 400 for three; prop 0 costs 250 for three. Too few coins spend
// nothing: a payer is sent to the shop, anyone else gets the tip.
TEST_F(MarketControlTest, BuyingAPropChecksTheBalanceFirst) {
    const BuyCase cases[] = {
        {"payer, 149 coins for one", true, 149, false, 149, 0, true, ""},
        {"payer, 150 coins for one", true, 150, false, 0, 1, false, ""},
        {"no payments, 399 for three", false, 399, true, 399, 0, false, "key_tips_nogold"},
        {"no payments, 400 for three", false, 400, true, 0, 3, false, ""},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.payer) DesktopBridge();
        ASSERT_EQ(HarloManager::pay_estimate, c.payer);
        MarketControl* m = Market();
        GameBean::playerGolds = c.coins;
        m->showBuyProp(3, nullptr);
        m->buyProp(c.three);
        EXPECT_EQ(GameBean::playerGolds, c.coinsAfter);
        EXPECT_EQ(GameBean::playerProp[3], c.propsAfter);
        EXPECT_EQ(m->isOpen("p_shop"), c.shopOpens);
        EXPECT_EQ(MarketControl::lastTip, c.tip);
        if (c.propsAfter > 0) {
            EXPECT_EQ(MarketControl::lastReward, (Rows{{3, c.propsAfter}}));
        }
        TearDown();
    }
}

// Three props whose price of three is "250", with payments disabled: 249 coins change nothing, 250 leave 0.
TEST_F(MarketControlTest, ThreePropsForTheirExactPrice) {
    for (int coins : {249, 250}) {
        SCOPED_TRACE(coins);
        SetUp();
        MarketControl* m = Market();
        ASSERT_EQ(m->iapProp[0].iapPricex3, "250");
        GameBean::playerGolds = coins;
        m->showBuyProp(0, nullptr);
        m->buyProp(true);
        EXPECT_EQ(GameBean::playerGolds, coins == 250 ? 0 : 249);
        EXPECT_EQ(GameBean::playerProp[0], coins == 250 ? 3 : 0);
        EXPECT_EQ(MarketControl::lastTip, coins == 250 ? "" : "key_tips_nogold");
        TearDown();
    }
}

// A record whose coin price is not a whole number sells nothing (rather than selling for nothing) and says why.
TEST_F(MarketControlTest, AMistypedCoinPriceSellsNothing) {
    MarketControl* m = Market();
    GameBean::playerGolds = 1000;
    for (const char* price : {"", "free", "150 coins", "-5"}) {
        SCOPED_TRACE(price);
        m->iapProp[3].iapPrice = price;
        m->showBuyProp(3, nullptr);
        m->buyProp(false);
        EXPECT_EQ(GameBean::playerGolds, 1000);
        EXPECT_EQ(GameBean::playerProp[3], 0);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("not sold"), std::string::npos) << errors.back();
    }
}

// Off the SDK an advert reward is paid at once; on a phone it waits for the finished video (the scripted SDK sends
// one), and a second "finished" message pays nothing more.
TEST_F(MarketControlTest, AVideoPropAndAVideoEnergyArePaidOnceEach) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        SetUp();
        ScriptedPlatformSdk* sdk = phone ? &PhoneWithVideos() : nullptr;
        MarketControl* m = Market();
        GameBean::playerEnergy = 0;
        auto video = [&](void (MarketControl::*click)()) {
            const int before = GameBean::playerProp[4] + GameBean::playerEnergy;
            (m->*click)();
            if (!sdk) return;
            EXPECT_EQ(GameBean::playerProp[4] + GameBean::playerEnergy, before) << "paid before the video finished";
            sdk->Answer("onFinishWatchVideo", "");
            Frames(2);
        };
        m->showBuyProp(4, nullptr);
        video(&MarketControl::Click_AdsGetProp);
        EXPECT_EQ(GameBean::playerProp[4], 1);
        m->showEnergy();
        video(&MarketControl::click_getEnergyAdsReward);
        EXPECT_EQ(GameBean::playerEnergy, 1);
        EXPECT_EQ(GameBean::playerProp[4], 1);
        EXPECT_EQ(Props(), 1);
        if (sdk) {
            EXPECT_EQ(sdk->CountOf("ShowVideo"), 2u);
        }
        TearDown();
    }
}

// The energy panel opened with no energy: the video refills one point and the panel closes by itself.
TEST_F(MarketControlTest, TheEnergyPanelAtZeroRefillsByVideo) {
    MarketControl* m = Market();
    GameBean::playerEnergy = 0;
    GameBean::playerAddEnergyTime = In(5 * game_test::kMinute);
    m->showEnergy();
    Frames(40);
    ASSERT_TRUE(m->isOpen("p_energy"));
    EXPECT_TRUE(m->ui().FindObject("g_energyTime")->activeSelf());
    EXPECT_FALSE(m->ui().FindObject("g_buyEnergy")->activeSelf()) << "no purchase option without payments";
    m->click_getEnergyAdsReward();
    EXPECT_EQ(GameBean::playerEnergy, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerEnergy", -1), 1);
    Seconds(1.0);
    EXPECT_FALSE(m->isOpen("p_energy"));
}

// Energy for coins is added over the cap; regeneration stays idle while it is above.
TEST_F(MarketControlTest, EnergyBoughtWithCoinsAtTheCapGoesAboveIt) {
    MarketControl* m = Market();
    GameBean::EnergyGoldRewarded = 5;  // the values the remote configuration puts in force
    GameBean::BuyEnergyCost = 1440;
    GameBean::playerGolds = 1440;
    GameBean::playerEnergy = 5;
    const engine::DateTime due = Ago(game_test::kMinute);
    GameBean::playerAddEnergyTime = due;
    m->showEnergy();
    m->click_getEnergyGoldRewarded();
    EXPECT_EQ(GameBean::playerGolds, 0);
    EXPECT_EQ(GameBean::playerEnergy, 10);
    Advance(game_test::kHour);
    GameBean::updateEnergyTime();
    EXPECT_EQ(GameBean::playerEnergy, 10);
    EXPECT_EQ(GameBean::playerAddEnergyTime.ticks, due.ticks);

    // Without the coins nothing is spent and, for a non-payer, the free-coin offer stands in.
    m->click_getEnergyGoldRewarded();
    EXPECT_EQ(GameBean::playerEnergy, 10);
    EXPECT_EQ(GameBean::playerGolds, 0);
}

// The claim pays 800 coins and one of all seven props, while the pop-up lists props 0-5 only; the gift starts over.
TEST_F(MarketControlTest, TheFreeGiftClaimAddsPropSixThoughThePopUpListsZeroToFive) {
    MarketControl* m = Market();
    GameBean::newGiftsProgress = 10;
    GameBean::newGiftsAdsAddNum = 2;
    GameBean::playerGolds = 5;
    m->showFreeXinshou();
    m->click_getFreeXinshou();
    EXPECT_EQ(GameBean::playerGolds, 805);
    EXPECT_EQ(GameBean::playerProp, std::vector<int>(7, 1));
    EXPECT_EQ(MarketControl::lastReward, (Rows{{6, 800}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    EXPECT_EQ(GameBean::GetNewGiftsProgress(), 0);
    EXPECT_EQ(GameBean::newGiftsActivity, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerProp6", 0), 1);
}

// On the phone the claimed gift goes to the cloud at once, without the loading indicator over the reward.
TEST_F(MarketControlTest, TheFreeGiftClaimUploadsTheSave) {
    ScriptedPlatformSdk& sdk = PhoneWithVideos();
    MarketControl* m = Market();
    GameBean::newGiftsProgress = GameBean::newGiftsProgressNeed;
    m->showFreeXinshou();
    sdk.calls.clear();
    m->click_getFreeXinshou();
    const auto uploads = sdk.CallsOf("cloudSave");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(std::get<std::string>(uploads[0].args[0]), GooglePlaySaveControl::getLocalSaveValue());
    EXPECT_FALSE(std::get<bool>(uploads[0].args[1]));
}

// Progress by video or by the gift guide: one step each, the claim button once the need is met.
TEST_F(MarketControlTest, GiftProgressStepsUpToTheClaim) {
    MarketControl* m = Market();
    GameBean::newGiftsProgress = GameBean::newGiftsProgressNeed - 2;
    MarketControl::SetGuideStatus(2);
    m->showFreeXinshou();
    EXPECT_EQ(MarketControl::GuideStatus(), 3);
    const auto shown = [&](const char* w) { return m->ui().FindObject(w)->activeSelf(); };
    EXPECT_TRUE(shown("b_addProgress"));
    EXPECT_FALSE(shown("b_getFreeXinshou"));
    m->Click_freeCN();
    EXPECT_EQ(MarketControl::GuideStatus(), 4);
    EXPECT_FALSE(shown("g_guideCZLB"));
    EXPECT_TRUE(shown("b_addProgress"));
    m->click_addProgress();
    EXPECT_EQ(GameBean::GetNewGiftsProgress(), GameBean::newGiftsProgressNeed);
    EXPECT_EQ(GameBean::newGiftsAdsClick, 1);
    EXPECT_FALSE(shown("b_addProgress"));
    EXPECT_TRUE(shown("b_getFreeXinshou"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("newGiftsAdsAddNum", 0), 2);
}

// Each advert adds a ticket and counts the day's allowance down; once it is spent the button rests.
TEST_F(MarketControlTest, TicketAdvertsStopAtTheDailyAllowance) {
    MarketControl* m = Market();
    GameBean::endlessEnterTicket = 0;
    GameBean::endlessGetEnterTicket = 2;
    m->show_getFreeEndless();
    for (int i = 0; i < 3; ++i) m->click_getFreeEndless();
    EXPECT_EQ(GameBean::endlessEnterTicket, 2);
    EXPECT_EQ(GameBean::endlessGetEnterTicket, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("endlessEnterTicket", -1), 2);
}

// Every panel registers its back-key entry as it opens; the back key closes the top-most one.
TEST_F(MarketControlTest, TheBackKeyClosesTheTopMostPanel) {
    Boot();
    Frames(2);  // the start scene is in place
    MarketControl* m = Market();
    m->showEnergy();
    m->showShop(true);
    Frames(30);
    PressBack();
    Frames(30);
    EXPECT_FALSE(m->isOpen("p_shop"));
    EXPECT_TRUE(m->isOpen("p_energy"));
    PressBack();
    Frames(30);
    EXPECT_FALSE(m->isOpen("p_energy"));
}

}  // namespace

namespace {

class MarketInLevelTest : public game_test::GameTestFixture {
protected:
    void TearDown() override {
        MarketControl::ResetForTests();
        GameTestFixture::TearDown();
    }
};

// The game scene carries the shop; its buy-prop panel holds the level until it closes, or until the auto-close
// after a purchase has run its course.
TEST_F(MarketInLevelTest, TheBuyPropPanelHoldsTheLevel) {
    StartLevel(0);
    eng->RunFrames(10);
    ASSERT_TRUE(MarketControl::instance);
    ASSERT_TRUE(GameHUDControl::instance);
    MarketControl& m = *MarketControl::instance;
    ASSERT_FALSE(GameHUDControl::isGamePause);

    m.showBuyProp(3, nullptr);
    eng->RunFrames(2);
    EXPECT_TRUE(GameHUDControl::isGamePause);
    m.click_closeBuyProp();
    eng->RunFrames(2);
    EXPECT_FALSE(GameHUDControl::isGamePause);

    GameBean::playerGolds = 1000;
    m.showBuyProp(3, nullptr);
    m.buyProp(false);
    EXPECT_FALSE(m.isOpen("p_buyProp"));
    eng->RunFrames(60);
    EXPECT_TRUE(GameHUDControl::isGamePause) << "the level waits a moment after the purchase";
    eng->RunFrames(60);
    EXPECT_FALSE(GameHUDControl::isGamePause);
}

}  // namespace
