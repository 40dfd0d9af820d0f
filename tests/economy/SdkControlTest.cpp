// The purchase receiver: what each product grants, in one commit, and what it refuses (a failed purchase, an
// unknown product, a store answer whose receipt is not signed by the store or names another product).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/GameBean.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "economy/LevelLink.h"
#include "economy/LobbyLink.h"
#include "economy/MarketControl.h"
#include "economy/ProductCatalogue.h"
#include "economy/PurchaseControl.h"
#include "economy/SdkControl.h"
#include "economy/StoreKeyPair.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/game/FrameworkFixture.h"

namespace {

using engine::PlayerPrefs;
using Rows = std::vector<std::pair<int, int>>;

// The function-local static makes the pair on first use and keeps it for the whole run, so a
// receipt signed in one call verifies against the PublicPem taken in another.
const StoreKeyPair& Key() {
    static const StoreKeyPair key;
    return key;
}

// A test hands a product or a platform answer to sdk and reads the effect from GameBean,
// PlayerPrefs, MarketControl::lastReward and tasks.
class SdkControlTest : public framework_test::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // On the framework's object, as the game has it: kept across the start scene's load.
        sdk = Boot()->gameObject()->AddComponent<SdkControl>();
        Frames(2);
        // The listener holds the fixture's address, so it must not be called once the fixture is
        // gone.
        TaskProgress::onProgress.Add([this](const std::string& k, int v) { tasks.push_back({k, v}); });
        GameBean::playerGolds = 0;
        // One counter for each prop index 0 to 6. Tests compare the whole vector, so its size
        // matters too.
        GameBean::playerProp.assign(7, 0);
    }
    // Tests put lambdas into LevelLink that refer to their own locals, so the link is cleared
    // here, and the base class is torn down last.
    void TearDown() override {
        LevelLink::Clear();
        MarketControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // Hands out a copy, so a test can change a price or an amount without touching the catalogue.
    // An unknown name fails the test and yields a default record instead of a null dereference.
    static IAPSettings Record(const std::string& name) {
        const IAPSettings* r = ProductCatalogue::ByName(name);
        EXPECT_NE(r, nullptr) << name;
        return r ? *r : IAPSettings{};
    }
    // The receipt is serialised first and signed as that exact text, then embedded as a string, so
    // parsing the outer JSON gives back the signed bytes. A receiptId other than id makes an
    // answer with a good signature on another product's receipt.
    std::string StoreAnswer(const std::string& id, const std::string& receiptId, bool tamper = false) const {
        const std::string receipt = nlohmann::json{{"productId", receiptId}, {"orderId", "GPA.1"}}.dump();
        std::string sig = Key().Sign(receipt);
        // Swapping in a letter that differs from the one present guarantees a change: 'A' becomes
        // 'B', everything else becomes 'A'. The receipt text stays as signed.
        if (tamper) sig[5] = sig[5] == 'A' ? 'B' : 'A';
        return nlohmann::json{{"productId", id}, {"receipt", receipt}, {"signature", sig}}.dump();
    }
    SdkControl* sdk = nullptr;
    std::vector<std::pair<std::string, int>> tasks;
};

// Prices the integer part of (price x 1000) / 10 in floating point gets wrong, and the texts that are no price.
TEST(SdkControlCents, ParsesTheDecimalTextToWholeCents) {
    // A missing fraction counts as zero cents and a single digit as tenths: "6" is 600 and "1.5"
    // is 150.
    const std::pair<const char*, long long> good[] = {{"0.99", 99},  {"2.01", 201},      {"4.02", 402},
                                                      {"8.03", 803}, {"19.99", 1999},    {"6", 600},
                                                      {"1.5", 150},  {"1000.00", 100000}};
    for (auto [text, cents] : good) {
        long long c = -1;
        EXPECT_TRUE(SdkControl::ParseCents(text, c)) << text;
        EXPECT_EQ(c, cents) << text;
    }
    // 9999999999 would be 999999999900 cents, which still fits a long long, so its refusal is a
    // limit of the parser and not an overflow.
    for (const char* bad : {"", ".", "1.", ".5", "1.234", "-1", "1,99", "$1", "abc", "9999999999"}) {
        // A refused text must leave the caller's value alone, hence a start value that can be
        // recognised afterwards.
        long long c = 7;
        EXPECT_FALSE(SdkControl::ParseCents(bad, c)) << bad;
        EXPECT_EQ(c, 7) << bad;
    }
}

