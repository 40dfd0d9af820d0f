// Boss levels in play: the guide the first time, the boss woken when the chains' start run is over, held by the
// chain pause and released by a revive, and a boss win that moves the level progress on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/TaskProgress.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/BossGuide.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleLayers.h"
#include "support/game/LevelFixture.h"

namespace {

using engine::GameObject;
constexpr int kSecond = 60;

class BossInPlay : public game_test::LevelFixture {
protected:
    BossControl* Boss() { return shooter ? shooter->boss.get() : nullptr; }
    // A marble shot into the boss where it is now.
    void Hit() {
        GameObject* shot = eng->Instantiate(hud->ThrowBall, GameObject::Find("Will Create")->transform());
        shot->name = std::string(BallControl::kNameThrowBall);
        shot->layer = MarbleLayers::ThrowBall();
        shot->transform()->setPosition(Boss()->transform()->position());
        auto* flight = shot->GetComponent<ThrowBall>();
        flight->ballSpeed = 0;
        flight->setEnabled(true);
        eng->RunFrames(3);
    }
};

// The first boss level ever shows the guide with the chain and the boss held; after 5 s its button continues the
// level. The next boss level shows no guide.
TEST_F(BossInPlay, TheGuideShowsOnceAndHoldsTheLevelUntilContinued) {
    Play(19);
    BossControl* boss = Boss();
    ASSERT_TRUE(boss) << "level 20 has no boss";
    EXPECT_EQ(boss->hp, 5);
    EXPECT_TRUE(boss->isActivation);
    BossGuide* guide = hud->bossGuide;
    eng->RunFrames(2);
    ASSERT_TRUE(guide->bossGuideShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BossGuide::kPref, 0), 1);
    EXPECT_TRUE(GameHUDControl::isGamePause);
    EXPECT_TRUE(boss->paused());
    EXPECT_FALSE(guide->b_bossGudieContinue->activeSelf());
    const float x = boss->transform()->position().x;
    eng->RunFrames(5 * kSecond + 10);
    EXPECT_FLOAT_EQ(boss->transform()->position().x, x) << "the boss moved while the guide showed";
    ASSERT_TRUE(guide->b_bossGudieContinue->activeSelf());
    EXPECT_TRUE(guide->t_bossContinue->activeSelf());
    Press(hud->hudView->hudUi, "b_bossGudieContinue");
    eng->RunFrames(2);
    EXPECT_FALSE(guide->bossGuideShown());
    EXPECT_FALSE(GameHUDControl::isGamePause);
    EXPECT_FALSE(boss->paused());

    Play(39);
    eng->RunFrames(kSecond);
    EXPECT_FALSE(hud->bossGuide->bossGuideShown()) << "the guide showed a second time";
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss()->hp, 7);
}

// A boss row on a layout without a boss cannot be won: the scene says so, naming the level and the layout.
TEST_F(BossInPlay, ABossRowOnALayoutWithoutABossIsReported) {
    FrameworkInit::action_enableStart.Add([] { GameData::instance().levelData.at(0).gameMode = 3; });
    StartLevel(0);
    eng->RunFrames(2);
    bool named = false;
    for (const std::string& e : errors)
        named = named || (e.find("level 1 ") != std::string::npos && e.find("layouts/normal/1") != std::string::npos &&
                          e.find("no boss") != std::string::npos);
    EXPECT_TRUE(named);
    GameObject* cam = GameObject::Find("Main Camera");
    ASSERT_TRUE(cam);
    EXPECT_FALSE(cam->GetComponent<ControlOfPl>()->boss);
}

// On the two tracks of level 40 the boss wakes only once both chains have ended their start run.
TEST_F(BossInPlay, TheBossWakesOnceEveryChainHasEndedItsStartRun) {
    FrameworkInit::action_enableStart.Add([] { engine::PlayerPrefs::SetInt(BossGuide::kPref, 1); });
    StartLevel(39);
    bool woke = false;
    for (int f = 0; f < 60 * kSecond && !woke; ++f) {
        eng->RunFrames(1);
        GameObject* cam = GameObject::Find("Main Camera");
        shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
        if (!Boss()) continue;
        ASSERT_EQ(shooter->SetOfLines.size(), 2u);
        int ended = 0;
        for (auto& line : shooter->SetOfLines) ended += line->reg_start ? 1 : 0;
        ASSERT_TRUE(!Boss()->isActivation || ended == 2) << "woken after " << ended << " chain(s) ended their run";
        woke = Boss()->isActivation;
    }
    EXPECT_TRUE(woke);
}

