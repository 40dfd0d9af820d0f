// The level start: the state the level controller leaves before the first frame, the prop presentation after the
// play-mode banner, the free skill of a tutorial, the score-buff places, the win-streak banner, the upgraded score
// skill, the debug view and the recording mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "data/CgContorl.h"
#include "data/GameData.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "platform/text/LanguageMananger.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::GameObject;

// RunFrames counts frames, so the waits below are written as multiples of this.
constexpr int kSecond = 60;      // frames
// Level indexes count from 0. This level opens with the play-mode banner that the prop
// presentation has to wait for.
constexpr int kTimedLevel = 17;  // level 18 is played against the clock

class LevelStart : public game_test::GameTestFixture {
protected:
    // Starts a level with `setup` run once the save and tables have loaded, and runs it to its first frame.
    GameHUDControl* Play(int level, int mode, std::function<void()> setup = {}) {
        // Added before StartLevel so that it is in place when the save and tables finish loading.
        // Values set directly in a test body, before the load, could be overwritten by it.
        if (setup) FrameworkInit::action_enableStart.Add(setup);
        StartLevel(level, mode);
        // Waits up to 10 for the level's HUD to exist, then runs one more frame so the level has
        // begun. If it never appears the result is null, which is why the tests assert on it
        // before using it.
        RunUntil([&] { return GameHUDControl::instance.get() != nullptr; }, 10);
        eng->RunFrames(1);
        return GameHUDControl::instance.get();
    }
    // Looked up by name with no null check, so it may only be called while a level is running.
    static ControlOfPl* Shooter() { return GameObject::Find("Main Camera")->GetComponent<ControlOfPl>(); }
    static float X(const engine::Handle<GameObject>& go) {
        return go->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    }
};

// The endless row's own coverings and play mode are not used; until the first difficulty step applies (here at
// score 50, not at 0) the level has none, whatever a previous level left.
TEST_F(LevelStart, AnEndlessRowLeavesPlayModeAndCoveringsClearUntilItsFirstStep) {
    GameHUDControl* hud = Play(0, 1, [] {
        // Stands in for what a previous level left: these are static and outlive a level, so the
        // start has to clear them itself.
        GameHUDControl::gamePlayMode = 2;
        GameHUDControl::isHasIceBall = GameHUDControl::isHasCirrusBall = GameHUDControl::isHasKissBall = true;
        // The row gets values of its own for everything tested. Only gameMode is expected to carry
        // over; the play mode 1 and the three ranges must be ignored.
        LevelData& row = GameData::instance().levelEndlessData.at(0);
        row.gameMode = 2;
        row.gamePlayMode = 1;
        row.iceBallRange = row.cirrusBallRange = row.kissBallRange = {1, 3};
        auto& steps = GameData::instance().endlessLevelDiffData;
        // Moved up from 0 so there is a stretch before any step applies. Only the ice range is
        // filled, so the step must switch on that covering and no other.
        steps.at(0).score = 50;
        steps.at(0).iceBallRange = {2, 4};
        steps.at(0).cirrusBallRange.clear();
        steps.at(0).kissBallRange.clear();
    });
    ASSERT_TRUE(hud);
    // Keeps the test meaningful: if the second step also began at 50 or lower, setScores(50) would
    // land on it and not on the step prepared above.
    ASSERT_GT(GameData::instance().endlessLevelDiffData.at(1).score, 50);
    EXPECT_EQ(GameHUDControl::gameMode, 2);
    EXPECT_EQ(GameHUDControl::gamePlayMode, 0);
    EXPECT_FALSE(GameHUDControl::isHasIceBall);
    EXPECT_FALSE(GameHUDControl::isHasCirrusBall);
    EXPECT_FALSE(GameHUDControl::isHasKissBall);

    // Exactly the step's score, so a step applies on reaching its score, not only on passing it.
    hud->setScores(50);
    EXPECT_EQ(GameHUDControl::gamePlayMode, 0);
    EXPECT_TRUE(GameHUDControl::isHasIceBall);
    EXPECT_FALSE(GameHUDControl::isHasCirrusBall);
}

