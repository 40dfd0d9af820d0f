/*
 * Drives the skin cards through buying and equipping, and checks the coins, the owned and equipped
 * states, and the one button each card shows. The cards share the state vectors in GameBean, so an
 * action on one card can change what another shows. A refused purchase must leave coins and states
 * alone and, with payments off, open the free-coin offer of the pop-ups, which therefore have to
 * exist first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/GameBean.h"
#include "data/HarloManager.h"
#include "economy/ShopSkinControl.h"
#include "economy/SkinData.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/game/GameTestFixture.h"

namespace {

class ShopSkinControlTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        GameBean::instance();
    }
    // The six cards of the skin tab, started.
    std::vector<ShopSkinControl*> Cards() {
        std::vector<ShopSkinControl*> out;
        for (const SkinData& sd : SkinRecords::kAll) {
            auto* card = engine::GameObject::Create("skin")->AddComponent<ShopSkinControl>();
            card->sd = sd;
            // The widgets must be in place before the frame below, in which the cards start and
            // choose the button to show.
            for (auto* h : {&card->b_buy, &card->b_select, &card->b_isSelect, &card->i_hot})
                *h = engine::GameObject::Create("w", card->transform());
            out.push_back(card);
        }
        eng->RunFrames(1);
        return out;
    }
    // Which button each card shows: 'b' buy, 's' select, 'e' equipped.
    static std::string Shown(const std::vector<ShopSkinControl*>& cards) {
        // One letter per card in record order, so "ebbebb" reads as cards 0 to 2 for skin_state_p
        // and 3 to 5 for skin_state_d.
        std::string out;
        for (ShopSkinControl* c : cards)
            out += c->b_buy->activeSelf()        ? 'b'
                   : c->b_select->activeSelf()   ? 's'
                   : c->b_isSelect->activeSelf() ? 'e'
                                                 : '-';
        return out;
    }
};

TEST_F(ShopSkinControlTest, ANewPlayerBuysAndEquipsCannonSkinTwo) {
    std::vector<ShopSkinControl*> cards = Cards();
    EXPECT_EQ(Shown(cards), "ebbebb") << "skin 0 of each kind is equipped from the start";
    EXPECT_FALSE(cards[1]->i_hot->activeSelf());
    EXPECT_TRUE(cards[2]->i_hot->activeSelf());
    // Seven coins above the price, so the remainder shows that exactly the price was taken.
    GameBean::playerGolds = SkinRecords::kAll[2].price + 7;
    ASSERT_TRUE(cards[2]->buySkin());
    EXPECT_EQ(GameBean::playerGolds, 7);
    EXPECT_EQ(GameBean::skin_state_p, (std::vector<int>{2, 0, 1})) << "bought, skin 0 still equipped";
    EXPECT_EQ(Shown(cards), "ebsebb");
    EXPECT_FALSE(cards[2]->buySkin()) << "an owned skin is not bought twice";
    EXPECT_EQ(GameBean::playerGolds, 7);
    cards[2]->SelectSkin();
    // Equipping lowers the old skin from 2 to 1, still owned, and raises the new one from 1 to 2.
    EXPECT_EQ(GameBean::skin_state_p, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(GameBean::skin_state_d, (std::vector<int>{2, 0, 0})) << "the other kind keeps its skin";
    EXPECT_EQ(Shown(cards), "sbeebb");
    // Each skin's state is stored under its own key, the vector's name followed by the index.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("skin_state_p2"), 2);
    cards[1]->SelectSkin();  // not owned: nothing is unequipped
    EXPECT_EQ(GameBean::skin_state_p, (std::vector<int>{1, 0, 2}));
}

TEST_F(ShopSkinControlTest, TooFewCoinsWithPaymentsOffOfferFreeCoinsAndChangeNothing) {
    HarloManager::pay_estimate = false;
    eng->Instantiate(TipsControl::MakePrefab());
    std::vector<ShopSkinControl*> cards = Cards();
    ASSERT_TRUE(TipsControl::instance);
    EXPECT_FALSE(TipsControl::instance->isOpen("view_freeCoin"));
    // One coin short is the closest case that must still be refused.
    GameBean::playerGolds = SkinRecords::kAll[4].price - 1;
    EXPECT_FALSE(cards[4]->buySkin());
    EXPECT_TRUE(TipsControl::instance->isOpen("view_freeCoin"));
    EXPECT_EQ(GameBean::playerGolds, SkinRecords::kAll[4].price - 1);
    EXPECT_EQ(GameBean::skin_state_d, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(Shown(cards), "ebbebb");
}

}  // namespace
