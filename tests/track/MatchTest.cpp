/*
 * Lays rows of marbles on a straight track, resolves a match at a chosen index and checks which
 * marbles remain, what was scored and how the rest of the chain reacts. FindOfColors removes a run
 * at once, while rollbacks, chain reactions and the scarab's exit need physics steps or frames, so
 * those tests advance the engine before checking again. Tests that loop over cases on the chain
 * destroy the old marbles and empty GeneratedBalls before laying new ones. The last test exercises
 * the pooled destruction effect without the chain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/EffectForDestroyBall.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/PooledEffect.h"
#include "support/game/ShotScene.h"

using engine::GameObject;

namespace {

// These codes double as indices into the effect's child list, so red lights child 3.
constexpr int R = 3, B = 0, G = 1, Y = 2;

// The shot scene's straight track and held chain, the chain's base speed set: the test lays the marbles and the
// match code's own sequences run on the engine's physics steps.
class MatchTest : public game_test::ShotScene {
protected:
    void SetUp() override {
        ShotScene::SetUp();
        chain->BaseSpeed = chain->saveBaseSpeed = 0.1f;
    }

    BallControl* Make(int color, float s) { return ShotScene::Make(chain, color, s); }
    // Head first, touching, the head at track distance 30; gaps[i] widens the gap in front of marble i.
    std::vector<BallControl*> Lay(const std::vector<int>& colours, std::vector<float> gaps = {}) {
        gaps.resize(colours.size(), 0);
        float s = 30;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // The head stays at 30 whatever gaps[0] holds; with no gaps the third marble lands at
            // 30 - 2 * kWidth.
            s -= i == 0 ? 0 : kWidth + gaps[i];
            chain->GeneratedBalls.push_back(Make(colours[i], s));
        }
        // Returns a copy of the pointer list, so a test can still reach a marble by its laid index
        // after the chain has erased others.
        return chain->GeneratedBalls;
    }
};

// One layout and its outcome: index is the marble FindOfColors starts from, left lists the
// surviving colours head first, and prepare may be empty.
struct RunCase {
    const char* name;
    std::vector<int> colours;
    std::vector<float> gaps;
    std::function<void(std::vector<BallControl*>&)> prepare;
    int index;
    std::vector<int> left;
    int score;
};

TEST_F(MatchTest, RunsAroundTheResolvedMarble) {
    const float apart = kWidth * 1.18f - kWidth + 0.01f;  // just past the match tolerance
    // Each removed marble pays 12: three reds give 36, the multicolour with two neighbours on
    // either side 5 * 12 = 60. In the ice, gap and tunnel cases the obstacle leaves a run of two
    // at the start index, one short of a match.
    const std::vector<RunCase> cases = {
        {"three of a colour", {B, R, R, R, G}, {}, {}, 2, {B, G}, 36},
        {"two are no match", {B, R, R, G}, {}, {}, 1, {B, R, R, G}, 0},
        {"ice stops the run", {R, R, R, R}, {}, [](auto& b) { b[1]->iceConutLv = 1; }, 3, {R, R, R, R}, 0},
        {"a wide gap stops the run", {R, R, R}, {0, apart, 0}, {}, 2, {R, R, R}, 0},
        {"a marble in a tunnel is not matched",
         {R, R, R},
         {},
         [](auto& b) { b[0]->gameObject()->name = std::string(BallControl::kNameBallOff); },
         2,
         {R, R, R},
         0},
        {"multicolour takes both sides", {G, R, R, BallCode::kMulticolour, B, B, Y}, {}, {}, 3, {G, Y}, 60},
        {"multicolour alone", {G, BallCode::kMulticolour, Y}, {0, apart, apart}, {}, 1, {G, Y}, 12},
    };
    for (const RunCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The list holds plain pointers, so clearing it alone would leave the previous case's
        // marbles in the scene.
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        chain->GeneratedBalls.clear();
        shooter->Score = 0;
        std::vector<BallControl*> balls = Lay(k.colours, k.gaps);
        if (k.prepare) k.prepare(balls);
        // Raised beforehand so the check below proves the call lowers it even when nothing
        // matches.
        hud->isFindColor = true;
        chain->FindOfColors(k.index, false);
        EXPECT_EQ(Colours(), k.left);
        EXPECT_EQ(shooter->Score, k.score);
        EXPECT_FALSE(hud->isFindColor);
        // isDestoryBall is not reset between cases, so a no-match case right after a match also
        // proves that the old value does not linger.
        EXPECT_EQ(chain->isDestoryBall, k.score > 0);
    }
}

TEST_F(MatchTest, AnInsertedMarbleMatchesWhereItWasPlaced) {
    Lay({B, R, R, G});
    // The shot enters in front of the green marble, on top of it; the resolution first spreads the chain.
    BallControl* shot = Make(R, S(3));
    chain->GeneratedBalls.insert(chain->GeneratedBalls.begin() + 3, shot);
    chain->FindOfColors(3, false);
    EXPECT_EQ(Colours(), (std::vector<int>{B, G}));
    EXPECT_EQ(shooter->Score, 36);
    EXPECT_EQ(chain->currComboNum, 0);
}

struct GapCase {
    const char* name;
    int rear;
    bool closes;
};

TEST_F(MatchTest, AGapClosesOnlyOverMatchingSides) {
    const std::vector<GapCase> cases = {
        {"red | red", R, true},
        {"red | blue", B, false},
        {"red | end marker", BallCode::kBallEnd, true},
    };
    for (const GapCase& k : cases) {
        SCOPED_TRACE(k.name);
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        chain->GeneratedBalls.clear();
        // Removing the three yellows leaves G R rear G, with red at 30 - kWidth and rear at 30 - 5
        // * kWidth, hence the opening of four widths.
        Lay({G, R, Y, Y, Y, k.rear, G});
        chain->FindOfColors(3, false);
        ASSERT_EQ(chain->GeneratedBalls.size(), 4u);
        const float opened = S(1) - S(2);
        EXPECT_NEAR(opened, 4 * kWidth, 1e-3);
        EXPECT_EQ(chain->isComeBack, k.closes);
        // Two reds meeting are still no match, so all four marbles survive the rollback and S(3)
        // keeps a valid index.
        Steps(200);
        EXPECT_FALSE(chain->isComeBack);
        if (k.closes)
            EXPECT_NEAR(S(1) - S(2), kWidth, 0.05f);
        else
            EXPECT_NEAR(S(1) - S(2), opened, 1e-3);
        // The rear part stood still; the front rolled back to it.
        EXPECT_NEAR(S(3), 30 - 6 * kWidth, 1e-3);
    }
}

TEST_F(MatchTest, ChainReactionsPayComboScoresAndArmTheReward) {
    // Blue leaves first, which brings two reds against one and then two greens against two: 36 +
    // 45 + 72 = 153 points, with yellow left over.
    Lay({G, G, R, R, B, B, B, R, G, G, Y});
    chain->FindOfColors(5, false);
    EXPECT_EQ(shooter->Score, 3 * 12);
    Steps(400);
    // Red closes at 15 a marble, then green at 18.
    EXPECT_EQ(shooter->Score, 3 * 12 + 3 * 15 + 4 * 18);
    EXPECT_EQ(Colours(), (std::vector<int>{Y}));
    EXPECT_EQ(chain->currComboNum, 2);
    EXPECT_TRUE(bonus->Bomb_ball);
    EXPECT_FALSE(chain->isComeBack);
}

TEST_F(MatchTest, AKissBugInFrontOfADestroyedRunFliesOffOnlyWhenTouching) {
    const float apart = kWidth * 1.18f - kWidth + 0.01f;
    for (bool touching : {true, false}) {
        SCOPED_TRACE(touching ? "touching" : "across a gap");
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        chain->GeneratedBalls.clear();
        // The third gap lies between the yellow marble carrying the counter and the first red, so
        // the cases differ solely in whether yellow touches the run.
        std::vector<BallControl*> balls = Lay({G, Y, R, R, R, B}, {0, 0, touching ? 0 : apart, 0, 0, 0});
        balls[1]->kissCountLv = 1;
        chain->FindOfColors(3, false);
        ASSERT_EQ(Colours(), (std::vector<int>{G, Y, B}));
        EXPECT_EQ(balls[1]->kissCountLv, touching ? 0 : 1);
        EXPECT_EQ(balls[1]->destroySpecial, touching);
    }
}

TEST_F(MatchTest, DestroyingEverythingAheadReleasesTheScarabAndTheLastOneClearsTheChain) {
    GameHUDControl::gamePlayMode = 1;
    GameHUDControl::special_bug_count_max = 1;
    // The end sweep after the last scarab starts at the hole: no track left to pay, so the score is the marbles'.
    chain->SaveFirstBall = kPoints;
    for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
    chain->GeneratedBalls.clear();
    // Near the hole, so the scarab gets there in a few frames.
    float s = 38.5f;
    for (int colour : {R, R, R, BallCode::kScarab, G, B}) {
        chain->GeneratedBalls.push_back(Make(colour, s));
        s -= kWidth;
    }
    BallControl* scarab = chain->GeneratedBalls[3];
    // The handle turns false once the scarab is destroyed, whereas the raw pointer would dangle
    // after the later frames.
    engine::Handle<BallControl> held = scarab;
    chain->FindOfColors(1, false);
    EXPECT_EQ(Colours(), (std::vector<int>{BallCode::kScarab, G, B}));
    eng->RunFrames(1);
    ASSERT_TRUE(held);
    EXPECT_TRUE(scarab->isCollectionBug);
    EXPECT_EQ(Colours(), (std::vector<int>{G, B}));
    // With a maximum of one, collecting this scarab ends the chain: green and blue go too and pay
    // 12 each, while the scarab adds no score.
    eng->RunFrames(60);
    EXPECT_FALSE(held);
    EXPECT_EQ(GameHUDControl::special_bug_count, 1);
    EXPECT_TRUE(chain->GeneratedBalls.empty());
    EXPECT_EQ(shooter->Score, 3 * 12 + 2 * 12);
}

// A match makes one effect a marble: an effect whose burst is over is hidden and plays again for the next marble.
TEST_F(MatchTest, TheDestructionEffectBurstsInTheMarblesColourThenWaitsForTheNext) {
    int made = 0;
    GameObject* eff = nullptr;
    // The factory keeps references to made and eff, so it must not be called after this test body
    // has ended.
    hud->DestroyBall = PooledEffect::Pool([&made, &eff](engine::Transform* parent) {
        ++made;
        GameObject* go = GameObject::Create("DestroyBall", parent);
        auto* burst = go->AddComponent<EffectForDestroyBall>();
        for (int i = 0; i < BallCode::kColorCount; ++i) {
            GameObject* child = GameObject::Create("eff", go->transform());
            child->SetActive(false);
            burst->effList.push_back(child);
        }
        return eff = go;
    });
    struct Step {
        int colour;
        int made;  // effects made so far
    };
    for (const Step& s : {Step{R, 1}, Step{BallCode::kScarab, 1}, Step{G, 1}}) {
        SCOPED_TRACE(s.colour);
        BallControl* ball = Make(s.colour, 10);
        hud->CreateDestroyBall(ball);
        EXPECT_EQ(made, s.made);
        ASSERT_TRUE(eff);
        auto* burst = eff->GetComponent<EffectForDestroyBall>();
        EXPECT_EQ(eff->transform()->position().x, ball->transform()->position().x);
        eng->RunFrames(1);
        int shown = 0;
        for (auto& child : burst->effList) shown += child->activeSelf() ? 1 : 0;
        if (s.colour >= 0) {
            EXPECT_TRUE(eff->activeSelf());
            EXPECT_EQ(shown, 1);
            EXPECT_TRUE(burst->effList[static_cast<std::size_t>(s.colour)]->activeSelf());
        } else {
            EXPECT_FALSE(eff->activeSelf()) << "no colour to burst in: free at once";
        }
        eng->RunFrames(40);
        EXPECT_FALSE(eff->activeSelf()) << "hidden when its time is up";
        for (auto& child : burst->effList) EXPECT_FALSE(child->activeSelf());
    }
    // Two marbles at once need two effects.
    hud->CreateDestroyBall(Make(R, 10));
    // The first request reuses the hidden effect; it is still busy when the second arrives, so the
    // pool calls the factory again.
    hud->CreateDestroyBall(Make(G, 12));
    EXPECT_EQ(made, 2);
}

}  // namespace
