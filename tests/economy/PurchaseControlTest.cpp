// The product buttons: their texts per build, their badges, and what a tap starts (a purchase through the bridge on a
// phone, a tip off it, props for coins).
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "economy/MarketControl.h"
#include "economy/MarketPiece.h"
#include "economy/PurchaseControl.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "support/game/FrameworkFixture.h"

namespace {

class PurchaseControlTest : public framework_test::FrameworkFixture {
protected:
    void TearDown() override {
        MarketControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // The shop on the desktop's bridge (payments enabled), started, with its panels open so every card has started.
    MarketControl* Shop() {
        engine::GameObject::Create("bridge")->AddComponent<HarloManager>();
        Frames(1);
        MarketControl* m = MarketPiece::Add();
        Frames(1);
        m->showShop(true);
        m->click_showMore();
        Frames(1);
        return m;
    }
    static PurchaseControl* Product(MarketControl& m, const std::string& name) {
        for (PurchaseControl* p : m.ui().root()->GetComponentsInChildren<PurchaseControl>(true))
            if (p->iapData.name == name && !p->isBuyPropx3) return p;
        return nullptr;
    }
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
};

TEST_F(PurchaseControlTest, PriceTextsFollowTheRecordAndTheBuild) {
    IAPSettings prop = MarketPiece::PropRecords()[3];
    IAPSettings coins = MarketPiece::Record("iap_0_golds_0");
    IAPSettings pig = coins;
    pig.iapType = IapType::purchase_pig;
    struct Case {
        const IAPSettings* record;
        bool x3, store;
        std::string text;
    };
    const Case cases[] = {{&prop, false, true, "150"},  {&prop, true, false, "400"}, {&coins, false, true, "$ 0.99"},
                          {&coins, false, false, "6¥"}, {&pig, false, true, "0.99"}, {&pig, false, false, "6¥"}};
    for (const Case& c : cases) EXPECT_EQ(PurchaseControl::PriceText(*c.record, c.x3, c.store), c.text);
    for (auto [minutes, text] : {std::pair{45, "45m"}, {59, "59m"}, {60, "1h"}, {150, "2h"}})
        EXPECT_EQ(PurchaseControl::EnergyTimeText(minutes), text);
}

// A purchase goes to the platform only on a phone with a network: the store build names its product key, the
// publisher build sends the whole record. Off the phone a tip says where purchases are, instead of a dead button.
TEST_F(PurchaseControlTest, APurchaseStartsOnlyOnAPhoneWithANetwork) {
    struct Case {
        const char* what;
        bool phone, store, network;
        const char* tip;
        std::string sent;  // a part of the text the platform receives; "" for no call
    };
    const Case cases[] = {
        {"desktop", false, false, true, "key_purchase_phone_only", ""},
        {"phone without network", true, true, false, "key_neterror", ""},
        {"store build", true, true, true, "", "mc_coins_2"},
        {"publisher build", true, false, true, "", "\"iapProductId\":\"1003\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ScriptedPlatformSdk& sdk = ScriptedPlatformSdk::Install();
        sdk.purchasesSucceed = false;
        if (c.phone) {
            engine::Device::SetPlatform(engine::RuntimePlatform::Android);
            Boot([&](FrameworkInit& fw) { fw.isGoogleVersion = c.store; });
            Frames(2);  // the start scene is in place
        }
        if (!c.network) engine::Device::SetNetworkReachability(engine::NetworkReachability::NotReachable);
        MarketControl* m = Shop();
        PurchaseControl* product = Product(*m, "iap_2_golds_2");
        ASSERT_NE(product, nullptr);
        product->buy();
        EXPECT_EQ(MarketControl::lastTip, c.tip);
        const auto calls = sdk.CallsOf("PurchaseItem");
        if (c.sent.empty()) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_NE(std::get<std::string>(calls[0].args.at(0)).find(c.sent), std::string::npos);
        }
        TearDown();
    }
}

// The first-purchase badge stays until the record is bought; the no-ads badge only on products that remove adverts,
// and on none once they are removed.
TEST_F(PurchaseControlTest, BadgesFollowTheSaveState) {
    MarketControl* m = Shop();
    PurchaseControl* cheap = Product(*m, "iap_0_golds_0");  // 6 yuan: keeps the adverts
    PurchaseControl* dear = Product(*m, "iap_1_golds_1");   // 18 yuan
    ASSERT_TRUE(cheap && dear);
    EXPECT_TRUE(Shown(cheap->i_double));
    EXPECT_FALSE(Shown(cheap->i_noads));
    EXPECT_TRUE(Shown(dear->i_noads));
    EXPECT_EQ(cheap->t_value->text, "1200");
    EXPECT_EQ(dear->t_bonus->text, "x300");
    EXPECT_FALSE(Shown(cheap->t_bonus->gameObject()));

    engine::PlayerPrefs::SetInt("purchase" + cheap->iapData.iapProductId, 1);
    GameBean::isAdState = 1;
    GameBean::FuncUpdateHUD();
    EXPECT_FALSE(Shown(cheap->i_double));
    EXPECT_TRUE(Shown(dear->i_double));
    EXPECT_FALSE(Shown(dear->i_noads));

    // The crossed-out price is in dollars; the publisher build (yuan, as on the desktop) leaves it out.
    m->showXinshou();
    Frames(1);
    PurchaseControl* starter = Product(*m, "iap_12_libao_xinshou");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->t_price->text, "6¥");
    EXPECT_FALSE(Shown(starter->t_priceOld->gameObject()));
}

// Without payments the real-money products leave the shop; props for coins stay on sale.
TEST_F(PurchaseControlTest, WithoutPaymentsOnlyCoinProductsShow) {
    MarketControl* m = MarketPiece::Add();
    Frames(1);
    ASSERT_FALSE(HarloManager::pay_estimate);
    m->showShop(true);
    Frames(1);
    auto products = [&](const char* page) {
        return m->ui().FindObject(page)->GetComponentsInChildren<PurchaseControl>(true);
    };
    ASSERT_TRUE(m->ui().FindObject("list_full")->activeSelf());
    ASSERT_FALSE(products("list_full").empty());
    for (PurchaseControl* p : products("list_full")) EXPECT_FALSE(p->gameObject()->activeSelf()) << p->iapData.name;
    m->showPurchaseSwitch(1);
    Frames(1);
    ASSERT_EQ(products("page_prop").size(), 14u);
    for (PurchaseControl* p : products("page_prop")) EXPECT_TRUE(p->gameObject()->activeSelf()) << p->iapData.name;
}

// Props for coins from the shop's prop page: checked first, then three of prop 6, which the pop-up shows as code 9.
TEST_F(PurchaseControlTest, PropsForCoinsFromTheShop) {
    MarketControl* m = Shop();
    PurchaseControl* three = nullptr;
    for (PurchaseControl* p : m->ui().root()->GetComponentsInChildren<PurchaseControl>(true))
        if (p->iapData.name == "prop_6" && p->isBuyPropx3) three = p;
    ASSERT_NE(three, nullptr);
    m->showPurchaseSwitch(1);
    Frames(1);
    EXPECT_EQ(three->t_price->text, "200");

    GameBean::playerGolds = 199;
    three->buy();
    EXPECT_EQ(GameBean::playerGolds, 199);
    EXPECT_EQ(GameBean::playerProp[6], 0);
    EXPECT_TRUE(m->isOpen("p_shop"));

    GameBean::playerGolds = 230;
    three->buy();
    EXPECT_EQ(GameBean::playerGolds, 30);
    EXPECT_EQ(GameBean::playerProp[6], 3);
    EXPECT_EQ(MarketControl::lastReward, (std::vector<MarketControl::RewardEntry>{{9, 3}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGolds", -1), 30);
}

// A scene that offers the shop has only its three offers until the shop first opens; opening builds the cards once.
TEST_F(PurchaseControlTest, TheCardsAreBuiltWhenTheShopFirstOpens) {
    MarketControl* m = MarketPiece::Add();
    ASSERT_NE(m, nullptr);
    Frames(1);
    auto products = [&] { return m->ui().root()->GetComponentsInChildren<PurchaseControl>(true).size(); };
    EXPECT_EQ(products(), 3u) << "energy, no-ads and starter offers";
    m->showShop(true);
    Frames(1);
    const std::size_t built = products();
    EXPECT_EQ(built, 3u + 3 + 13 + 14) << "short list, full list, one and three of each prop";
    m->click_closeShop();
    Frames(60);
    m->showShop(true);
    Frames(1);
    EXPECT_EQ(products(), built);
}

}  // namespace
