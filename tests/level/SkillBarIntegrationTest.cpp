// The skill buttons of a level: locks and their tip, the buy dialog for a skill the player has none of, the tutorial's
// free skill, the refusals, the long press against the tap, and the three effects once "daoju" has played.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/MyTools.h"
#include "data/TaskProgress.h"
#include "economy/MarketControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/LevelStart.h"
#include "gameplay/level/SkillBar.h"
#include "gameplay/level/SkillDuXieControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/MainStart.h"
#include "platform/text/LanguageMananger.h"
#include "support/game/GameTestFixture.h"

namespace {

// Presses the skill buttons as a player would and reads what changes in the stock, the task
// progress, the shooter and the chain. Play seeds progress and stocks before the level starts and
// hands back the bar; Tap sends press, release and click. Button i stands for prop i + 3, so
// buttons 0, 1 and 2 draw on playerProp[3], [4] and [5]. An effect comes only after its animation,
// so tests wait with AnimationOver before looking at it, while isGamePause holds the chain.
constexpr int kSecond = 60;  // frames

class SkillBarTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        LanguageMananger::InstallTextResolver();  // the bubble's and the tip's words are keyed
    }
    // Level index `level` with the levels before `won` won and the three skills' stocks; firing open.
    SkillBar* Play(int level, int won, int lightning, int scorpion, int sandstorm, int freeProp = -1) {
        shooter = PlayUntilFiring(level, 0, [=] {
            // Wins indices 0 to won - 1, so Play(7, 7, ...) starts index 7 with progress 7. The
            // writes sit in the callback because the level must find them when it starts.
            for (int i = 0; i < won; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 3;
            GameBean::playerProp[3] = lightning;
            GameBean::playerProp[4] = scorpion;
            GameBean::playerProp[5] = sandstorm;
            // The default -1 writes no key. With 4 it writes guidePropId4, and the free-skill test
            // then finds guidePropIndex at 4.
            if (freeProp >= 0) engine::PlayerPrefs::SetInt("guidePropId" + std::to_string(freeProp), 2);
            // The skills' guide would hold the chain over the tests.
            engine::PlayerPrefs::SetInt("showGuide_prop345", 1);
        });
        // Added once the level is ready to fire, so taskSix counts only what is reported after
        // that. It sums the values, so a use reported twice with 1 would read 2.
        TaskProgress::onProgress.Add([this](const std::string& key, int value) {
            if (key == "6") taskSix += value;
        });
        // A null result means that the HUD, the shooter or the bar is missing, so a test asserts
        // the bar before using it.
        hud = GameHUDControl::instance.get();
        return hud && shooter ? hud->skillBar : nullptr;
    }
    // A tap on button i: down, a few frames, up, click.
    void Tap(SkillBar& bar, int i, int heldFrames = 3) {
        // The order matters: the release comes before the click, and touchClick takes no index, so
        // selectSkillIndex must name the button first. Three frames are 50 ms, far short of the
        // one-second hold with which the long-press test opens the bubble.
        bar.touchDown(i);
        eng->RunFrames(heldFrames);
        bar.touchUp();
        bar.selectSkillIndex = i;
        bar.touchClick();
    }
    bool AnimationOver(SkillBar& bar) {
        return RunUntil([&] { return !bar.isPlayAnimation; }, 3 * kSecond);
    }
    bool Tipped(const std::string& text) const {
        // Searches all the captured lines for the text as a substring, so it proves that a tip was
        // shown, not when or how often.
        return std::any_of(infos.begin(), infos.end(),
                           [&](const std::string& l) { return l.find("tip " + text) != std::string::npos; });
    }
    static std::string LockTip(int prop, int level) {
        // The inner call puts the skill's name in place of ~, then the outer one the level in
        // place of |. LockTip(4, 9) takes the name from iap_prop_4 and fills in 9.
        return MyTools::ReplaceAll(MyTools::ReplaceAll(LanguageMananger::getText("key_lockPropInfor"), "~",
                                                       LanguageMananger::getText("iap_prop_" + std::to_string(prop))),
                                   "|", std::to_string(level));
    }
    static int Coloured(const MainStart& ms) {
        return static_cast<int>(std::count_if(ms.GeneratedBalls.begin(), ms.GeneratedBalls.end(),
                                              [](BallControl* b) { return b && b->ItsBall && b->colorIndex >= 0; }));
    }
    ControlOfPl* shooter = nullptr;
    GameHUDControl* hud = nullptr;
    int taskSix = 0;
};

