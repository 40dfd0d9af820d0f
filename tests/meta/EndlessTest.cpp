/*
 * Plays the endless mode's stage screen on a booted framework: what a stage costs and pays, which
 * stages are open, and when tickets and rewards change the save. Open boots, writes stars and
 * tickets into GameBean, and then adds the scene, so the screen starts from those values. The
 * tests press its click handlers and read back texts, shown objects, GameBean and PlayerPrefs. The
 * screen's instance and the selected stage are statics, so TearDown calls EndlessControl's reset
 * before the fixture's own teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LevelRequest.h"
#include "data/LoadScene.h"
#include "economy/MarketControl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/track/GameLevelControl.h"
#include "meta/EndlessControl.h"
#include "meta/EndlessItemControl.h"
#include "meta/EndlessScene.h"
#include "support/game/FrameworkFixture.h"

using engine::PlayerPrefs;

namespace {

// Set in Open because the unlock text is compared word for word in English.
constexpr int kLanguageEnglish = 1;

class EndlessTest : public framework_test::FrameworkFixture {
protected:
    void TearDown() override {
        EndlessControl::ResetForTests();
        FrameworkFixture::TearDown();
    }
    // The framework on the desktop, the save `stars` per stage (the rest 0) and `tickets`, the screen added on top.
    EndlessControl& Open(const std::vector<int>& stars, int tickets = 5) {
        Boot([](FrameworkInit& f) { f.isUseSdk = false; });
        Frames(1);
        GameBean::gameLanguage = kLanguageEnglish;
        SetProgress(5);
        // One entry per stage row, so {5, 4} becomes 5, 4, 0, 0 and so on. The copy checks no
        // bounds: `stars` must not be longer than the stage list.
        GameBean::endlessStarCollect.assign(GameData::instance().levelEndlessData.size(), 0);
        std::copy(stars.begin(), stars.end(), GameBean::endlessStarCollect.begin());
        GameBean::endlessEnterTicket = tickets;
        engine::SceneManager::Register("Endless", BuildEndlessScene);
        LoadScene::loadSceneAdd(SceneName::Endless);
        Frames(2);
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
        EXPECT_TRUE(EndlessControl::instance);
        return *EndlessControl::instance;
    }
    static EndlessItemControl& Item(int id) { return *EndlessControl::instance->items.at(id); }
    // False for a missing object too, and for an active one under an inactive parent.
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    bool Logged(const std::string& line) const { return std::find(infos.begin(), infos.end(), line) != infos.end(); }
};

TEST_F(EndlessTest, CostsRewardsAndTheMaximumFollowTheStageIndex) {
    // The cost grows by one ticket per stage and stays at 3 from stage 2 on; the reward is 500 *
    // (id + 1), so stage 11, the last, pays 6000.
    struct Case {
        int id, cost, reward;
    } cases[] = {{0, 1, 500}, {1, 2, 1000}, {2, 3, 1500}, {3, 3, 2000}, {4, 3, 2500}, {11, 3, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(EndlessControl::CostOf(c.id), c.cost);
        EXPECT_EQ(EndlessControl::RewardOf(c.id), c.reward);
    }
    EndlessControl& screen = Open({});
    const int stages = EndlessControl::StageCount();
    ASSERT_EQ(stages, 12);
    ASSERT_EQ(static_cast<int>(screen.items.size()), stages);
    // Five stars at most per stage: twelve stages read "0/60".
    EXPECT_EQ(screen.t_totalStar->text, "0/" + std::to_string(5 * stages));
    // The shown stage's texts: stage 1 costs 2 tickets and pays 1000.
    Item(1).click_item();
    EXPECT_EQ(screen.t_needPower->text, "2");
    EXPECT_EQ(screen.t_costPower->text, "-2");
    EXPECT_EQ(screen.t_reward->text, "1000");
    // Stage ids count from 0 and this sprite's name from 1, so stage 1 shows map 2.
    EXPECT_EQ(screen.i_miniMap->sprite, engine::Sprites::Get("endless_map_2"));
}

TEST_F(EndlessTest, EveryStageHasItsOwnLayoutAndMiniMap) {
    Open({});
    const std::vector<LevelData>& rows = GameData::instance().levelEndlessData;
    for (int id = 0; id < static_cast<int>(rows.size()); ++id) {
        SCOPED_TRACE(id);
        // The number must come back unchanged, 12 for stage 11, so two stages falling back to one
        // layout would fail here.
        EXPECT_EQ(GameLevelControl::LayoutFor(true, id + 1), id + 1);
        EXPECT_TRUE(
            engine::Sprites::Get("endless_map_" + std::to_string(rows[static_cast<std::size_t>(id)].levelMiniMapID)));
    }
}

TEST_F(EndlessTest, StagesUnlockByTheTotalOfEndlessStars) {
    EndlessControl& screen = Open({});
    const int stages = EndlessControl::StageCount();
    for (int id = 0; id < stages; ++id) {
        SCOPED_TRACE(id);
        // With no stars at all, a stage is open only if it requires none; stage 0 is open whatever
        // its requirement.
        const bool open = id == 0 || EndlessControl::RequirementOf(id) == 0;
        EXPECT_EQ(EndlessControl::IsUnlocked(id), open);
        EXPECT_EQ(Shown(Item(id).obj_lock), !open);
        EXPECT_EQ(Shown(Item(id).obj_select), id == 0);
    }
    // A locked stage shows its requirement and no play button; an unlocked one its stars and play.
    Item(2).click_item();
    EXPECT_TRUE(Shown(screen.obj_lock));
    EXPECT_FALSE(Shown(screen.obj_unlock));
    EXPECT_EQ(screen.t_unlockNeed->text,
              "Needs " + std::to_string(EndlessControl::RequirementOf(2)) + " stars to unlock");
    EXPECT_EQ(EndlessControl::endlessSelectIndex, 2);
    EXPECT_FALSE(Shown(Item(0).obj_select));
    EXPECT_TRUE(Shown(Item(2).obj_select));
    // Enough stars on earlier stages open the later ones, stage by stage.
    TearDown();
    // A second boot in one test needs the whole fixture rebuilt. `screen` belongs to the first
    // boot and must not be used from here on; Item looks up the new instance on each call.
    SetUp();
    const int need = EndlessControl::RequirementOf(2);
    // Stage 0 gives up to 5 stars and stage 1 the rest: a requirement of 8 would give {5, 3},
    // exactly enough.
    Open({5, std::max(0, need - 5)});
    EXPECT_TRUE(EndlessControl::IsUnlocked(2));
    EXPECT_FALSE(Shown(Item(2).obj_lock));
    for (int s = 0; s < 5; ++s) EXPECT_EQ(Shown(Item(0).stars[s]), true);
}

TEST_F(EndlessTest, AFiveStarStagePaysOnceAndUnfinishedStagesPayNothing) {
    EndlessControl& screen = Open({5, 4});
    const int coins = GameBean::playerGolds;
    screen.click_reward();
    EXPECT_EQ(GameBean::playerGolds, coins + 500);
    // The claim is stored under a key ending in the stage id, so each stage is claimed separately.
    EXPECT_EQ(PlayerPrefs::GetInt("getEndlessReward0", 0), 1);
    EXPECT_TRUE(Shown(screen.obj_claimed));
    // A repeated claim brings only the notice; the coins stay 500 up, not 1000.
    screen.click_reward();
    EXPECT_EQ(screen.lastNotice, "key_endlessRewardClaimed");
    EXPECT_EQ(GameBean::playerGolds, coins + 500);
    Item(1).click_item();  // four stars: the notice, nothing paid or marked
    screen.click_reward();
    EXPECT_EQ(screen.lastNotice, "key_endlessRewardNeedStars");
    EXPECT_EQ(GameBean::playerGolds, coins + 500);
    EXPECT_EQ(PlayerPrefs::GetInt("getEndlessReward1", 0), 0);
    EXPECT_FALSE(Shown(screen.obj_claimed));
}

TEST_F(EndlessTest, TooFewTicketsOpenTheFreeTicketPanelAndSpendNothing) {
    EndlessControl& screen = Open({}, 0);
    screen.click_play();
    // Longer than the second a run takes to start, so the absent load line below means that none
    // was on its way.
    Seconds(1.5);
    ASSERT_TRUE(MarketControl::instance);
    EXPECT_TRUE(MarketControl::instance->isOpen("p_endless"));
    EXPECT_EQ(GameBean::endlessEnterTicket, 0);
    EXPECT_FALSE(screen.isClickPlay);
    EXPECT_FALSE(Logged("Load Scene Name: Game"));
}

TEST_F(EndlessTest, PlaySpendsTheStageCostOnceAndStartsTheEndlessRun) {
    EndlessControl& screen = Open({5, 5}, 5);
    Item(1).click_item();
    screen.click_play();
    // Pressed again before a frame has run: stage 1 costs 2, so 5 tickets must end at 3, where a
    // double charge would leave 1.
    screen.click_play();
    EXPECT_TRUE(Shown(screen.obj_mask));
    EXPECT_TRUE(Shown(screen.eff_ticket));
    EXPECT_EQ(GameBean::endlessEnterTicket, 5);  // spent when the run starts, a second later
    PressBack();                                 // the back key does not drop a run on its way
    Seconds(1.1);
    EXPECT_TRUE(Logged("Load Scene Name: Game"));
    EXPECT_EQ(GameBean::endlessEnterTicket, 3);
    EXPECT_EQ(GameBean::selectGameMode, 1);
    EXPECT_EQ(GameBean::currentLevelID, 1);
    // Read from the store as well as from memory; the default of -1 tells a missing key from a
    // stored count.
    EXPECT_EQ(PlayerPrefs::GetInt("endlessEnterTicket", -1), 3);
}

TEST_F(EndlessTest, AgainAfterARunOpensTheScreenOnThatStage) {
    // Set before Open, because the screen takes the request while opening; -1 stands for no
    // request.
    LevelRequest::endlessAgainStage = 3;
    EndlessControl& screen = Open({5, 5, 5, 5});
    EXPECT_EQ(EndlessControl::endlessSelectIndex, 3);
    EXPECT_EQ(LevelRequest::endlessAgainStage, -1);  // taken: the next opening starts where the player left it
    EXPECT_EQ(screen.endlessId, 3);
    EXPECT_TRUE(Shown(Item(3).obj_select));
    // Stage 3's cost, so the details follow the requested stage and not just the highlight in the
    // list.
    EXPECT_EQ(screen.t_needPower->text, "3");
}

}  // namespace
