/*
 * Drives single marbles along straight hand-made tracks and checks where they stand, which way
 * they face, which rolling frame they show and how their sprites are layered. MakeTrack lays down
 * the samples, MakeBall instantiates the prefab and puts it at point c plus fraction t, and the
 * test then calls a method of the marble directly and reads its fields back. The engine loop is
 * left out except where a test runs one frame, because the shadow link and the colour-blind symbol
 * are set up by then. Tests of rolling or state alone pass a null track and call nothing that
 * follows the curve. The last tests check the pictures and the prefab on which the others are
 * built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameBean.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarblePrefab.h"
#include "support/game/GameTestFixture.h"

using engine::Vec3;

namespace {

// Wraps the angle into one turn, so a marble facing along +x reads 270 rather than -90 and can be
// compared with a plain number.
float Heading(const BallControl* ball) { return engine::Mathf::Repeat360(ball->transform()->eulerAngles().z); }

class MarbleTest : public game_test::GameTestFixture {
protected:
    // The base set-up runs first and the engine starts after it; both must be done before a test
    // body, since MakeBall instantiates through Engine::get().
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
    }

    // A track of n points, one unit apart, heading along dir from the origin.
    CurveCreator* MakeTrack(Vec3 dir, int n = 40) {
        std::vector<Vec3> points;
        // Point i lies at dir * i, so with a unit dir, c + t is also the distance from the origin:
        // c = 3 with t = 0.25 stands at 3.25.
        for (int i = 0; i < n; ++i) points.push_back(dir * static_cast<float>(i));
        return MakeTrack(points);
    }
    // Fills the samples directly instead of computing them from control points. The interval of 1
    // has to agree with the spacing of the points the tests pass, so that a move of 1.5 means one
    // and a half points.
    CurveCreator* MakeTrack(const std::vector<Vec3>& points) {
        auto* go = engine::GameObject::Create("track");
        auto* cc = go->AddComponent<CurveCreator>();
        cc->SetOfPoints = points;
        cc->interval = 1;
        return cc;
    }

    // The marble's place is plain data, so setting c and t does not move the object; the position
    // is set from the curve as well. With a null cc the marble stays where the prefab put it,
    // which is enough for tests that never move it along a track.
    BallControl* MakeBall(CurveCreator* cc, int c, float t, MarblePrefab::Settings s = {}) {
        engine::GameObject* go = engine::Engine::get().Instantiate(MarblePrefab::Create(s));
        auto* ball = go->GetComponent<BallControl>();
        ball->ccObject = cc;
        ball->c = c;
        ball->t = t;
        if (cc) go->transform()->setPosition(cc->PositionAt(c, t));
        return ball;
    }
};

// Ordinary codes are exactly 0 to kColorCount - 1. The end marker, scarab and guard are pinned to
// their negative numbers, and none of the special codes may count as ordinary.
TEST_F(MarbleTest, ColourCodesSplitOrdinaryFromSpecial) {
    EXPECT_EQ(static_cast<int>(BallColor::white), -1);
    EXPECT_EQ(static_cast<int>(BallColor::violet), 6);
    for (int code : {BallCode::kMulticolour, BallCode::kDestroyer, BallCode::kPiercing, BallCode::kBomb, BallCode::kDye,
                     BallCode::kBallEnd, BallCode::kScarab, BallCode::kGuard})
        EXPECT_FALSE(BallCode::IsOrdinary(code)) << code;
    for (int code = 0; code < BallCode::kColorCount; ++code) EXPECT_TRUE(BallCode::IsOrdinary(code));
    EXPECT_EQ(BallCode::kBallEnd, -10);
    EXPECT_EQ(BallCode::kScarab, -11);
    EXPECT_EQ(BallCode::kGuard, -14);
}

// The whole name decides, not its beginning: "throw ball" stays still while "throw ball off"
// rolls.
TEST_F(MarbleTest, NameTagsOtherThanThrowBallRoll) {
    struct Case {
        const char* name;
        bool rolls;
    } cases[] = {{"ball", true},        {"ball off", true},    {"ball under off", true},
                 {"ball up off", true}, {"throw ball", false}, {"throw ball off", true}};
    CurveCreator* cc = MakeTrack({1, 0, 0});
    for (const Case& k : cases) {
        MarblePrefab::Settings s;
        s.name = k.name;
        // A move of 1 at 1.5 adds 1.5 frames' worth, enough for exactly one step, so spriteIndex
        // reads 1 if the marble rolled and 0 if it did not.
        s.convertSpeed = 1.5f;
        BallControl* ball = MakeBall(cc, 2, 0, s);
        ball->LocalUpdate(1);
        EXPECT_EQ(ball->spriteIndex, k.rolls ? 1 : 0) << k.name;
        EXPECT_EQ(BallControl::RollsWhenNamed(k.name), k.rolls) << k.name;
    }
}

// Heading 0 faces +y and angles grow counter-clockwise, hence 270 for +x and 90 for -x. Starting
// at 10.5, the quarter step ends at 10.75 or 10.25, and both must face down the track: a marble
// pushed back does not turn round.
TEST_F(MarbleTest, TurnsItsUpAxisDownTrackWhicheverWayItMoves) {
    struct Case {
        Vec3 dir;
        float heading;
    } cases[] = {{{1, 0, 0}, 270}, {{0, 1, 0}, 0}, {{-1, 0, 0}, 90}, {{0, -1, 0}, 180}};
    for (const Case& k : cases) {
        CurveCreator* cc = MakeTrack(k.dir);
        BallControl* forward = MakeBall(cc, 10, 0.5f);
        forward->LocalUpdate(0.25f);
        EXPECT_NEAR(Heading(forward), k.heading, 1e-3) << k.heading;
        BallControl* back = MakeBall(cc, 10, 0.5f);
        back->LocalUpdate(-0.25f);
        EXPECT_NEAR(Heading(back), k.heading, 1e-3) << k.heading;
        EXPECT_NEAR(forward->transform()->up().x, k.dir.x, 1e-4);
        EXPECT_NEAR(forward->transform()->up().y, k.dir.y, 1e-4);
    }
}

TEST_F(MarbleTest, KeepsItsTurnWhenTheLookAheadCoincidesOrLeavesTheTrack) {
    // All forty samples share one spot, so the look-ahead gives a direction of zero length and no
    // angle can be taken from it; the 33 set by hand has to survive.
    CurveCreator* flat = MakeTrack(std::vector<Vec3>(40, Vec3{2, 3, 0}));
    BallControl* ball = MakeBall(flat, 10, 0);
    ball->transform()->setEulerAngles({0, 0, 33});
    ball->LocalUpdate(0.5f);
    EXPECT_NEAR(Heading(ball), 33, 1e-3);

    // Near the hole the look-ahead runs off the track; the marble does not swing to face the off-track spot.
    CurveCreator* cc = MakeTrack({0, 1, 0}, 12);
    // The twelve points are numbered 0 to 11, and a step of 1 from point 9 lands on 10. Facing
    // along this track would read 0, so a heading still at 12 shows that the turn was skipped
    // although the marble moved on.
    BallControl* nearEnd = MakeBall(cc, 9, 0);
    nearEnd->transform()->setEulerAngles({0, 0, 12});
    nearEnd->LocalUpdate(1);
    EXPECT_NEAR(Heading(nearEnd), 12, 1e-3);
    EXPECT_EQ(nearEnd->c, 10);
}

TEST_F(MarbleTest, RealMoveUpdatesTheTrackPositionButTheProbeDoesNot) {
    CurveCreator* cc = MakeTrack({1, 0, 0});
    BallControl* ball = MakeBall(cc, 3, 0.25f);
    // 3.25 + 1.5 = 4.75, which splits into point 4 and fraction 0.75; the object is moved to the
    // same place.
    ball->LocalUpdate(1.5f);
    EXPECT_EQ(ball->c, 4);
    EXPECT_NEAR(ball->t, 0.75f, 1e-5);
    EXPECT_NEAR(ball->transform()->position().x, 4.75f, 1e-5);
}

// The starting values are chosen to give a stray update away: 0.9 is just short of a frame, and 21
// is not the 270 this track would turn the marble to.
TEST_F(MarbleTest, ZeroMoveChangesNothing) {
    CurveCreator* cc = MakeTrack({1, 0, 0});
    BallControl* ball = MakeBall(cc, 5, 0.4f);
    ball->transform()->setEulerAngles({0, 0, 21});
    ball->moved = 0.9f;
    ball->LocalUpdate(0);
    EXPECT_EQ(ball->c, 5);
    EXPECT_FLOAT_EQ(ball->t, 0.4f);
    EXPECT_FLOAT_EQ(ball->moved, 0.9f);
    EXPECT_EQ(ball->spriteIndex, 0);
    EXPECT_NEAR(Heading(ball), 21, 1e-3);
    EXPECT_NEAR(ball->transform()->position().x, 5.4f, 1e-5);
}

// Each call adds speed * convertSpeed to moved, and a frame is stepped only while the total is
// beyond 1 or -1, taking that one off; the rest is kept for the next call. At 0.5, a speed of 7
// adds 3.5: three frames, 0.5 left. In the last case 3 adds 1.5, giving frame 5 with 0.5 over,
// then -4 takes 2 off to reach -1.5, giving frame 4 with -0.5 over.
TEST_F(MarbleTest, RollingFramesFollowTheDistanceRolled) {
    struct Case {
        const char* what;
        int startFrame;
        std::vector<float> speeds;
        int frame;
        float moved;
    } cases[] = {
        {"exactly one frame's worth does not step", 0, {2}, 0, 1},
        {"exactly minus one does not step", 5, {-2}, 5, -1},
        {"past one steps once", 0, {2, 1}, 1, 0.5f},
        {"a long roll steps several frames", 0, {7}, 3, 0.5f},
        {"forward wraps to frame 0", 15, {3}, 0, 0.5f},
        {"backward wraps to the last frame", 0, {-3}, 15, -0.5f},
        {"back and forth", 4, {3, -4}, 4, -0.5f},
    };
    for (const Case& k : cases) {
        BallControl* ball = MakeBall(nullptr, 0, 0);
        ball->convertSpeed = 0.5f;
        ball->spriteIndex = k.startFrame;
        for (float s : k.speeds) ball->AnimationOfBall(s);
        EXPECT_EQ(ball->spriteIndex, k.frame) << k.what;
        EXPECT_NEAR(ball->moved, k.moved, 1e-5) << k.what;
        // The renderer must show the frame the index names, so a step that only counts is not
        // enough.
        EXPECT_EQ(ball->spriteRenderer->sprite, ball->SetOfS_Balls[static_cast<std::size_t>(k.frame)]) << k.what;
    }
}

TEST_F(MarbleTest, EndMarkerAndGuardKeepTheirOwnSprite) {
    for (bool end : {true, false}) {
        MarblePrefab::Settings s;
        s.isBallEnd = end;
        s.isGuardBall = !end;
        s.colorIndex = end ? BallCode::kBallEnd : BallCode::kGuard;
        BallControl* ball = MakeBall(nullptr, 0, 0, s);
        // Colour 0's frames are handed over on purpose: the counter then has something to run
        // through and reaches 3, yet the renderer must keep the marker's or guard's own picture.
        ball->SetOfS_Balls = MarbleArt::Frames(0);
        engine::SpritePtr own = ball->spriteRenderer->sprite;
        // Without this, two empty sprites would compare equal below and the test would prove
        // nothing.
        ASSERT_TRUE(own);
        ball->convertSpeed = 1;
        ball->AnimationOfBall(3.5f);
        EXPECT_EQ(ball->spriteIndex, 3);
        EXPECT_EQ(ball->spriteRenderer->sprite, own);
    }
}

// An empty frame list leaves no count to wrap around and nothing to show, so the index must remain
// 0 after a long roll back and a long roll forward.
TEST_F(MarbleTest, RollingWithoutFramesIsHarmless) {
    BallControl* ball = MakeBall(nullptr, 0, 0, {.colorIndex = BallCode::kBomb});
    EXPECT_TRUE(ball->SetOfS_Balls.empty());
    ball->convertSpeed = 1;
    ball->AnimationOfBall(-4.5f);
    ball->AnimationOfBall(9);
    EXPECT_EQ(ball->spriteIndex, 0);
}

TEST_F(MarbleTest, MoveLayersOverlaysAboveAndShadowBelow) {
    CurveCreator* cc = MakeTrack({1, 0, 0});
    BallControl* ball = MakeBall(cc, 2, 0, {.sortingOrder = 307});
    eng->RunFrames(1);  // Start finds the shadow
    ASSERT_TRUE(ball->srShadow);
    // A wrong value for the move to overwrite: the shadow goes to a fixed -1, whatever the
    // marble's own order is.
    ball->srShadow->sortingOrder = 5;
    ball->sprite_special->sortingOrder = 0;  // hidden: left alone
    ball->LocalUpdate(0.5f);
    EXPECT_EQ(ball->srShadow->sortingOrder, -1);
    EXPECT_EQ(ball->spriteRenderer_sa->sortingOrder, 308);
    EXPECT_EQ(ball->sprite_special->sortingOrder, 0);

    // Orders are taken from the marble's current one at each move, not from the 307 it was built
    // with: at 7 the symbol overlay gets 8 and the special sprite, now enabled, gets 9.
    ball->sprite_special->setEnabled(true);
    ball->spriteRenderer->sortingOrder = 7;  // passed under a bridge
    ball->LocalUpdate(0.5f);
    EXPECT_EQ(ball->spriteRenderer_sa->sortingOrder, 8);
    EXPECT_EQ(ball->sprite_special->sortingOrder, 9);
}

// A marble named "ball off" still rolls when moved, but its shadow keeps the order it had. The
// frame has to run first, because srShadow is not linked until then.
TEST_F(MarbleTest, ShadowOrderIsOnlyResetForVisibleChainMarbles) {
    CurveCreator* cc = MakeTrack({1, 0, 0});
    BallControl* ball = MakeBall(cc, 2, 0, {.name = "ball off"});
    eng->RunFrames(1);
    ball->srShadow->sortingOrder = 5;
    ball->LocalUpdate(0.5f);
    EXPECT_EQ(ball->srShadow->sortingOrder, 5);
}

TEST_F(MarbleTest, KissBugAndEndMarkerFollowTheMarbleOrder) {
    CurveCreator* cc = MakeTrack({1, 0, 0});
    BallControl* ball = MakeBall(cc, 2, 0, {.colorIndex = BallCode::kBallEnd, .isBallEnd = true, .sortingOrder = 320});
    auto* bug = engine::GameObject::Create("kiss bug", ball->transform());
    ball->skeleton_special = bug->AddComponent<engine::SkeletonAnimation>();
    bug->AddComponent<engine::SpriteRenderer>();
    // Called once the bug's object has its renderer, as this is the step that fills
    // skeleton_special_mesh. From then on a move puts the bug two above the marble, 320 + 2, and
    // the end marker level with it.
    ball->setSkeletonMesh();
    ASSERT_TRUE(ball->skeleton_special_mesh);
    ball->LocalUpdate(0.5f);
    EXPECT_EQ(ball->skeleton_special_mesh->sortingOrder, 322);
    EXPECT_EQ(ball->spriteRenderer_endBall->sortingOrder, 320);

    ball->destroySpecial = true;  // flown off: drawn on its own
    // Far from the 322 that following the marble would give, so being overwritten would show.
    ball->skeleton_special_mesh->sortingOrder = 1000;
    ball->LocalUpdate(0.5f);
    EXPECT_EQ(ball->skeleton_special_mesh->sortingOrder, 1000);
}

// The mode is set before the marble's first frame, which decides whether the symbol is shown. Its
// order is zeroed after building, so the 341 has to come from that frame, and it is set in both
// modes, even while the symbol is hidden.
TEST_F(MarbleTest, ColourBlindSymbolShowsOnlyInColourBlindModeOneAboveTheMarble) {
    for (int mode : {0, 1}) {
        GameBean::isSeMangMode = mode;
        BallControl* ball = MakeBall(nullptr, 0, 0, {.colorIndex = 3, .sortingOrder = 340});
        ball->spriteRenderer_sa->sortingOrder = 0;
        eng->RunFrames(1);
        EXPECT_EQ(ball->spriteRenderer_sa->gameObject()->activeSelf(), mode == 1);
        EXPECT_EQ(ball->spriteRenderer_sa->sortingOrder, 341);
    }
}

// Built by hand rather than from the prefab, and no frame is run: the link is there as soon as
// BallControl is added, so the renderer has to be on the object before it.
TEST_F(MarbleTest, AwakeTakesTheMarblesOwnSpriteRenderer) {
    auto* go = engine::GameObject::Create("ball");
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    auto* ball = go->AddComponent<BallControl>();
    EXPECT_EQ(ball->spriteRenderer.get(), sr);
    EXPECT_TRUE(ball->ItsBall);
    EXPECT_TRUE(ball->SetOfS_Balls.empty());
    EXPECT_FALSE(ball->isCollectionBug);
}

// A single covering above zero is enough to block destruction. The level of -1 counts as
// uncovered, so the rule is "above zero", not "other than zero", and the getters return the stored
// number unclamped.
TEST_F(MarbleTest, CanBeDestroyedOnlyWithoutCoverings) {
    struct Case {
        int ice, vine, kiss;
        bool can;
    } cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 2, 0, false}, {0, 0, 1, false}, {-1, 0, 0, true}};
    for (const Case& k : cases) {
        BallControl* ball = MakeBall(nullptr, 0, 0);
        ball->iceConutLv = k.ice;
        ball->cirrusConutLv = k.vine;
        ball->kissCountLv = k.kiss;
        EXPECT_EQ(ball->IsCanDestroy(), k.can) << k.ice << k.vine << k.kiss;
        EXPECT_EQ(ball->GetIceCountLv(), k.ice);
        EXPECT_EQ(ball->GetCirrusCountLv(), k.vine);
        EXPECT_EQ(ball->GetKissCountLv(), k.kiss);
    }
}

TEST_F(MarbleTest, CollectedScarabRunsAheadOneExtraPointPerCall) {
    CurveCreator* cc = MakeTrack({1, 0, 0});
    BallControl* fast = MakeBall(cc, 2, 0.7f, {.colorIndex = BallCode::kScarab});
    fast->updateCollectionBug(false);
    EXPECT_EQ(fast->c, 4);  // 0 + 1.5 from point 2 (the fraction is dropped), then one more
    EXPECT_NEAR(fast->t, 0.5f, 1e-5);
    // The object stands at 3.5 although c is already 4: the extra point is added after placing, so
    // it only shows in the next call's position.
    EXPECT_NEAR(fast->transform()->position().x, 3.5f, 1e-5);
    EXPECT_EQ(fast->spriteIndex, 0);  // convertSpeed 0.7: no whole frame yet

    BallControl* slow = MakeBall(cc, 2, 0.7f, {.colorIndex = BallCode::kScarab});
    // With true the step is 0.5 instead of 1.5: from point 2 the marble is placed at 2.5, and the
    // extra point then takes c from 2 to 3.
    slow->updateCollectionBug(true);
    EXPECT_EQ(slow->c, 3);
    EXPECT_NEAR(slow->transform()->position().x, 2.5f, 1e-5);
}

// The offset has a fixed length of 0.36 and only its direction comes from the touched point: a
// target 4 units above still gives 1.36. A target on the marble itself has no direction, so the
// effect stays at the centre. The prefab hands its object over inactive, and createEff has to
// switch it on. An empty prefab yields null.
TEST_F(MarbleTest, EffectAppearsHalfASpacingTowardsTheTouchedPoint) {
    int made = 0;
    engine::Prefab eff = [&made](engine::Transform* parent) {
        ++made;
        auto* go = engine::GameObject::Create("eff", parent);
        go->SetActive(false);
        return go;
    };
    auto* chain = engine::GameObject::Create("chain")->AddComponent<MainStart>();
    BallControl* ball = MakeBall(nullptr, 0, 0);
    ball->msScript = chain;
    ball->transform()->setPosition({1, 1, 0});

    engine::GameObject* towards = ball->createEff({1, 5, 0}, eff);
    ASSERT_TRUE(towards);
    EXPECT_TRUE(towards->activeSelf());
    EXPECT_NEAR(towards->transform()->position().y, 1 + 0.36f, 1e-5);
    EXPECT_EQ(towards->transform()->localScale(), (Vec3{2, 2, 2}));

    engine::GameObject* here = ball->createEff({1, 1, 0}, eff);
    EXPECT_EQ(here->transform()->position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(ball->createEff({0, 0, 0}, engine::Prefab{}), nullptr);
}

TEST_F(MarbleTest, ArtGivesEachColourItsFramesAndADistinctSymbol) {
    ASSERT_TRUE(MarbleArt::Register());
    for (int code = 0; code < BallCode::kColorCount; ++code) {
        std::vector<engine::SpritePtr> frames = MarbleArt::Frames(code);
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(MarbleArt::kFrames));
        for (auto& f : frames) EXPECT_TRUE(f);
        // Neighbouring frames must differ in their pixels, or rolling would not be visible.
        // Symbols are compared pair by pair, starting from code + 1 so that no colour meets
        // itself, since the symbol is what tells colours apart in colour-blind mode.
        EXPECT_NE(MarblePictures::Marble(code, 0).rgba, MarblePictures::Marble(code, 1).rgba) << code;
        for (int other = code + 1; other < BallCode::kColorCount; ++other)
            EXPECT_NE(MarblePictures::Symbol(code).rgba, MarblePictures::Symbol(other).rgba) << code << other;
    }
    EXPECT_TRUE(MarbleArt::Frames(BallCode::kGuard).empty());
    EXPECT_EQ(MarbleArt::Symbol(-1), nullptr);
    // Spot checks by name, with high indices such as ball_3_15, the last frame before the roll
    // wraps to 0.
    for (const char* name : {"ball_shadow", "ball_gloss", "ball_3_15", "symbol_6", "ball_end", "ball_guard",
                             "ball_scarab", "ball_scarab_walk_7", "kiss_bug_daiji_0", "kiss_bug_feizou_7"})
        EXPECT_TRUE(engine::Sprites::Has(name)) << name;
    EXPECT_EQ(MarbleArt::KissBugFrames(MarbleArt::kKissFlyAway).size(), 8u);
}

// Checks the marble as built, before any frame or move: the shadow already lies below it, and the
// special sprite starts disabled, which is why the layering test has to enable it.
TEST_F(MarbleTest, PrefabBuildsTheMarbleWithItsChildren) {
    BallControl* ball = MakeBall(nullptr, 0, 0, {.colorIndex = 2, .sortingOrder = 303});
    engine::Transform* tr = ball->transform();
    EXPECT_EQ(ball->gameObject()->name, "ball");
    EXPECT_EQ(ball->colorIndex, 2);
    EXPECT_EQ(ball->spriteRenderer->sortingOrder, 303);
    EXPECT_EQ(ball->spriteRenderer->sprite, engine::Sprites::Get("ball_2_0"));
    ASSERT_TRUE(tr->Find("shadow"));
    EXPECT_LT(tr->Find("shadow")->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 303);
    EXPECT_EQ(ball->spriteRenderer_sa->sprite, engine::Sprites::Get("symbol_2"));
    EXPECT_FALSE(ball->sprite_special->enabled());
    EXPECT_NEAR(MarblePrefab::ConvertSpeedFor(0.1f), 0.707f, 1e-3);
}

}  // namespace