TEST_F(LevelStart, ThePropPresentationWaitsForThePlayModeBanner) {
    GameHUDControl* hud = Play(kTimedLevel, 0, [] {
        // Props 0 and 2 are chosen, so cards 0 and 2 are expected below and 1 and 3 must stay
        // hidden.
        GameHUDControl::prop_select = {true, false, true, false};
        GameBean::playerProp.assign(7, 1);
    });
    ASSERT_TRUE(hud);
    ASSERT_TRUE(hud->hudView->playModeBanner->activeSelf());
    EXPECT_TRUE(GameHUDControl::isUseProp);
    // -1 stands for "not seen yet". The loop goes one frame at a time so the exact frame of each
    // event is known, and gives up after 4 seconds.
    int shownAt = -1, bannerClosedAt = -1;
    for (int f = 0; f < 4 * kSecond && shownAt < 0; ++f) {
        eng->RunFrames(1);
        // Checked before the presentation, so a presentation that begins in the very frame the
        // banner closes gets equal numbers and passes.
        if (bannerClosedAt < 0 && !hud->hudView->playModeBanner->activeSelf()) bannerClosedAt = f;
        if (hud->propShowing()) shownAt = f;
    }
    ASSERT_GE(bannerClosedAt, 2 * kSecond) << "the banner shows 2 s";
    // Also fails if the presentation never came, as shownAt is then still -1.
    EXPECT_GE(shownAt, bannerClosedAt) << "the presentation began under the banner";
    EXPECT_TRUE(GameHUDControl::isGamePause);
    // One card per chosen prop, side by side about the middle.
    EXPECT_TRUE(hud->hudView->propShowList[0]->activeSelf());
    EXPECT_FALSE(hud->hudView->propShowList[1]->activeSelf());
    EXPECT_TRUE(hud->hudView->propShowList[2]->activeSelf());
    EXPECT_FALSE(hud->hudView->propShowList[3]->activeSelf());
    // Two cards centred about the middle sit at opposite offsets, so one position is the negative
    // of the other.
    EXPECT_FLOAT_EQ(X(hud->hudView->propShowList[0]), -X(hud->hudView->propShowList[2]));

    eng->RunFrames(2 * kSecond);
    EXPECT_FALSE(hud->propShowing());
    EXPECT_FALSE(GameHUDControl::isUseProp);
}

// Without chosen props nothing holds the chain; a skill the tutorial gives free is presented, holding the chain.
TEST_F(LevelStart, ATutorialSkillIsPresentedOnItsPanelWhileTheChainWaits) {
    // The stored value 2 makes the skill due; the level start moves it to 3, so it isn't given
    // again.
    GameHUDControl* hud = Play(9, 0, [] { engine::PlayerPrefs::SetInt("guidePropId4", 2); });
    ASSERT_TRUE(hud);
    EXPECT_EQ(GameHUDControl::guidePropIndex, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("guidePropId4"), 3);
    EXPECT_FALSE(GameHUDControl::isUseProp);
    // Half a second in, the panel must be open and the game paused even though no props were
    // chosen: the free skill has its own panel, separate from propShowing.
    eng->RunFrames(kSecond / 2);
    EXPECT_FALSE(hud->propShowing());
    EXPECT_TRUE(hud->hudView->p_freeProp->activeSelf());
    EXPECT_TRUE(hud->hudView->freePropList[1]->activeSelf()) << "the scorpion's";
    EXPECT_FALSE(hud->hudView->freePropList[0]->activeSelf());
    EXPECT_FALSE(hud->hudView->freePropList[2]->activeSelf());
    EXPECT_TRUE(GameHUDControl::isGamePause);
    // Enough for the panel to run its course. The pause has to lift with it, or the chain would
    // never move.
    eng->RunFrames(2 * kSecond);
    EXPECT_FALSE(hud->hudView->p_freeProp->activeSelf()) << "closed after its closing animation";
    EXPECT_FALSE(GameHUDControl::isGamePause);
}

// The story intro's flag is the first level's only: it is cleared there and left for any other level.
TEST_F(LevelStart, TheFirstLevelAfterTheStoryClearsItsFlag) {
    struct Case {
        int level;
        bool flagAfter;
    };
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.level);
        // Set in the callback, after loading. The first level must clear the flag and the second
        // must leave it as it was.
        ASSERT_TRUE(Play(c.level, 0, [] { CgContorl::isEventCG = true; }));
        EXPECT_EQ(CgContorl::isEventCG, c.flagAfter);
        // Gives the next case a fresh game inside one test. The order matters: gtest has already
        // called SetUp once and will call TearDown once more at the end, so the calls stay paired,
        // also when an ASSERT leaves the loop early.
        TearDown();
        SetUp();
    }
}

