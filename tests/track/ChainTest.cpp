/*
 * Drives a chain of marbles on a straight track through generation, movement, gap searches, speed
 * changes and the end of the track, and compares it with numbers worked out by hand. SetUp builds
 * the scene, MakeChain adds a configured chain, and StartedChain also runs its first frame and
 * stops its timed sequences. Tests then call Generate to let the chain make a marble, or Place to
 * lay one at an exact distance. Index 0 is the head, the marble furthest along, so marbles are
 * placed from the largest distance down. Cases in a table share one scene, so their loops clean up
 * between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarblePrefab.h"
#include "support/game/ChainScene.h"
#include "support/game/GameTestFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The last point, 399, lies at distance 39.9. A share of the track becomes a point by multiplying
// by 400: 0.9 is point 360.
constexpr int kPoints = 400;
constexpr float kInterval = 0.1f;

// A prefab that makes a bare object with a name, enough for effects of which a test checks just
// the presence. The lambda captures the name by value because it outlives this call.
engine::Prefab Plain(std::string name) {
    return [name](engine::Transform* parent) { return GameObject::Create(name, parent); };
}

// Track distance of a marble: c counts whole points and t is the fraction towards the next, so c
// 30 with t 0.5 is 3.05. Before the start c is negative: c -8 with t 0.8 is -0.72.
float S(const BallControl* b) { return kInterval * static_cast<float>(b->c) + kInterval * b->t; }

// A straight track of 400 points every 0.1, a level controller with the chain templates, a shooter owning one chain
// and the chain itself, started (its Start has run) but with its timed sequences stopped so that a test drives it
// step by step, unless it asks for the real clock.
class ChainTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        // Tests write static members of the level controller, such as gameMode and prop_select,
        // and statics outlive a test, so they are reset before the new controller is made.
        GameHUDControl::ResetForTests();
        // A fixed seed repeats the same random draws in each run, so a failure can be reproduced.
        engine::Random::InitState(7);

        track = game_test::StraightTrack(kPoints, kInterval);

        hud = GameHUDControl::AddTo(GameObject::Create("GameHUD"));
        MarblePrefab::SetChainTemplates(*hud);
        hud->ps_start = Plain("ps_start");
        hud->ps_end = Plain("ps_end");
        // The light and the glow start switched off, so a test that finds them on knows that the
        // chain did it.
        light = GameObject::Create("i_light_item");
        light->SetActive(false);
        hud->i_light_item = light;

        GameObject* cam = GameObject::Create("Main Camera");
        shooter = cam->AddComponent<ControlOfPl>();  // finds no level row: the chain is configured below
        bonus = cam->AddComponent<BonuseCenter>();
        GameObject::Create("Will Create");
        glow = GameObject::Create("LoseGlow");
        glow->SetActive(false);
    }

    // The chain, configured as the shooter would; configure runs before its creation step.
    MainStart* MakeChain(const std::function<void(MainStart&)>& configure = {}) {
        chain = game_test::HeldChain(track, shooter, bonus, [this, &configure](MainStart& ms) {
            ms.LoseGlow = glow;
            ms.NumberOfBalls = 20;
            ms.BaseSpeed = 0.1f;
            ms.SetOfColorNum = {0, 1, 2, 3};
            ms.continueSameBallPer = {100};
            ms.finishProgress = 0.9f;
            // Start and end are equal, which leaves no stretch for the fast push; FastPushLimits
            // sets its own.
            ms.fastPushStartPer = 0;
            ms.fastPushEndPer = 0;
            ms.fastPushSpeed = 0.5f;
            ms.EndSpeed = 0.05f;
            // Comes last so that a test's values win over the defaults above.
            if (configure) configure(ms);
        });
        eng->Wake(chain->gameObject());
        return chain;
    }
    // Runs the first frame (Start) and stops the start sweep so the test drives the chain.
    MainStart* StartedChain(const std::function<void(MainStart&)>& configure = {}) {
        MakeChain(configure);
        eng->RunFrames(1);
        // Left running, the sequences would add and move marbles on the engine's frames, besides
        // those the test asks for.
        chain->EndStopAllCoroutunes();
        return chain;
    }

    // One generation, whatever the generation clock says.
    BallControl* Generate() {
        // Makes a marble due by putting c_distance 0.05 past one marble width. GenerateStep may
        // still add nothing, so the list size is compared and the result is null in that case.
        chain->d_distance = 0;
        chain->c_distance = chain->distance + 0.05f;
        const std::size_t before = chain->GeneratedBalls.size();
        chain->GenerateStep();
        return chain->GeneratedBalls.size() > before ? chain->GeneratedBalls.back() : nullptr;
    }
    // A chain marble at track distance s.
    BallControl* Place(float s, int color = 0) {
        MarblePrefab::Settings settings;
        settings.colorIndex = color;
        GameObject* go = eng->Instantiate(MarblePrefab::Create(settings));
        auto* ball = go->GetComponent<BallControl>();
        ball->ccObject = track;
        ball->msScript = chain;
        // The small addition keeps float rounding from leaving a whole point just short: 20 / 0.1
        // could otherwise floor to 199 with t near 1 instead of 200 with t near 0. It moves the
        // marble by 0.00001 units, far below the tolerances used here.
        float points = s / kInterval + 1e-4f;
        ball->c = static_cast<int>(std::floor(points));
        ball->t = points - static_cast<float>(ball->c);
        go->transform()->setPosition(track->PositionAt(ball->c, ball->t));
        // Appends at the tail, so the order of calls is the order of the chain. Placing a marble
        // ahead of an earlier one would break the head-first order that the index searches depend
        // on.
        chain->GeneratedBalls.push_back(ball);
        return ball;
    }
    void PlaceChain(const std::vector<float>& s) {
        for (float d : s) Place(d);
    }
    // One physics step of the engine, with the chain's motion step driven by the test.
    void Step() {
        // Motion first, then the frame, so that a sequence begun by the motion, such as the end
        // line sweep, gets its time.
        chain->OnlineStep();
        eng->Frame(engine::Time::fixedStepTicks());
    }

    CurveCreator* track = nullptr;
    GameHUDControl* hud = nullptr;
    ControlOfPl* shooter = nullptr;
    BonuseCenter* bonus = nullptr;
    MainStart* chain = nullptr;
    GameObject* glow = nullptr;
    GameObject* light = nullptr;
};

TEST_F(ChainTest, NewMarblesSitOneWidthBehindTheTailBorrowingAPoint) {
    StartedChain();
    // One width, 0.72, is 7 whole points and 0.02 units, or 0.2 of a spacing. The second marble
    // goes that far back from c 0, t 0: t would be -0.2, so it becomes 0.8 and c drops from -7 to
    // -8.
    EXPECT_FLOAT_EQ(chain->ConvertTo.x, 7);
    EXPECT_NEAR(chain->ConvertTo.y, 0.02f, 1e-5);
    BallControl* first = Generate();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->c, 0);
    EXPECT_EQ(first->t, 0);
    EXPECT_EQ(first->spriteRenderer->sortingOrder, 300);
    EXPECT_EQ(first->gameObject()->name, "ball");

    // 0 - 0.2 of a spacing borrows a point.
    BallControl* second = Generate();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->c, -8);
    EXPECT_NEAR(second->t, 0.8f, 1e-5);
    EXPECT_EQ(second->spriteRenderer->sortingOrder, 301);

    // The new marble is measured from the tail: point 30.5 less 7.2 points is 23.3. The first
    // marble is moved to 40 so that it stays ahead of the second.
    second->c = 30;
    second->t = 0.5f;
    first->c = 40;
    BallControl* third = Generate();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->c, 23);
    EXPECT_NEAR(third->t, 0.3f, 1e-5);
    EXPECT_NEAR(S(second) - S(third), chain->distance, 1e-4);
}

TEST_F(ChainTest, RunSearchesInAllFourModes) {
    StartedChain();
    // Runs {0, 1} and {2, 3, 4}: one gap, between 1 and 2.
    PlaceChain({20.0f, 19.28f, 17.78f, 17.06f, 16.34f});
    // Neighbours within a run are 0.72 apart and the gap is 1.5. A forward search also looks at
    // the pair right behind its start, so from 1 it finds the gap at once and answers 1, while
    // from 0 it meets none and answers -1. The tail, 4, has nothing behind it and answers with its
    // own index.
    struct Case {
        int from;
        float speed;
        bool flag;
        int expected;
    } cases[] = {
        // Forward: the marble just ahead of the first gap in front of from.
        {3, 1, false, 1},
        {1, 1, false, 1},
        {0, 1, false, -1},
        {-1, 1, false, -1},
        {4, 1, false, 4},
        // Backward: the last marble of the run starting at from, -1 when it reaches the tail.
        {0, -1, false, 1},
        {2, -1, false, -1},
        {1, -1, false, 1},
        {5, -1, false, -1},
        // Forward, flag: the front marble of the run, -1 when it reaches the head.
        {3, 1, true, 2},
        {2, 1, true, 2},
        {1, 1, true, -1},
        {0, 1, true, -1},
        // Backward, flag: the last marble of the run, count - 1 when it reaches the tail.
        {2, -1, true, 4},
        {0, -1, true, 1},
        {4, -1, true, 4},
        {-1, -1, true, 4},
    };
    for (const Case& k : cases)
        EXPECT_EQ(chain->FindStopIndex(k.from, 1, k.speed, k.flag), k.expected)
            << "from " << k.from << " speed " << k.speed << " flag " << k.flag;
}

TEST_F(ChainTest, OnlyMoveWalksTheRangeOfItsDirection) {
    // The sign of speed picks the direction. Without the flag the stop marble stays put: forward
    // from 4 with stop 1 moves 4, 3 and 2, and backward from 1 with stop 3 moves 1 and 2. A stop
    // of -1 runs on to the end of the chain. With the flag, backward from 3 with stop 1 moves 1
    // too. A from of -1 or a speed of 0 moves nothing.
    struct Case {
        int from;
        float speed;
        int stop;
        bool flag;
        std::vector<bool> moved;
    } cases[] = {
        {4, 0.5f, 1, false, {false, false, true, true, true}},
        {4, 0.5f, -1, false, {true, true, true, true, true}},
        {2, 0.5f, -1, true, {true, true, true, false, false}},
        {3, -0.5f, 1, true, {false, true, true, true, false}},
        {1, -0.5f, 3, false, {false, true, true, false, false}},
        {1, -0.5f, -1, false, {false, true, true, true, true}},
        {-1, -0.5f, -1, false, {false, false, false, false, false}},
        {4, 0, -1, false, {false, false, false, false, false}},
    };
    StartedChain();
    for (const Case& k : cases) {
        // Destruction takes effect at the flush, when the marbles leave GeneratedBalls; this is
        // why the loop may walk that list while it destroys them.
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        eng->FlushDestroyed();
        ASSERT_TRUE(chain->GeneratedBalls.empty());
        PlaceChain({20, 18, 16, 14, 12});
        std::vector<float> before;
        for (BallControl* b : chain->GeneratedBalls) before.push_back(S(b));
        chain->OnlyMove(k.from, k.speed, k.stop, k.flag);
        // An exact comparison: a marble outside the range must keep its position to the last bit,
        // so a move there and back would be noticed if it left a rounding error.
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(S(chain->GeneratedBalls[i]) != before[i], k.moved[i])
                << "from " << k.from << " speed " << k.speed << " stop " << k.stop << " index " << i;
    }
}

TEST_F(ChainTest, GlobalNormalizeRemovesOverlapsFrontToBack) {
    StartedChain();
    // Each place follows from the new place of the marble behind. 17.0 is pushed to 17.62, which
    // still leaves 19.0 clear by 1.38, so that one stays. Then 19.0 + 0.72 gives 19.72, and 19.72
    // + 0.72 gives 20.44.
    PlaceChain({20.0f, 19.5f, 19.0f, 17.0f, 16.9f});
    chain->GlobalNormalizeOfLine();
    const auto& b = chain->GeneratedBalls;
    EXPECT_NEAR(S(b[4]), 16.9f, 1e-4) << "the tail is never pushed";
    EXPECT_NEAR(S(b[3]), 16.9f + 0.72f, 1e-3);
    EXPECT_NEAR(S(b[2]), 19.0f, 1e-4) << "a run behind a gap stays";
    EXPECT_NEAR(S(b[1]), 19.72f, 1e-3);
    EXPECT_NEAR(S(b[0]), 20.44f, 1e-3);
}

TEST_F(ChainTest, NormalizeLinePushesFromTheIndexToTheHead) {
    // The head and the next marble are 0.5 apart, 0.22 short of a width. From 0 the head alone
    // takes up the 0.22. From 1 both marbles go forward by the same 0.22 and so remain 0.5 apart.
    // From 2 the marble ahead is 1.5 away, so the overlap further up is left as it is.
    struct Case {
        int from;
        std::vector<float> after;
    } cases[] = {
        {0, {20.22f, 19.5f, 18.0f}},   // the head leaves the marble behind it
        {1, {20.22f, 19.72f, 18.0f}},  // 1 and the head are pushed by the overlap in front of 1
        {2, {20.0f, 19.5f, 18.0f}},    // no overlap in front of 2
        {3, {20.0f, 19.5f, 18.0f}},    // outside the chain
    };
    StartedChain();
    for (const Case& k : cases) {
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        eng->FlushDestroyed();
        PlaceChain({20.0f, 19.5f, 18.0f});
        chain->NormalizeLine(k.from);
        for (std::size_t i = 0; i < k.after.size(); ++i)
            EXPECT_NEAR(S(chain->GeneratedBalls[i]), k.after[i], 1e-3) << "from " << k.from << " index " << i;
    }
}

TEST_F(ChainTest, StartSweepThenEntryEndsWhenTheBudgetRunsOutEarly) {
    // MakeChain, not StartedChain, since the sweep and the generation have to run on the engine's
    // clock here. StartBalls asks for more marbles than the budget holds and is cut to 3 by the
    // first frame.
    MakeChain([](MainStart& ms) {
        ms.NumberOfBalls = 3;
        ms.starProgress = 0.9f;
        ms.StartBalls = 10;
    });
    eng->RunFrames(1);
    EXPECT_EQ(chain->StartBalls, 3);
    EXPECT_EQ(chain->dampingStartValue, 5);
    EXPECT_EQ(shooter->CanThrow.z, 1);
    ASSERT_TRUE(chain->PSStart);
    bool marbleDuringSweep = false;
    int frames = 0;
    // The limit of 1200 frames turns an entry phase that never ends into a failed check instead of
    // a hang.
    for (; frames < 60 * 20 && !chain->reg_start; ++frames) {
        marbleDuringSweep = marbleDuringSweep || (chain->PSStart && !chain->GeneratedBalls.empty());
        eng->RunFrames(1);
    }
    EXPECT_FALSE(marbleDuringSweep);
    EXPECT_FALSE(chain->PSStart) << "the start effect is gone once generation runs";
    ASSERT_TRUE(chain->reg_start) << "no end of the entry phase in " << frames << " frames";
    // Three marbles take the budget from 3 to 0 and the closing kBallEnd marble takes it to -1,
    // which makes four in the chain.
    EXPECT_EQ(chain->NumberOfBalls, -1);
    ASSERT_EQ(chain->GeneratedBalls.size(), 4u);
    EXPECT_EQ(chain->GeneratedBalls.back()->colorIndex, BallCode::kBallEnd);
    // The head is still short of point 360, so the entry ended because the marbles ran out and not
    // because the head had come far enough.
    EXPECT_LT(static_cast<float>(chain->GeneratedBalls.front()->c), 0.9f * kPoints);
    EXPECT_FLOAT_EQ(chain->BaseSpeed, chain->saveBaseSpeed);
    EXPECT_EQ(shooter->EndOfStartSpeed, 1);
    EXPECT_EQ(shooter->CanThrow.z, 0);
    EXPECT_TRUE(hud->graphicRaycasterEnabled);
}

TEST_F(ChainTest, AMarbleOutThroughTheStartComesBackWithItsCode) {
    // Code 3 is not among the chain's colours, which are just {2}, so a marble that returns with 3
    // must have got it from backBallList.
    struct Case {
        int code;
        int regenerated;
    } cases[] = {{3, 3}, {BallCode::kGuard, 2}};  // the guard code has no look of its own: the run's colour
    for (const Case& k : cases) {
        StartedChain([](MainStart& ms) {
            ms.SetOfColorNum = {2};
            ms.NumberOfBalls = 10;
        });
        chain->reg_start = true;
        bonus->Back_move = true;  // a bonus back-move holds the speed backwards
        PlaceChain({2.0f, 1.28f, 0.56f});
        chain->GeneratedBalls.back()->colorIndex = k.code;
        chain->BaseSpeed = -0.5f;
        // Stops at the step that loses the tail, so that exactly one marble has gone out; the
        // limit of 20 covers a chain that does not move.
        for (int i = 0; i < 20 && chain->GeneratedBalls.size() == 3; ++i) chain->OnlineStep();
        ASSERT_EQ(chain->GeneratedBalls.size(), 2u) << k.code;
        // The lost marble is returned to the budget, 10 to 11, and its code waits in backBallList.
        // The next generation uses up the code and brings the budget back to 10.
        EXPECT_EQ(chain->NumberOfBalls, 11);
        EXPECT_EQ(chain->backBallList, std::vector<int>{k.code});

        bonus->Back_move = false;
        chain->BaseSpeed = 0.5f;
        chain->GeneratedBalls.front()->c = 60;
        chain->GeneratedBalls.back()->c = 50;
        BallControl* back = Generate();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->colorIndex, k.regenerated) << k.code;
        EXPECT_TRUE(chain->backBallList.empty());
        EXPECT_EQ(chain->NumberOfBalls, 10);
        // The chain can still be read on the next line because it goes at the flush. Without this
        // cleanup the next case would share the scene with the old chain and its marbles.
        GameObject::Destroy(chain->gameObject());
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        eng->FlushDestroyed();
    }
}

TEST_F(ChainTest, TheGuardLeadsAndIsNotCounted) {
    GameHUDControl::prop_select[0] = true;
    StartedChain([](MainStart& ms) { ms.NumberOfBalls = 5; });
    BallControl* guard = Generate();
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->colorIndex, BallCode::kGuard);
    EXPECT_TRUE(guard->isGuardBall);
    // The guard leaves the budget at 5. The marble after it is the first to be counted, and the
    // number on the HUD follows to 4.
    EXPECT_EQ(chain->NumberOfBalls, 5);
    EXPECT_EQ(chain->fristBall, 2);
    ASSERT_EQ(GameHUDControl::guardList.size(), 1u);
    EXPECT_EQ(GameHUDControl::guardList[0].get(), guard);
    guard->c = 30;
    BallControl* next = Generate();
    ASSERT_TRUE(next);
    EXPECT_GE(next->colorIndex, 0);
    EXPECT_EQ(chain->NumberOfBalls, 4);
    EXPECT_EQ(hud->hudView->residueBallNum, 4);
}

TEST_F(ChainTest, ScarabsByCountAndAlwaysAsTheLastBudgetMarble) {
    GameHUDControl::gamePlayMode = 1;
    GameHUDControl::special_bug_count_max = 3;  // at most two by count
    StartedChain([](MainStart& ms) {
        ms.NumberOfBalls = 8;
        ms.CountOfScarab = 2;
    });
    // With both ends at 2 there is no chance in the spacing: each second marble is a scarab until
    // two have come by count. The sixth is therefore ordinary, and the eighth is a scarab as the
    // last of the budget.
    hud->levelData.scarabBallRange = {2, 2};  // after the level controller took its row
    std::string kinds;
    for (int i = 0; i < 8; ++i) {
        // Ten points are 1.0 units, more than the width of 0.72, so the tail clears the start
        // before the next marble comes.
        for (BallControl* b : chain->GeneratedBalls) b->c += 10;
        BallControl* ball = Generate();
        ASSERT_TRUE(ball);
        kinds += ball->colorIndex == BallCode::kScarab ? 'S' : 'o';
    }
    EXPECT_EQ(kinds, "oSoSoooS");
    EXPECT_EQ(chain->CountCreateScarab, 3) << "two by count, then the last budget marble";
    EXPECT_EQ(chain->NumberOfBalls, 0);
}

TEST_F(ChainTest, RunsHaveTheirLengthAndChangeColour) {
    StartedChain([](MainStart& ms) {
        // All the weight is on the second entry, which gives runs of two. Eight marbles make four
        // pairs, and with two colours each pair must switch to the other one.
        ms.continueSameBallPer = {0, 100};
        ms.SetOfColorNum = {1, 4};
    });
    std::vector<int> colours;
    for (int i = 0; i < 8; ++i) {
        for (BallControl* b : chain->GeneratedBalls) b->c += 10;
        colours.push_back(Generate()->colorIndex);
    }
    for (std::size_t i = 0; i < colours.size(); i += 2) {
        EXPECT_EQ(colours[i], colours[i + 1]) << i;
        if (i > 0) {
            EXPECT_NE(colours[i], colours[i - 1]) << i;
        }
    }
}

TEST_F(ChainTest, BadColourListsAndTemplatesNeverHang) {
    // One colour leaves no other to change to and an empty list leaves none at all, so a search
    // for a different colour must give up by itself. The empty list falls back to colour 0.
    struct Case {
        std::vector<int> colours;
        bool dropGuardTemplate;
        int expected;
        const char* warning;
    } cases[] = {
        {{5}, false, 5, nullptr},
        {{}, false, 0, "no colours"},
        {{3}, true, 3, "no guard template"},
    };
    for (const Case& k : cases) {
        errors.clear();
        GameHUDControl::prop_select[0] = k.dropGuardTemplate;
        // The template is not put back, so a case added after this one would run without it as
        // well.
        if (k.dropGuardTemplate) hud->GuardBall = nullptr;
        StartedChain([&](MainStart& ms) { ms.SetOfColorNum = k.colours; });
        if (k.dropGuardTemplate) {
            BallControl* guard = Generate();
            ASSERT_TRUE(guard);
            EXPECT_EQ(guard->colorIndex, BallCode::kGuard) << "the marble template carries the guard code";
        }
        for (int i = 0; i < 4; ++i) {
            for (BallControl* b : chain->GeneratedBalls) b->c += 10;
            BallControl* ball = Generate();
            ASSERT_TRUE(ball);
            EXPECT_EQ(ball->colorIndex, k.expected);
        }
        if (k.warning) {
            int hits = 0;
            // Each matching message adds one. Exactly one is expected although several marbles are
            // made, so the warning must not repeat with each generation.
            for (const std::string& e : errors) hits += e.find(k.warning) != std::string::npos;
            EXPECT_EQ(hits, 1) << k.warning;
        }
        GameObject::Destroy(chain->gameObject());
        eng->FlushDestroyed();
    }
}

TEST_F(ChainTest, MissingLevelControllerOrTrackDoesNotCrash) {
    MakeChain([](MainStart& ms) { ms.TimeBall = nullptr; });
    eng->RunFrames(2);
    // With no marble template the step has to leave the chain empty.
    chain->GenerateStep();
    chain->OnlineStep();
    EXPECT_TRUE(chain->GeneratedBalls.empty());

    GameObject::Destroy(hud->gameObject());
    GameObject::Destroy(chain->gameObject());
    eng->FlushDestroyed();
    // From here on hud points at a destroyed object, so the rest of the test must not touch it.
    ASSERT_FALSE(GameHUDControl::instance);
    StartedChain();
    chain->GetOnce = nullptr;
    chain->currBc = nullptr;
    chain->GenerateStep();
    PlaceChain({30, 29.28f});
    for (int i = 0; i < 5; ++i) chain->OnlineStep();
    // The two marbles placed by hand are all there is: generation added none and five motion steps
    // lost none.
    EXPECT_EQ(chain->GeneratedBalls.size(), 2u);
}

TEST_F(ChainTest, TheColourPropDropsTheLastColourOnCreation) {
    GameHUDControl::prop_select[2] = true;
    MakeChain([](MainStart& ms) { ms.SetOfColorNum = {0, 1, 2}; });
    // Checked before any frame has run, so the colour is dropped when the chain wakes and not in
    // its Start. The prop must be set before MakeChain for this reason.
    EXPECT_EQ(chain->SetOfColorNum, (std::vector<int>{0, 1}));
}

TEST_F(ChainTest, AStandingChainStartsRollingUnlessHeld) {
    struct Case {
        bool comeBack;
        bool stop;
        float expected;
    } cases[] = {{false, false, 0.02f}, {true, false, 0}, {false, true, 0}};
    StartedChain();
    PlaceChain({10, 9.28f});
    for (const Case& k : cases) {
        // The speed is set to zero again for each case, because the first one leaves it at 0.02
        // and the later ones would then not begin from a standstill.
        chain->BaseSpeed = 0;
        chain->isComeBack = k.comeBack;
        chain->debug_isStopBall = k.stop;
        chain->OnlineStep();
        EXPECT_FLOAT_EQ(chain->BaseSpeed, k.expected) << k.comeBack << k.stop;
    }
}

TEST_F(ChainTest, DangerGlowInTheFinalStretch) {
    StartedChain();
    chain->reg_start = true;
    chain->saveBaseSpeed = chain->BaseSpeed = 0.1f;
    PlaceChain({37.0f, 36.28f, 35.56f});  // head at point 370 of 400, past 0.9
    Step();
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_TRUE(light->activeSelf());
    // Braking takes 0.01 a step, from 0.1 to 0.09 here, and stops at EndSpeed, 0.05, well within
    // the ten steps that follow.
    EXPECT_NEAR(chain->BaseSpeed, 0.09f, 1e-5);
    EXPECT_TRUE(chain->isShowEndLine);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FLOAT_EQ(chain->BaseSpeed, chain->EndSpeed);

    // Takes the head back by 100 points, far behind point 360. One step is then enough to switch
    // off both lights and restore the full speed, without a gradual rise.
    for (BallControl* b : chain->GeneratedBalls) b->c -= 100;
    Step();
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FLOAT_EQ(chain->BaseSpeed, chain->saveBaseSpeed);
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_FALSE(chain->isShowEndLine) << "the sweep ends by itself";
}

// The glow and the light are the level's: with two chains, the one far from its hole must not switch off the
// danger of the other, whichever of them steps last; they go once neither chain is in its final stretch.
TEST_F(ChainTest, DangerGlowStaysWhileAnyChainIsInItsFinalStretch) {
    for (bool dangerSecond : {false, true}) {
        MainStart* first = StartedChain();
        first->reg_start = true;
        CurveCreator* otherTrack = game_test::StraightTrack(kPoints, kInterval);
        // Built without MakeChain, which would put it on the first chain's track and overwrite the
        // chain member.
        MainStart* second = game_test::HeldChain(otherTrack, shooter, bonus, [this](MainStart& ms) {
            ms.LoseGlow = glow;
            ms.NumberOfBalls = 20;
            ms.SetOfColorNum = {0, 1, 2, 3};
            ms.continueSameBallPer = {100};
            ms.finishProgress = 0.9f;
            ms.fastPushStartPer = ms.fastPushEndPer = 0;
            ms.EndSpeed = 0.05f;
        });
        eng->Wake(second->gameObject());
        eng->RunFrames(1);
        second->EndStopAllCoroutunes();
        second->reg_start = true;
        shooter->SetOfLines = {first, second};
        MainStart* danger = dangerSecond ? second : first;
        MainStart* safe = dangerSecond ? first : second;
        for (MainStart* ms : {first, second}) ms->saveBaseSpeed = ms->BaseSpeed = 0.1f;
        for (MainStart* ms : {first, second}) {
            // Place works on the chain member, so it is switched to each chain in turn. Place also
            // ties marbles to the first track, so the next loop hands those of the second chain to
            // their own; both tracks have the same shape, so the positions still hold.
            chain = ms;
            PlaceChain(ms == danger ? std::vector<float>{37.0f, 36.28f} : std::vector<float>{10.0f, 9.28f});
            for (BallControl* b : ms->GeneratedBalls) b->ccObject = ms == first ? track : otherTrack;
        }
        for (int i = 0; i < 5; ++i) {
            // The first chain steps before the second in both rounds, so the chain without danger
            // has the last word in one round and the first in the other.
            for (MainStart* ms : {first, second}) ms->OnlineStep();
            eng->Frame(engine::Time::fixedStepTicks());
            EXPECT_TRUE(glow->activeSelf()) << "step " << i << (dangerSecond ? ", danger on the second" : "");
            EXPECT_TRUE(light->activeSelf()) << "step " << i;
        }
        EXPECT_LT(danger->BaseSpeed, 0.1f) << "the chain in danger brakes";
        EXPECT_FLOAT_EQ(safe->BaseSpeed, 0.1f);

        for (BallControl* b : danger->GeneratedBalls) b->c -= 100;
        for (MainStart* ms : {first, second}) ms->OnlineStep();
        eng->Frame(engine::Time::fixedStepTicks());
        EXPECT_FALSE(glow->activeSelf());
        EXPECT_FALSE(light->activeSelf());

        for (MainStart* ms : {first, second}) {
            for (BallControl* b : ms->GeneratedBalls) GameObject::Destroy(b->gameObject());
            GameObject::Destroy(ms->gameObject());
        }
        eng->RunFrames(1);
    }
}

TEST_F(ChainTest, FastPushLimits) {
    struct Case {
        const char* what;
        int gameMode;
        int budget;
        bool pushes;
    } cases[] = {{"normal", 0, 5, true}, {"boss level", 3, 5, false}, {"budget spent", 0, 0, false}};
    for (const Case& k : cases) {
        GameHUDControl::gameMode = k.gameMode;
        StartedChain([&](MainStart& ms) {
            ms.NumberOfBalls = k.budget;
            ms.fastPushStartPer = 0.2f;
            ms.fastPushEndPer = 0.4f;
            ms.fastPushSpeed = 0.5f;
        });
        chain->reg_start = true;
        chain->saveBaseSpeed = chain->BaseSpeed = 0.1f;
        // The head is at point 40, a tenth of the track and short of the 0.2 mark. One step raises
        // the speed from 0.1 to 0.2, and further steps stop at fastPushSpeed, 0.5.
        PlaceChain({4.0f, 3.28f});
        chain->OnlineStep();
        EXPECT_EQ(chain->isSpeedUp, k.pushes) << k.what;
        EXPECT_EQ(chain->isSpeedUpStart, k.pushes) << k.what;
        EXPECT_NEAR(chain->BaseSpeed, k.pushes ? 0.2f : 0.1f, 1e-5) << k.what;
        if (k.pushes) {
            for (int i = 0; i < 10; ++i) chain->OnlineStep();
            EXPECT_FLOAT_EQ(chain->BaseSpeed, 0.5f) << "capped";
            // The head began at point 40, so 120 more points and the way it has already gone put
            // it beyond point 160, the end mark of 0.4.
            for (BallControl* b : chain->GeneratedBalls) b->c += 120;  // past 0.4 of the track
            chain->OnlineStep();
            EXPECT_FALSE(chain->isSpeedUp);
            EXPECT_FALSE(chain->isSpeedUpStart);
            for (int i = 0; i < 5; ++i) chain->OnlineStep();
            EXPECT_FLOAT_EQ(chain->BaseSpeed, chain->saveBaseSpeed) << "braked back to normal";
        }
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        GameObject::Destroy(chain->gameObject());
        eng->FlushDestroyed();
    }
}

TEST_F(ChainTest, EndOfTheTrack) {
    struct Case {
        const char* what;
        int playerOff;
        bool findColor;
        bool collectedScarab;
        bool offer;
        bool removed;
    } cases[] = {
        {"in play", 0, false, false, true, false},           {"a shot resolving", 0, true, false, false, false},
        {"a collected scarab", 0, false, true, false, true}, {"draining", -1, false, false, false, true},
        {"declined", 1, false, false, false, false},
    };
    for (const Case& k : cases) {
        StartedChain();
        shooter->Player_off = k.playerOff;
        hud->isFindColor = k.findColor;
        // The controller is shared by all the cases, so an offer counted in an earlier one must
        // not show up in this one.
        hud->revivePanel->rebornOffers = 0;
        PlaceChain({39.9f, 39.18f});  // the head on the last point
        BallControl* head = chain->GeneratedBalls.front();
        if (k.collectedScarab) {
            head->colorIndex = BallCode::kScarab;
            head->isCollectionBug = true;
        }
        // A handle turns empty when its object is destroyed, so the check below need not touch a
        // pointer that may be dangling.
        engine::Handle<BallControl> watch = head;
        head->LocalUpdate(1);
        eng->FlushDestroyed();
        EXPECT_EQ(hud->revivePanel->rebornOffers > 0, k.offer) << k.what;
        EXPECT_EQ(!watch, k.removed) << k.what;
        EXPECT_EQ(chain->GeneratedBalls.size(), k.removed ? 1u : 2u) << k.what;
        GameObject::Destroy(chain->gameObject());
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        eng->FlushDestroyed();
        // The flag is static and would carry a pause from one case into the next.
        GameHUDControl::isGamePause = false;
    }
}

TEST_F(ChainTest, AMarbleDestroyedByAnyoneLeavesTheChain) {
    StartedChain();
    PlaceChain({30.0f, 29.28f, 27.0f, 26.28f});
    // The gap lies between 1 and 2, and the index names the marble in front of it. When the head
    // goes, that marble moves from 1 to 0 and the index has to move with it.
    chain->IndexStop = 1;
    BallControl* ahead = chain->GeneratedBalls[1];
    GameObject::Destroy(chain->GeneratedBalls[0]->gameObject());
    eng->FlushDestroyed();
    ASSERT_EQ(chain->GeneratedBalls.size(), 3u);
    EXPECT_EQ(chain->GeneratedBalls[0], ahead);
    EXPECT_EQ(chain->IndexStop, 0) << "still the marble ahead of the gap";
}

TEST_F(ChainTest, PushBackClosesEveryGapAndRestoresTheSpeed) {
    StartedChain();
    chain->reg_start = true;
    chain->saveBaseSpeed = chain->BaseSpeed = 0.1f;
    // Gaps after the head run and in front of the tail.
    PlaceChain({32.0f, 31.28f, 29.0f, 28.28f, 26.0f});
    // Player_off is -1 while the push-back runs and 0 once it is over, which is what the loop
    // below waits for. The head starts at point 320 and has to end at 200 or lower.
    chain->MoveEndBack();
    EXPECT_EQ(shooter->Player_off, -1);
    int steps = 0;
    for (; steps < 1000 && shooter->Player_off == -1; ++steps) Step();
    ASSERT_EQ(shooter->Player_off, 0) << "the push-back never ended";
    EXPECT_LE(chain->GeneratedBalls.front()->c, kPoints / 2);
    for (std::size_t i = 0; i + 1 < chain->GeneratedBalls.size(); ++i)
        EXPECT_NEAR(chain->Gap(static_cast<int>(i), static_cast<int>(i) + 1), chain->distance, 0.02f) << i;
    EXPECT_FLOAT_EQ(chain->BaseSpeed, chain->saveBaseSpeed);
    EXPECT_FALSE(GameHUDControl::isGamePause);
}

TEST_F(ChainTest, CoveringSpacingsFromTheRowOrTheEndlessStep) {
    StartedChain();
    hud->levelData.iceBallRange = {3, 5};
    hud->levelData.kissBallRange = {9, 9};
    bool low = false, high = false;
    // With 200 draws from three values, a missing 3 or 5 points to a wrong range and not to bad
    // luck.
    for (int i = 0; i < 200; ++i) {
        chain->randomIceCount();
        EXPECT_GE(chain->CountOfIce, 3);
        EXPECT_LE(chain->CountOfIce, 5);
        low = low || chain->CountOfIce == 3;
        high = high || chain->CountOfIce == 5;
    }
    EXPECT_TRUE(low && high) << "both ends are drawn";

    GameHUDControl::gameMode = 2;
    EndlessLevelDifficultyData step;
    // The level row asks for 9 and the endless table holds 4 at index 1, so a result of 4 shows
    // that game mode 2 reads the table at endlessDiffLv.
    step.kissBallRange = {4, 4};
    GameData::instance().endlessLevelDiffData = {EndlessLevelDifficultyData{}, step};
    hud->endlessDiffLv = 1;
    chain->randomKissCount();
    EXPECT_EQ(chain->CountOfKiss, 4);

    // With delayOtherBall at -1 each kind keeps its own delay; a value of 6 replaces all four.
    struct Case {
        int other;
        std::vector<int> delays;
    } cases[] = {{-1, {1, 2, 3, 4}}, {6, {6, 6, 6, 6}}};
    for (const Case& k : cases) {
        LevelData row;
        row.delayIceBall = 1;
        row.delayCirrusBall = 2;
        row.delayKissBall = 3;
        row.delayScarabBall = 4;
        row.delayOtherBall = k.other;
        chain->initDelayBallCount(row);
        EXPECT_EQ((std::vector<int>{chain->delayCountOfIce, chain->delayCountOfCirrus, chain->delayCountOfKiss,
                                    chain->delayCountOfScarab}),
                  k.delays);
    }
}

}  // namespace