TEST_F(SkillBarTest, TheButtonsShowOutsideGameModeTwoAndTheTutorial) {
    struct Case {
        int gameMode, levelId;
        bool shown;
    } cases[] = {{0, 5, true}, {1, 5, true}, {3, 5, true}, {2, 5, false}, {0, -1, false}, {3, -1, false}};
    // The check is static and needs just the two numbers, so no level is started: mode 2 hides the
    // buttons even at index 5, and index -1 hides them in modes 0 and 3.
    for (const Case& c : cases)
        EXPECT_EQ(LevelStart::SkillButtonsShown(c.gameMode, c.levelId), c.shown)
            << "game mode " << c.gameMode << ", level index " << c.levelId;
}

TEST_F(SkillBarTest, AtProgressSevenOnlyTheLightningIsOpenAndTheLockTipNamesNineAndEleven) {
    // The sandstorm gets a stock of 3 although it is locked, so that a use slipping past the lock
    // would show as a 2 at the end.
    SkillBar* bar = Play(7, 7, 2, 0, 3);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(hud->hudView->view_skill->activeSelf());
    EXPECT_EQ(bar->isLockList, (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(bar->t_propNum[0]->text, "2");
    EXPECT_TRUE(bar->t_propNum[0]->gameObject()->activeSelf());
    EXPECT_FALSE(bar->i_addProp[0]->activeSelf());
    for (int i : {1, 2}) {
        EXPECT_FALSE(bar->i_addProp[i]->activeSelf()) << "a locked skill hides its buy marker";
        EXPECT_FALSE(bar->t_propNum[i]->gameObject()->activeSelf()) << "and its count";
        EXPECT_TRUE(bar->b_skill[i]->GetComponent<engine::Image>()->grey);
    }
    Tap(*bar, 1);
    Tap(*bar, 2);
    // The tips say 9 and 11, while later tests use these skills at indices 8 and 10: the number
    // shown is the index plus one.
    EXPECT_TRUE(Tipped(LockTip(4, 9)));
    EXPECT_TRUE(Tipped(LockTip(5, 11)));
    EXPECT_FALSE(bar->isPlayAnimation);
    EXPECT_EQ(GameBean::playerProp[5], 3) << "a locked skill is not used";
}

TEST_F(SkillBarTest, NoLightningOpensTheBuyDialogAndTheChainWaitsUntilItCloses) {
    SkillBar* bar = Play(7, 7, 0, 0, 0);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->i_addProp[0]->activeSelf());
    EXPECT_FALSE(bar->t_propNum[0]->gameObject()->activeSelf());
    MarketControl* market = MarketControl::instance.get();
    ASSERT_TRUE(market);
    Tap(*bar, 0);
    EXPECT_TRUE(market->isOpen("p_buyProp"));
    EXPECT_FALSE(bar->isPlayAnimation);
    eng->RunFrames(kSecond);
    EXPECT_TRUE(GameHUDControl::isGamePause);
    for (auto& line : shooter->SetOfLines) EXPECT_EQ(line->BaseSpeed, 0);
    market->click_closeBuyProp();
    eng->RunFrames(2);
    EXPECT_FALSE(GameHUDControl::isGamePause);
    EXPECT_EQ(taskSix, 0);
}

TEST_F(SkillBarTest, UsingTheLightningChargesOnceHoldsTheChainAndArmsTheShot) {
    SkillBar* bar = Play(7, 7, 2, 0, 0);
    ASSERT_TRUE(bar);
    Tap(*bar, 0);
    EXPECT_TRUE(bar->isPlayAnimation);
    EXPECT_TRUE(bar->view_skillUse[0]->activeSelf());
    EXPECT_TRUE(GameHUDControl::isGamePause);
    EXPECT_EQ(GameBean::playerProp[3], 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerProp3"), 1) << "saved with the charge";
    EXPECT_EQ(taskSix, 1);
    Tap(*bar, 0);  // during "daoju"
    EXPECT_EQ(GameBean::playerProp[3], 1) << "a second click during the animation is ignored";
    EXPECT_EQ(taskSix, 1);
    ASSERT_TRUE(AnimationOver(*bar));
    EXPECT_FALSE(bar->view_skillUse[0]->activeSelf());
    EXPECT_FALSE(GameHUDControl::isGamePause);
    EXPECT_TRUE(GameHUDControl::isActivitySuperBall);
    // Two separate holds are at work: isGamePause is already released here, while debug_isStopBall
    // on each chain still keeps it in place.
    for (auto& line : shooter->SetOfLines) EXPECT_TRUE(line->debug_isStopBall) << "held until the shot";
    eng->RunFrames(2);
    EXPECT_TRUE(shooter->isHaveBoomBall()) << "the lightning marble is loaded";
    Tap(*bar, 0);
    EXPECT_FALSE(bar->isPlayAnimation) << "refused while a bomb-kind marble is loaded";
    EXPECT_EQ(GameBean::playerProp[3], 1);
}

TEST_F(SkillBarTest, TheLightningIsRefusedWithABombLoadedOrNext) {
    SkillBar* bar = Play(7, 7, 3, 0, 0);
    ASSERT_TRUE(bar);
    // These are pointers to the handles, so each turn reads the shooter's own slot. The bomb mark
    // is cleared at the end of a turn, so the test marks one slot at a time and covers both
    // refusals.
    for (engine::Handle<engine::GameObject>* slot : {&shooter->currentMoveBall, &shooter->MoveBall2}) {
        ASSERT_TRUE(slot->get());
        ThrowBall* shot = (*slot)->GetComponent<ThrowBall>();
        ASSERT_TRUE(shot);
        shot->This_BombBall = true;
        Tap(*bar, 0);
        EXPECT_FALSE(bar->isPlayAnimation);
        EXPECT_EQ(GameBean::playerProp[3], 3);
        shot->This_BombBall = false;
    }
    Tap(*bar, 0);
    EXPECT_TRUE(bar->isPlayAnimation) << "without a bomb the lightning works";
}

TEST_F(SkillBarTest, ALongPressOpensTheBubbleAndTheReleaseClosesItWithoutAUse) {
    SkillBar* bar = Play(7, 7, 2, 0, 0);
    ASSERT_TRUE(bar);
    bar->touchDown(0);
    eng->RunFrames(kSecond);
    EXPECT_TRUE(bar->view_skillInfor[0]->activeSelf());
    EXPECT_EQ(bar->t_skillInfor[0]->text,
              MyTools::ReplaceAll(LanguageMananger::getText("key_guide_prop_4"), "\\n", "\n"));
    // The click still arrives after the release of a long press and has to be ignored: the stock
    // stays at 2.
    bar->touchUp();
    bar->touchClick();
    EXPECT_FALSE(bar->isPlayAnimation);
    EXPECT_EQ(GameBean::playerProp[3], 2);
    eng->RunFrames(kSecond / 2);
    EXPECT_FALSE(bar->view_skillInfor[0]->activeSelf()) << "hidden once its closing clip ended";
    Tap(*bar, 0, 5);
    EXPECT_TRUE(bar->isPlayAnimation) << "a short press is a tap";
    EXPECT_FALSE(bar->view_skillInfor[0]->activeSelf());
}

TEST_F(SkillBarTest, TheTutorialsFreeSkillIsUsedAgainAndAgainWithoutChargeOrTask) {
    SkillBar* bar = Play(8, 8, 0, 0, 0, 4);
    ASSERT_TRUE(bar);
    ASSERT_EQ(GameHUDControl::guidePropIndex, 4);
    EXPECT_TRUE(bar->i_skillInfiniteList[1]->activeSelf());
    EXPECT_TRUE(bar->i_skill_lightList[1]->activeSelf());
    EXPECT_FALSE(bar->i_addProp[1]->activeSelf()) << "free: nothing to buy";
    for (int use = 0; use < 3; ++use) {
        // Each round waits for the animation to end, because a click during it is ignored and the
        // next use would fail.
        Tap(*bar, 1);
        ASSERT_TRUE(bar->isPlayAnimation) << "use " << use + 1;
        ASSERT_TRUE(AnimationOver(*bar));
        EXPECT_TRUE(bar->i_skillInfiniteList[1]->activeSelf());
    }
    EXPECT_EQ(GameBean::playerProp[4], 0);
    EXPECT_EQ(taskSix, 0);
    EXPECT_FALSE(MarketControl::instance->isOpen("p_buyProp"));
}

TEST_F(SkillBarTest, AScorpionPerChainWalksBackFromTheHoleWithoutEndingTheLevel) {
    SkillBar* bar = Play(8, 8, 0, 1, 0);
    ASSERT_TRUE(bar);
    Tap(*bar, 1);
    ASSERT_TRUE(AnimationOver(*bar));
    std::vector<engine::Handle<SkillDuXieControl>> scorpions;
    // Chains may share a parent, so the set keeps each one once; two chains under one parent would
    // otherwise give four scorpions instead of two.
    std::set<engine::Transform*> parents;
    for (auto& line : shooter->SetOfLines) parents.insert(line->ballParent->transform());
    for (engine::Transform* parent : parents)
        for (engine::Transform* child : parent->children())
            if (auto* s = child->gameObject()->GetComponent<SkillDuXieControl>()) scorpions.emplace_back(s);
    ASSERT_EQ(scorpions.size(), shooter->SetOfLines.size());
    const int startC = scorpions[0]->c;
    EXPECT_EQ(scorpions[0]->gameObject()->name, "ball");
    EXPECT_EQ(scorpions[0]->msScript.get(), shooter->SetOfLines[0].get());
    eng->RunFrames(kSecond);
    if (scorpions[0]) {
        EXPECT_LT(scorpions[0]->c, startC) << "walking back";
    }
    EXPECT_NE(shooter->Player_off, -1) << "the scorpion at the hole is not a chain reaching it";
    EXPECT_EQ(hud->result, GameHUDControl::Result::None);
}

TEST_F(SkillBarTest, APausePanelOpenedDuringTheAnimationKeepsTheChainHeld) {
    SkillBar* bar = Play(8, 8, 0, 1, 0);
    ASSERT_TRUE(bar);
    Tap(*bar, 1);
    // The animation and the pause panel both hold the chain through isGamePause, so the effect's
    // end must leave the flag set while the panel is open.
    hud->showPause();
    ASSERT_TRUE(hud->pausePanelShown());
    ASSERT_TRUE(AnimationOver(*bar));
    eng->RunFrames(2);
    EXPECT_TRUE(GameHUDControl::isGamePause) << "the effect does not release a paused level";
    hud->click_closePause();
    eng->RunFrames(2);
    EXPECT_FALSE(GameHUDControl::isGamePause);
}

TEST_F(SkillBarTest, TheSandstormBlowsHalfTheColouredMarblesAway) {
    SkillBar* bar = Play(10, 10, 0, 0, 1);
    ASSERT_TRUE(bar);
    eng->RunFrames(3 * kSecond);  // more marbles out
    Tap(*bar, 2);
    ASSERT_TRUE(AnimationOver(*bar));
    MainStart* chain = shooter->SetOfLines[0].get();
    const int before = Coloured(*chain);
    // From 5 marbles on, the bound below has teeth: 5 allow at most 5 - 2 + 1 = 4 afterwards,
    // whereas 3 would allow 3 and pass with nothing blown away.
    ASSERT_GT(before, 4);
    EXPECT_TRUE(GameHUDControl::isGamePause) << "the storm blows 0.5 s after it shows";
    // With the delay of 0.5 s this is 32 frames, two past the moment the storm blows.
    eng->RunFrames(kSecond * SkillBar::kSandstormDelay + 2);
    EXPECT_FALSE(GameHUDControl::isGamePause);
    EXPECT_LE(Coloured(*chain), before - before / 2 + 1);
}

}  // namespace