// A new player who has cleared three levels tries the free skin on the fourth, once.
TEST_F(LevelStart, LevelFourOffersTheFreeSkinTipOnce) {
    LanguageMananger::InstallTextResolver();  // the tip is the language table's text (Chinese by default)
    // The tip is recognised by its text in the log lines the fixture collects.
    auto tipped = [this] {
        return std::any_of(infos.begin(), infos.end(),
                           [](const std::string& l) { return l.find("新用户免费体验复古弹珠皮肤") != l.npos; });
    };
    // Both conditions for the tip: the stored mark 2 and stars on the first three levels. Used for
    // both levels, so the level index is the only difference between them.
    auto cleared3 = [] {
        engine::PlayerPrefs::SetInt("freeSkin", 2);
        for (std::size_t i = 0; i < 3; ++i) GameBean::levelBeanList.at(i).levelStar = 1;
    };
    ASSERT_TRUE(Play(3, 0, cleared3));
    EXPECT_TRUE(tipped());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("freeSkin"), 3);
    TearDown();
    SetUp();
    // Otherwise the line logged by the first level would still be found and the second check would
    // fail.
    infos.clear();
    ASSERT_TRUE(Play(4, 0, cleared3));
    EXPECT_FALSE(tipped()) << "another level";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("freeSkin"), 2);
}

TEST_F(LevelStart, ScoreBuffPlacesAreThreeDistinctChildrenFarFromTheCannon) {
    // No level is started; a bare HUD object is enough, as the places come from group_buffPoint
    // and the base position passed in.
    StartEngine();
    GameObject* hudObject = GameObject::Create("GameHUD");
    auto* hud = GameHUDControl::AddTo(hudObject);
    // Distances are measured from here. In the first case they are 2, 3, 5, 8.6, 4 and 6, so five
    // places qualify and three are taken. In the second they are 2, 2.9, 3, 1.12 and 3.5, so only
    // two qualify. In the third both are 1 and none does.
    const engine::Vec3 base{0, -2, 0};
    struct Case {
        std::vector<engine::Vec2> places;
        std::size_t expected;
    };
    const Case cases[] = {
        {{{0, 0}, {3, -2}, {-4, 1}, {5, 5}, {0, 2}, {-6, -2}}, 3},  // (0, 0) is 2 units away
        {{{0, 0}, {0, 0.9f}, {3, -2}, {-0.5f, -1}, {0, 1.5f}}, 2},  // fewer eligible: every one (3 units is enough)
        {{{1, -2}, {0, -1}}, 0},
    };
    for (const Case& c : cases) {
        GameObject* group = GameObject::Create("group_buffPoint");
        for (engine::Vec2 p : c.places)
            GameObject::Create("buffPoint", group->transform())->transform()->setPosition({p.x, p.y, 0});
        hud->group_buffPoint = group;
        // Repeated on the same group so that each pick must replace the last one; a list that grew
        // would fail the size check on the second draw.
        for (int draw = 0; draw < 20; ++draw) {
            hud->pickScoreBuffPlaces(base);
            ASSERT_EQ(hud->scoreBuffBallPointList.size(), c.expected);
            // A place picked twice would make the set smaller than the list.
            std::set<GameObject*> distinct;
            for (auto& place : hud->scoreBuffBallPointList) {
                const engine::Vec3 p = place->transform()->position();
                EXPECT_GE(std::hypot(p.x - base.x, p.y - base.y), GameHUDControl::kScoreBuffMinDistance);
                distinct.insert(place.get());
            }
            EXPECT_EQ(distinct.size(), c.expected);
        }
        GameObject::Destroy(group);
        eng->RunFrames(1);
    }
    // A layout without the group must also empty the list filled by an earlier pick, not just skip
    // the work.
    hud->group_buffPoint = nullptr;
    hud->pickScoreBuffPlaces(base);
    EXPECT_TRUE(hud->scoreBuffBallPointList.empty()) << "no group, no places";
}

TEST_F(LevelStart, ALevelTakesItsScoreBuffPlacesFromTheLayout) {
    GameHUDControl* hud = Play(0, 0);
    ASSERT_TRUE(hud && hud->group_buffPoint);
    EXPECT_FALSE(hud->group_buffPoint->activeSelf()) << "the places are markers, not pictures";
    EXPECT_EQ(hud->scoreBuffBallPointList.size(), GameHUDControl::kScoreBuffPlaces);
}

