/*
 * Fires shots at a laid-out chain and checks where they join, what they score and what state they
 * leave behind. A running insertion holds isFindColor, isGoInline and mode_IndexStop, and the
 * tests check that all three are released whether the shot joins, bursts or loses its place. Time
 * advances only through Steps, so the tests can stop in the middle of an insertion and look at the
 * half-finished state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/game/ShotScene.h"

namespace {

using engine::GameObject;
constexpr int R = 3, B = 0, G = 1, Y = 2;
constexpr int M = BallCode::kMulticolour;

class InsertionTest : public game_test::ShotScene {
protected:
    // Touching marble i alone, a little ahead of or behind its centre.
    engine::Vec3 Beside(int i, bool inFront) const { return At(S(i) + (inFront ? 0.2f : -0.2f), 0.55f); }
};

// One shot and its outcome. The index in touched counts from the head, and left lists the
// remaining colours from head to tail. A case with joins set and a score above zero means the shot
// entered the chain and then vanished with its match.
struct InsertCase {
    const char* name;
    std::vector<int> colours;
    std::function<void(std::vector<BallControl*>&)> prepare;
    int touched;
    bool inFront;
    int shot;
    std::vector<int> left;
    int score;
    bool joins;
};

// Which side of the touched marble the shot takes, and what follows once it is in.
TEST_F(InsertionTest, TheShotJoinsBesideTheTouchedMarbleOrPaysAndBursts) {
    const std::vector<InsertCase> cases = {
        {"in front of the head", {B, G, Y}, {}, 0, true, R, {R, B, G, Y}, 0, true},
        {"behind a middle marble", {B, G, Y, B}, {}, 1, false, R, {B, G, R, Y, B}, 0, true},
        {"in front of a middle marble", {B, G, Y, B}, {}, 2, true, R, {B, G, R, Y, B}, 0, true},
        {"the third of a colour", {B, R, R, G}, {}, 2, false, R, {B, G}, 36, true},
        {"multicolour between two runs", {G, R, R, B, B, Y}, {}, 2, false, M, {G, Y}, 60, true},
        {"behind the tail", {B, G, Y}, {}, 2, false, R, {B, G, Y}, 12, false},
        {"a marble under a bridge",
         {B, G, Y},
         [](auto& b) { b[1]->gameObject()->name = std::string(BallControl::kNameBallUnderOff); },
         1,
         false,
         R,
         {B, G, Y},
         0,
         false},
        {"the guard",
         {BallCode::kGuard, G, Y},
         [](auto& b) {
             b[0]->isGuardBall = true;
             GameHUDControl::guardList.push_back(b[0]);
         },
         0,
         false,
         R,
         {G, Y},
         0,
         false},
    };
    for (const InsertCase& k : cases) {
        SCOPED_TRACE(k.name);
        Clear();
        std::vector<BallControl*> balls = Lay(k.colours);
        if (k.prepare) k.prepare(balls);
        ThrowBall* shot = Fire(k.shot == M ? hud->MultiBall : hud->ThrowBall, k.shot, Beside(k.touched, k.inFront));
        engine::Handle<GameObject> shotObject = shot->gameObject();
        // Taken now because the shot may be destroyed during the steps. Afterwards this raw
        // pointer is only compared with the list entries, never followed; the handle above tells
        // whether the object still exists.
        BallControl* own = shotObject->GetComponent<BallControl>();
        Steps(ThrowBall::kInsertSteps + 10);
        EXPECT_EQ(Colours(), k.left);
        // A marble pays 12: two reds and the shot make 36, and the multicolour shot joining two
        // reds to two blues clears five for 60. Clear has to reset the score, since the expected
        // values are per case.
        EXPECT_EQ(shooter->Score, k.score);
        EXPECT_FALSE(hud->isFindColor);
        EXPECT_FALSE(BonuseCenter::isGoInline);
        EXPECT_EQ(chain->mode_IndexStop, -1);
        const bool inChain =
            std::find(chain->GeneratedBalls.begin(), chain->GeneratedBalls.end(), own) != chain->GeneratedBalls.end();
        EXPECT_EQ(inChain, k.joins && k.score == 0);
        if (inChain) {
            EXPECT_EQ(shotObject->name, BallControl::kNameBall);
            EXPECT_EQ(shotObject->layer, MarbleLayers::Ball());
            EXPECT_EQ(shotObject->GetComponent<ThrowBall>(), nullptr) << "the shot component stayed";
        }
        // The name is a plain character pointer, so it is wrapped in a string to compare the text
        // and not the addresses.
        if (std::string(k.name) == "the guard") {
            EXPECT_TRUE(bonus->isGuardStop);
        }
        // The bridge's marble is passed by: the shot is still on its way.
        if (std::string(k.name) == "a marble under a bridge") {
            ASSERT_TRUE(shotObject);
            EXPECT_FALSE(shotObject->GetComponent<ThrowBall>()->once);
            // This shot is still flying and would otherwise be left in the scene for the next
            // case.
            GameObject::Destroy(shotObject.get());
        } else if (!inChain) {
            EXPECT_FALSE(shotObject) << "the shot outlived its contact";
        }
    }
}

// The marbles ahead make room over twelve physics steps; the shot joins in the twelfth and the spacing is normal.
TEST_F(InsertionTest, ItTakesTwelveStepsAndLeavesNormalSpacing) {
    Lay({B, G, Y, B, G});
    const float headBefore = S(0);
    ThrowBall* shot = Fire(hud->ThrowBall, R, Beside(1, false));
    BallControl* own = shot->GetComponent<BallControl>();
    Steps(ThrowBall::kInsertSteps - 1);
    EXPECT_EQ(chain->GeneratedBalls.size(), 5u);
    EXPECT_TRUE(hud->isFindColor);
    EXPECT_TRUE(BonuseCenter::isGoInline);
    // Marble 1 was touched from behind, so it is the last one ahead of the opening gap; the shot
    // will take index 2.
    EXPECT_EQ(chain->mode_IndexStop, 1);
    EXPECT_GT(S(0), headBefore + 0.3f) << "the marbles ahead made no room";
    Steps(1);
    ASSERT_EQ(chain->GeneratedBalls.size(), 6u);
    EXPECT_EQ(chain->GeneratedBalls[2], own);
    for (int i = 0; i + 1 < 6; ++i) EXPECT_NEAR(S(i) - S(i + 1), kWidth, 0.05f) << "gap " << i;
    EXPECT_EQ(chain->mode_IndexStop, -1);
}

// Marbles vanishing under a running insertion leave it without its place: it bursts and scores like a tail shot.
TEST_F(InsertionTest, AnInsertionThatLosesItsPlaceBurstsAndReleasesTheChain) {
    Lay({B, G, Y});
    ThrowBall* shot = Fire(hud->ThrowBall, R, Beside(2, true));
    engine::Handle<GameObject> shotObject = shot->gameObject();
    Steps(3);
    ASSERT_TRUE(hud->isFindColor);
    for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
    // Only five of the twelve steps have run by now, so the release comes from the lost place and
    // not from the insertion finishing.
    Steps(2);
    EXPECT_FALSE(shotObject);
    EXPECT_EQ(shooter->Score, 12);
    EXPECT_FALSE(hud->isFindColor);
    EXPECT_FALSE(BonuseCenter::isGoInline);
    EXPECT_EQ(chain->mode_IndexStop, -1);
}

}  // namespace
