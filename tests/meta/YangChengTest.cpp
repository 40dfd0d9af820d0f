/*
 * Drives the upgrade screen the way the game opens it, through the framework boot and the scene
 * load, and checks what spending coins does to a skill's level. Open puts the language and the
 * coins in place and returns the control. The tests then call the control directly and compare
 * GameBean's static state, the stored preferences and the visible widgets. That state is static,
 * so the control is reset after each test before the fixture goes down.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "economy/TipsControl.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "meta/YangChengControl.h"
#include "meta/YangChengScene.h"
#include "platform/text/LanguageMananger.h"
#include "support/game/FrameworkFixture.h"

using engine::PlayerPrefs;

namespace {

class YangChengTest : public framework_test::FrameworkFixture {
protected:
    void TearDown() override {
        YangChengControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // The language and the coins are set after Boot and before the scene loads, so the screen is
    // built with them in place. The result can be null if the control did not come up within the
    // two frames, which is why each test asserts it first.
    YangChengControl* Open(int golds) {
        Boot([](FrameworkInit& f) { f.isUseSdk = false; });
        LanguageMananger::InstallTextResolver();
        GameBean::gameLanguage = 1;  // English
        GameBean::playerGolds = golds;
        engine::SceneManager::Register("YangCheng", BuildYangChengScene);
        LoadScene::loadSceneAdd(SceneName::YangCheng);
        Frames(2);
        return YangChengControl::instance.get();
    }
    // Sums price[0] to price[level - 1], since price[l] is the cost of going from level l to l +
    // 1. There is no range check, so level must not exceed the number of prices.
    static int PriceUpTo(int skill, int level) {
        int sum = 0;
        for (int l = 0; l < level; ++l)
            sum +=
                GameData::instance().yangchengData[static_cast<std::size_t>(skill)].price[static_cast<std::size_t>(l)];
        return sum;
    }
};

TEST_F(YangChengTest, UpgradesStopAtTheHighestLevelWithTheMaxMarkerAndChargeNothingMore) {
    YangChengControl* yc = Open(1'000'000);
    ASSERT_NE(yc, nullptr);
    // Eleven rows give levels 0 to 10. The ten upgrades cost 100 + 110 + ... + 190 = 1450, and the
    // last row's 200 must stay unspent.
    YangchengData eleven;
    for (int l = 0; l < 11; ++l) {
        eleven.additionPer.push_back(static_cast<float>(5 * l));
        eleven.price.push_back(100 + 10 * l);
    }
    GameData::instance().yangchengData[1] = eleven;
    // The table was swapped after the scene was built, so the widgets are refreshed from the new
    // rows.
    yc->updateUI();
    const int top = GameBean::highestSkillLevel(1);
    ASSERT_EQ(top, 10);
    for (int l = 0; l < top; ++l) ASSERT_TRUE(yc->upgrade(1)) << "level " << l;
    EXPECT_EQ(GameBean::skillLv[1], top);
    EXPECT_EQ(GameBean::playerGolds, 1'000'000 - PriceUpTo(1, top));
    EXPECT_TRUE(yc->i_max[1]->activeSelf());
    EXPECT_FALSE(yc->b_upgrade[1]->activeSelf());
    EXPECT_EQ(yc->t_lv[1]->text, "Lv.10");
    // A stale click at the top: the last row's price is never charged, the level never passes the table.
    const int golds = GameBean::playerGolds;
    EXPECT_FALSE(yc->upgrade(1));
    EXPECT_EQ(GameBean::playerGolds, golds);
    EXPECT_EQ(GameBean::skillLv[1], top);
    // Coins and level were committed together.
    EXPECT_EQ(PlayerPrefs::GetInt("skillLv1"), top);
    EXPECT_EQ(PlayerPrefs::GetInt("playerGolds"), golds);
}

TEST_F(YangChengTest, UpgradingAnUnequippedSkillChangesNoLevelPlayed) {
    YangChengControl* yc = Open(100'000);
    ASSERT_NE(yc, nullptr);
    yc->selectSkill(2);
    EXPECT_EQ(PlayerPrefs::GetInt("skill_select_index"), 2);
    EXPECT_TRUE(yc->obj_select[2]->activeSelf());
    EXPECT_FALSE(yc->obj_select[0]->activeSelf());
    // Measured with skill 2 selected; upgrading skill 0 must leave this value alone.
    const float before = GameBean::getSkillValue(1.0f, false);
    ASSERT_TRUE(yc->upgrade(0));
    EXPECT_EQ(GameBean::skillLv[0], 1);
    EXPECT_EQ(GameBean::skill_select_index, 2);
    EXPECT_FLOAT_EQ(GameBean::getSkillValue(1.0f, false), before);
    // The description names the new level's effect.
    const float per = GameData::instance().yangchengData[0].additionPer[1];
    EXPECT_NE(yc->t_infor[0]->text.find(std::to_string(static_cast<int>(per)) + "%"), std::string::npos)
        << yc->t_infor[0]->text;
}

TEST_F(YangChengTest, TooFewCoinsWithPaymentsOffOfferFreeCoinsAndChangeNothing) {
    HarloManager::pay_estimate = false;
    YangChengControl* yc = Open(10);
    ASSERT_NE(yc, nullptr);
    // The test adds the tips panel itself, and the refused upgrade below opens a view on it.
    eng->Instantiate(TipsControl::MakePrefab());
    Frames(1);
    ASSERT_TRUE(TipsControl::instance);
    EXPECT_FALSE(yc->upgrade(0));
    EXPECT_TRUE(TipsControl::instance->isOpen("view_freeCoin"));
    EXPECT_EQ(GameBean::playerGolds, 10);
    EXPECT_EQ(GameBean::skillLv[0], 0);
    EXPECT_TRUE(yc->b_upgrade[0]->activeSelf());
}

}  // namespace