// In the dragged-cannon mode the rail the base slides on is drawn, reaching past both stops; fixed-spot levels have
// none.
TEST_F(LevelStart, ARailLevelDrawsTheRailTheCannonSlidesOn) {
    struct Case {
        int level;  // index; level 31 (the first dragged-cannon level) slides, level 1 stands on spots
        bool rail;
    } cases[] = {{30, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + 1);
        ASSERT_TRUE(Play(c.level, 0));
        GameObject* rail = GameObject::Find("cannon rail");
        // Compares presence with the expected value, so a fixed-spot level that draws a rail fails
        // as well.
        ASSERT_EQ(rail != nullptr, c.rail);
        if (!rail) continue;
        auto* mesh = rail->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(mesh && mesh->sprite);
        // The stops lie at plus and minus this x. The rail's right end has to pass the stop by
        // less than 1 unit, and its left end has to pass the other stop.
        const float reach = Shooter()->paotaiX;
        const float y = GameObject::Find("Player_base")->transform()->position().y;
        // Started the wrong way round so that the first vertex sets both.
        float minX = 1e9f, maxX = -1e9f;
        for (engine::Vec2 v : mesh->positions()) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            // The drawn rail must run at the height of the base, within half a unit, or the cannon
            // would slide beside it.
            EXPECT_NEAR(v.y, y, 0.5f);
        }
        EXPECT_LT(maxX, reach + 1.0f);
        EXPECT_GT(maxX, reach);
        EXPECT_LT(minX, -reach);
    }
}

TEST_F(LevelStart, TheStreakBannerShowsOnlyOnAStreakInNormalPlayOnALevelWithoutStars) {
    // The two shown cases are normal mode, event on, a streak of at least 1 and no stars. Each of
    // the other four breaks just one of these conditions, so each condition is tested alone.
    struct Case {
        int mode;
        bool eventOn;
        int streak;
        int stars;
        bool shown;
    };
    for (Case c : {Case{0, true, 1, 0, true}, Case{0, true, 3, 0, true}, Case{1, true, 2, 0, false},
                   Case{0, false, 2, 0, false}, Case{0, true, 0, 0, false}, Case{0, true, 2, 1, false}})
        EXPECT_EQ(GameHUDControl::StreakBannerShown(c.mode, c.eventOn, c.streak, c.stars), c.shown)
            << c.mode << " " << c.eventOn << " " << c.streak << " " << c.stars;
}

TEST_F(LevelStart, TheStreakBoatSailsToTheMiddlePlaysFeichuAndSailsOut) {
    GameHUDControl* hud = Play(4, 0, [] {
        GameBean::jiangliActivity = true;
        // Streak 2 selects the second boat, at index 1; the other two must stay hidden.
        GameBean::jiangliLv = 2;
    });
    ASSERT_TRUE(hud);
    ASSERT_TRUE(hud->hudView->view_jiangli->activeSelf());
    EXPECT_FALSE(hud->hudView->jiangliBoats[0]->activeSelf());
    EXPECT_TRUE(hud->hudView->jiangliBoats[1]->activeSelf());
    EXPECT_FALSE(hud->hudView->jiangliBoats[2]->activeSelf());
    EXPECT_LT(X(hud->hudView->jiangliBoatGroup), X(hud->hudView->jiangliMarks[1]));
    // One second for the way in plus 5 spare frames. The boat starts left of marks[1], stops
    // exactly on it and only then plays its animation.
    eng->RunFrames(kSecond + 5);
    EXPECT_FLOAT_EQ(X(hud->hudView->jiangliBoatGroup), X(hud->hudView->jiangliMarks[1]));
    EXPECT_TRUE(hud->hudView->jiangliBoats[1]->GetComponent<engine::Animation>()->IsPlaying("feichu"));
    // Covers the animation and the way out, which ends on marks[2] with the whole view hidden.
    eng->RunFrames(3 * kSecond);
    EXPECT_FALSE(hud->hudView->view_jiangli->activeSelf());
    EXPECT_FLOAT_EQ(X(hud->hudView->jiangliBoatGroup), X(hud->hudView->jiangliMarks[2]));
}

TEST_F(LevelStart, TheUpgradedScoreSkillRaisesBothScores) {
    // A constant, so the lambda below can read it without capturing it.
    const int level = 2;
    GameHUDControl* hud = Play(0, 0, [] {
        GameBean::skill_select_index = 1;
        GameBean::skillLv.at(1) = level;
    });
    ASSERT_TRUE(hud);
    const float a = GameData::instance().yangchengData.at(1).additionPer.at(level);
    // With an addition of 0 the expected score would equal the plain 12 and the test would prove
    // nothing.
    ASSERT_GT(a, 0);
    // The table holds percent and the score is cut to a whole number: an addition of 10 would give
    // 13.2, so 13. The float steps mirror the expected calculation.
    const int raised = static_cast<int>(12 * (1 + a / 100));
    EXPECT_EQ(hud->Score_OneBall, raised);
    EXPECT_EQ(hud->Score_Bonuse, raised);
}