TEST_F(SdkControlTest, ACoinProductIsDoubledOnceAndItsBadgeGoes) {
    IAPSettings coins = Record("iap_0_golds_0");
    coins.value = 1000;
    coins.rewardValue = 100;
    EXPECT_FALSE(PurchaseControl::IsBought(coins));
    sdk->successCallBack(coins);
    // 1000 doubled plus the bonus of 100, which is not doubled, gives 2100. The repeat below adds
    // 1000 + 100 for 3200.
    EXPECT_EQ(GameBean::playerGolds, 2100);
    EXPECT_EQ(MarketControl::lastReward, (Rows{{6, 2100}}));
    EXPECT_TRUE(PurchaseControl::IsBought(coins));
    sdk->successCallBack(coins);
    EXPECT_EQ(GameBean::playerGolds, 3200);
    // The whole fulfilment is stored: coins, the first-purchase flag, the payer marks, the totals.
    EXPECT_EQ(PlayerPrefs::GetInt("playerGolds"), 3200);
    EXPECT_EQ(PlayerPrefs::GetInt("firstPay"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("isVip"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("playerPurchaseTotal"), 1.98f);
    EXPECT_FLOAT_EQ(GameBean::totalPrice, 1.98f);
    // Each purchase reports its price in cents, the repeat included.
    EXPECT_EQ(tasks, (std::vector<std::pair<std::string, int>>{{"2", 99}, {"2", 99}}));
}

TEST_F(SdkControlTest, APackGrantsItsContentsDoubledTheFirstTime) {
    IAPSettings pack = Record("iap_6_libao_1");
    pack.value = 500;
    // Counts for props 0 to 6, then 120 minutes of unlimited energy.
    pack.rewardPropValue = {{1, 0, 2, 0, 0, 0, 1}, 120};
    sdk->successCallBack(pack);
    EXPECT_EQ(GameBean::playerGolds, 1000);
    EXPECT_EQ(GameBean::playerProp, (std::vector<int>{2, 0, 4, 0, 0, 0, 2}));
    // Only props with a count get a row. Prop 6 is shown as code 9, because code 6 means coins,
    // and the doubled energy, 2 x 120 = 240, closes the list as code 8.
    EXPECT_EQ(MarketControl::lastReward, (Rows{{6, 1000}, {0, 2}, {2, 4}, {9, 2}, {8, 240}}));
    EXPECT_GT(GameBean::date_infiniteEnergy.ticks, FrameworkInit::GetNowTime().ticks);

    // The no-ads pack is never doubled, and a pack without unlimited energy still ends with (8, 0).
    GameBean::playerProp.assign(7, 0);
    sdk->successCallBack(Record("iap_23_noad_libao"));
    EXPECT_EQ(GameBean::playerProp, (std::vector<int>{2, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(MarketControl::lastReward, (Rows{{6, 2500}, {0, 2}, {1, 2}, {2, 1}, {8, 0}}));
}

TEST_F(SdkControlTest, EightYuanOrMoreRemovesAdverts) {
    for (auto [yuan, adsGone] : {std::pair{"6", false}, {"8", true}}) {
        // Only the field is reset, not the stored flag, which the 8 yuan purchase leaves at 1. The
        // case that expects no flag therefore runs first.
        GameBean::isAdState = 0;
        IAPSettings coins = Record("iap_0_golds_0");
        coins.iapPriceCN = yuan;
        sdk->successCallBack(coins);
        EXPECT_EQ(GameBean::isAdState == 1, adsGone) << yuan;
        EXPECT_EQ(PlayerPrefs::GetInt("isAdState") == 1, adsGone) << yuan;
    }
}

TEST_F(SdkControlTest, TheNewPlayerPackEquipsHoleSkinOne) {
    // State 0 is not owned, 1 owned, 2 equipped. Equipping skin 1 puts 2 there and takes the old 2
    // at index 0 down to 1.
    GameBean::skin_state_d = {2, 0, 1};
    sdk->successCallBack(Record("iap_12_libao_xinshou"));
    EXPECT_EQ(GameBean::skin_state_d, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(GameBean::isBuyXinShouLibao, 1);
    EXPECT_EQ(GameBean::playerProp[0] + GameBean::playerProp[1], 2);
    EXPECT_EQ(MarketControl::lastReward, (Rows{{6, Record("iap_12_libao_xinshou").value}, {0, 1}, {1, 1}, {7, 1}}));
}

// A revive pack revives only through the open revive offer; outside it the rest is granted and nothing revives.
TEST_F(SdkControlTest, ARevivePackRevivesOnlyWhileTheOfferIsOpen) {
    int revives = 0;
    bool offerOpen = false;
    // Plays the level's part: the returned value says whether an open offer took the pack.
    LevelLink::revivePack = [&] {
        if (offerOpen) ++revives;
        return offerOpen;
    };
    GameBean::revivePackageState = 0;
    sdk->successCallBack(Record("iap_13_libao_revive_1"));
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(GameBean::revivePackageState, 1);
    EXPECT_EQ(GameBean::playerProp[0] + GameBean::playerProp[1], 2);
    offerOpen = true;
    sdk->successCallBack(Record("iap_14_libao_revive_2"));
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(GameBean::revivePackageState, 2);
    EXPECT_EQ(MarketControl::lastReward, (Rows{{6, Record("iap_14_libao_revive_2").value}, {0, 1}, {3, 1}, {4, 1}}));
}

TEST_F(SdkControlTest, APiggyBankPaysItsCoinsAndRaisesTheLevel) {
    int opened = -1;
    LobbyLink::pigBought = [&](int coins) { opened = coins; };
    GameBean::pigLv = 1;
    GameBean::pigSaveCurrentGold = 4200;
    sdk->successCallBack(Record("iap_16_pig_1"));
    EXPECT_EQ(GameBean::playerGolds, 4200);
    EXPECT_EQ(GameBean::pigSaveCurrentGold, 0);
    EXPECT_EQ(GameBean::pigLv, 2);
    EXPECT_EQ(opened, 4200);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("pigSaveCurrentGold", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("playerGolds"), 4200);
    // The fixture's own TearDown does not clear LobbyLink, and the lambda refers to a local of
    // this test.
    LobbyLink::Clear();
}

TEST_F(SdkControlTest, ThePlatformAnswerFindsTheProductOrGrantsNothing) {
    // Must come from the pair that signs in StoreAnswer, or the good store answer would be refused
    // as well.
    SdkControl::storePublicKey = Key().PublicPem();
    const IAPSettings coins = Record("iap_1_golds_1");
    struct Case {
        const char* what;
        int result;
        std::string purchase;
        bool store;
        int golds;
    };
    const Case cases[] = {
        {"publisher id", 0, coins.iapProductId, false, coins.value * 2 + coins.rewardValue},
        {"cancelled", 1, coins.iapProductId, false, 0},
        {"unknown id", 0, "9999", false, 0},
        {"signed store answer", 0, StoreAnswer(coins.iapKey, coins.iapKey), true, coins.value * 2 + coins.rewardValue},
        {"tampered receipt", 0, StoreAnswer(coins.iapKey, coins.iapKey, true), true, 0},
        {"receipt of another product", 0, StoreAnswer(coins.iapKey, "mc_coins_5"), true, 0},
        {"malformed store answer", 0, "{\"productId\":\"mc_coins_1\"}", true, 0},
        {"not json", 0, "mc_coins_1", true, 0},
    };
    for (const Case& c : cases) {
        GameBean::playerGolds = 0;
        // The first successful case marks the record as bought. Without this the later ones would
        // get the undoubled amount.
        PlayerPrefs::DeleteKey("purchase" + coins.iapProductId);
        sdk->successCallBack(c.result, c.purchase, c.store);
        EXPECT_EQ(GameBean::playerGolds, c.golds) << c.what;
    }
    // Without the store's key nothing is trusted.
    SdkControl::storePublicKey.clear();
    GameBean::playerGolds = 0;
    sdk->successCallBack(0, StoreAnswer(coins.iapKey, coins.iapKey), true);
    EXPECT_EQ(GameBean::playerGolds, 0);
}

TEST_F(SdkControlTest, ThePurchaseCallbackReachesTheReceiverOnAnyScreen) {
    // The publisher answer through the bridge, with no screen open.
    const IAPSettings pack = Record("iap_7_libao_2");
    // Result 0 is success, and the text is the bare product id, not the JSON of a store answer.
    VeskPlatform::PurchaseItemComplete.Invoke(0, pack.iapProductId);
    EXPECT_EQ(GameBean::playerGolds, pack.value * 2);
    VeskPlatform::FinishOffer.Invoke(50);
    EXPECT_EQ(GameBean::playerGolds, pack.value * 2 + 50);
}

TEST(ProductCatalogue, EveryRecordHasItsOwnNameKeyAndId) {
    const auto& all = ProductCatalogue::All();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Records are found by name, and the bought flag is stored under iapProductId, so a
            // duplicate would hide a product or share its first-purchase doubling.
            EXPECT_NE(all[i].name, all[j].name);
            EXPECT_NE(all[i].iapKey, all[j].iapKey);
            EXPECT_NE(all[i].iapProductId, all[j].iapProductId);
        }
    std::vector<std::string> pigs;
    for (const IAPSettings& p : ProductCatalogue::PigBanks()) pigs.push_back(p.name);
    EXPECT_EQ(pigs, (std::vector<std::string>{"iap_15_pig_0", "iap_16_pig_1", "iap_17_pig_2", "iap_18_pig_3"}));
    for (const char* n : {"iap_13_libao_revive_1", "iap_14_libao_revive_2", "iap_20_xianshi_1", "iap_21_xianshi_2"})
        EXPECT_NE(ProductCatalogue::ByName(n), nullptr) << n;
}

}  // namespace