// The revive offer holds the boss; the revive lets it move again before the chain is pushed back.
TEST_F(BossInPlay, AReviveResumesTheBoss) {
    Play(19, 0, [] { engine::PlayerPrefs::SetInt(BossGuide::kPref, 1); });
    BossControl* boss = Boss();
    ASSERT_TRUE(boss);
    hud->showReborn();
    eng->RunFrames(2);
    ASSERT_TRUE(hud->revivePanelShown());
    EXPECT_TRUE(boss->paused());
    const float x = boss->transform()->position().x;
    eng->RunFrames(kSecond);
    EXPECT_FLOAT_EQ(boss->transform()->position().x, x);
    hud->revive();
    EXPECT_FALSE(boss->paused());
    // A move under way goes on at once; a boss that had just fired waits its 3-4 s first.
    int f = 0;
    while (f < 8 * kSecond && boss->transform()->position().x == x) eng->RunFrames(1), ++f;
    EXPECT_NE(boss->transform()->position().x, x) << "the boss stood still after the revive";
}

// A bullet fired in the game scene reaches the cannon's "TriggerPlayer": the cannon spins ("xuanzhuan") with its
// marbles hidden, and the bullet flies on out of the field.
TEST_F(BossInPlay, ABulletSpinsTheCannonInTheGameScene) {
    Play(19, 0, [] { engine::PlayerPrefs::SetInt(BossGuide::kPref, 1); });
    ASSERT_TRUE(Boss());
    engine::Handle<GameObject> bullet = Boss()->fireBullet();
    int f = 0;
    while (f < 5 * kSecond && shooter->CanThrow.x != -1) eng->RunFrames(1), ++f;
    ASSERT_EQ(shooter->CanThrow.x, -1) << "the bullet never reached the cannon";
    ASSERT_TRUE(shooter->cannonAnimation);
    EXPECT_EQ(shooter->cannonAnimation->currentAnimation(), "xuanzhuan");
    EXPECT_FALSE(shooter->currentMoveBall->activeSelf());
    EXPECT_TRUE(bullet) << "the bullet ended at the cannon";
    while (f < 8 * kSecond && (bullet || shooter->CanThrow.x != 0)) eng->RunFrames(1), ++f;
    EXPECT_FALSE(bullet) << "the bullet never left the field";
    EXPECT_EQ(shooter->CanThrow.x, 0);
    EXPECT_TRUE(shooter->currentMoveBall->activeSelf());
}

// With levels 1-19 won, killing the boss of level 20 wins it with three stars, counts the boss-win task and opens
// level 21.
TEST_F(BossInPlay, ABossWinMovesTheProgressPastLevelTwenty) {
    std::vector<std::string> tasks;
    TaskProgress::onProgress.Add([&](const std::string& key, int) { tasks.push_back(key); });
    Play(19, 0, [] {
        engine::PlayerPrefs::SetInt(BossGuide::kPref, 1);
        for (std::size_t i = 0; i < 19; ++i) GameBean::levelBeanList.at(i).levelStar = 1;
    });
    ASSERT_EQ(GameBean::getLevelProgrees(), 19);
    BossControl* boss = Boss();
    ASSERT_TRUE(boss);
    for (int i = 0; i < 5 && boss->hp > 0; ++i) Hit();
    EXPECT_EQ(boss->hp, 0);
    RunUntil([&] { return hud->result != GameHUDControl::Result::None; }, 5 * kSecond);
    EXPECT_EQ(hud->result, GameHUDControl::Result::Won);
    EXPECT_EQ(hud->currLevelStar, 3);
    EXPECT_EQ(GameBean::getLevelProgrees(), 20);
    EXPECT_NE(std::find(tasks.begin(), tasks.end(), "13"), tasks.end()) << "no boss-win task";
    EXPECT_NE(GameObject::Find("eff_boom"), nullptr) << "no explosion";
    // A bullet still flying after the win leaves the cannon switched off.
    shooter->setPaotaiHit();
    eng->RunFrames(3 * kSecond);
    EXPECT_EQ(shooter->CanThrow.x, 1);
}

}  // namespace