TEST_F(LevelStart, OtherSkillsLeaveTheScores) {
    GameHUDControl* hud = Play(0, 0, [] { GameBean::skill_select_index = 0; });
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->Score_OneBall, 12);
    EXPECT_EQ(hud->Score_Bonuse, 12);
}

TEST_F(LevelStart, TheDebugViewShowsTheLevelNumberAndItsPanelOnlyInADebugBuild) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        GameHUDControl* hud = Play(4, 0, [debug] { FrameworkInit::instance->isDebug = debug; });
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->hudView->view_debug->activeSelf(), debug);
        // The level index 4 shown counting from 1; the text is set in both builds, even where the
        // view is hidden.
        EXPECT_EQ(hud->hudView->t_debugLevel->text, "5");
        // Found in both builds, so the check below is about visibility and not about whether the
        // button exists.
        engine::GameObject* win = hud->hudView->hudUi.FindObject("b_debugWin");
        ASSERT_TRUE(win);
        // Takes the parents into account, so a button that is itself active but sits in a hidden
        // panel counts as hidden.
        EXPECT_EQ(win->activeInHierarchy(), debug);
        if (debug) {
            // Calls the click handler directly, without a pointer event, and expects the result
            // panel at once, with no frame run in between.
            win->GetComponent<engine::Button>()->onClick.Invoke();
            EXPECT_TRUE(hud->resultPanel) << "the panel's win ends the level at once";
            EXPECT_EQ(GameBean::levelBeanList[4].levelStar, 3);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LevelStart, TheRemainingMarbleCounterReadsTheLanguagesEntry) {
    struct Case {
        int language;
        const char* prefix;
    } cases[] = {{0, "剩余:"}, {1, "Left: "}, {8, "Осталось: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Repeated in each pass because the game is torn down and set up again at the end of it.
        LanguageMananger::InstallTextResolver();
        GameHUDControl* hud = Play(0, 0, [&c] { GameBean::gameLanguage = c.language; });
        ASSERT_TRUE(hud);
        // The number follows the language's prefix directly, so 12 reads "Left: 12" in language 1.
        hud->hudView->UpdateResidueBallNum(12);
        EXPECT_EQ(hud->hudView->residueText->text, std::string(c.prefix) + "12");
        TearDown();
        SetUp();
    }
}

TEST_F(LevelStart, ARecordingPlaysFixedMarblesRoundStarsAndNoBonuses) {
    GameHUDControl* hud = Play(4, 0, [] {
        FrameworkInit::instance->isVideoShowMode = true;
        FrameworkInit::instance->isVideoShowMode2 = true;
    });
    ASSERT_TRUE(hud);
    // The round limits replace the level's own. The star marks on the bar follow from them: 100 of
    // 300 is a third and 200 of 300 two thirds.
    EXPECT_EQ(hud->levelData.star1, 100);
    EXPECT_EQ(hud->levelData.star2, 200);
    EXPECT_EQ(hud->levelData.star3, 300);
    EXPECT_FLOAT_EQ(hud->hudView->starRatio1, 1.0f / 3);
    EXPECT_FLOAT_EQ(hud->hudView->starRatio2, 2.0f / 3);
    const MainStart& chain = *Shooter()->SetOfLines.at(0);
    // The seven marble numbers in fixed order, so every recording has the same set.
    EXPECT_EQ(chain.SetOfColorNum, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(Shooter()->GetComponent<BonuseCenter>()->bonusesOn);
    // Exactly the second limit, which must already count as two stars.
    hud->setScores(200);
    EXPECT_EQ(hud->currLevelStar, 2);
}

TEST_F(LevelStart, BonusesRunOutsideTheTutorialOnceALevelIsClearedAndNotInARecording) {
    // The first case is the one where bonuses run. The others show level -1, no progress and a
    // recording each switching them off.
    struct Case {
        int level, progress;
        bool recording, on;
    };
    for (Case c :
         {Case{4, 3, false, true}, Case{-1, 3, false, false}, Case{0, 0, false, false}, Case{4, 3, true, false}})
        EXPECT_EQ(BonuseCenter::BonusesRun(c.level, c.progress, c.recording), c.on)
            << c.level << " " << c.progress << " " << c.recording;
}

}  // namespace
