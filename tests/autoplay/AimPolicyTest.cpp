// The autoplayer's choice of shot: what an insertion makes vanish, which marble a shot meets first, and that it
// prefers a shot whose gap closes into a further match and swaps when the next marble is clearly better.
#include <gtest/gtest.h>

#include "app/autoplay/AimPolicy.h"

namespace {

TEST(AimPolicy, InsertionsValueWhatVanishesAndTheGapsThatClose) {
    const int B = SeenMarble::kBlocker;
    const struct {
        std::vector<int> chain;
        int at, colour;
        int removed, closings, run;
    } cases[] = {
        {{0, 0, 1}, 0, 0, 3, 0, 3},                 // completes a triple
        {{1, 0, 2}, 1, 0, 0, 0, 2},                 // a pair only
        {{1, 2, 2, 1, 1}, 1, 2, 6, 1, 3},           // the gap closes: 1 + 1 1 vanish too
        {{3, 1, 2, 2, 1, 1, 3, 3}, 2, 2, 9, 2, 3},  // two closings in a row
        {{1, 2, 2, 1}, 1, 2, 3, 0, 3},              // the closing meets only a pair
        {{B, B}, 1, 0, 0, 0, 1},                    // blockers never match
        {{}, 0, 4, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const AimPolicy::Outcome o = AimPolicy::Insert(c.chain, c.at, c.colour);
        EXPECT_EQ(o.removed, c.removed) << "at " << c.at;
        EXPECT_EQ(o.closings, c.closings) << "at " << c.at;
        EXPECT_EQ(o.runAfter, c.run) << "at " << c.at;
    }
}

TEST(AimPolicy, AShotMeetsTheFirstMarbleOnItsLine) {
    std::vector<SeenMarble> m(3);
    m[0].pos = {0, 6};
    m[1].pos = {0.3f, 3};  // in the way
    m[2].pos = {3, 3};
    EXPECT_EQ(AimPolicy::FirstHit({0, 0}, {0, 1}, m, 0.65f), 1);
    EXPECT_EQ(AimPolicy::FirstHit({0, 0}, {1, 1}, m, 0.65f), 2);
    EXPECT_EQ(AimPolicy::FirstHit({0, 0}, {0, -1}, m, 0.65f), -1) << "nothing behind the cannon";
}

// A straight row of touching marbles above the cannon, head (oldest) on the left.
std::vector<SeenMarble> Row(const std::vector<int>& colours) {
    std::vector<SeenMarble> m;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        SeenMarble s;
        s.colour = colours[i];
        s.pos = {-4.0f + 0.72f * static_cast<float>(i), 5};
        s.order = 300 + static_cast<int>(i);
        m.push_back(s);
    }
    return m;
}

FieldView Cannon(int loaded, int next) {
    FieldView v;
    v.cannon = engine::Vec2{0, -4};
    v.loaded = SeenMarble{loaded, {0, -3}, 300, 20};
    v.next = SeenMarble{next, {0, -3.8f}, 302, 18};
    v.view = {{0, 0}, 50, 1280, 720};
    v.marblePx = 36;  // 0.72 units at 50 px a unit
    return v;
}

TEST(AimPolicy, PrefersTheShotWhoseGapClosesIntoAMatch) {
    // Colour 2 fits at index 1 (a plain triple: 2 2 + shot) and at index 7 (2 2 + shot between 1 1 and 1: closes).
    const auto chain = Row({2, 2, 0, 3, 0, 1, 1, 2, 2, 1, 4});
    CannonGeometry g;
    g.centre = *Cannon(2, 2).cannon;
    const ShotPlan plan = AimPolicy().Decide(Cannon(2, 2), chain, g, false);
    ASSERT_EQ(plan.kind, ShotPlan::Kind::Fire);
    ASSERT_GE(plan.hitIndex, 0);
    EXPECT_TRUE(plan.hitIndex == 7 || plan.hitIndex == 8) << plan.hitIndex;
}

TEST(AimPolicy, SwapsWhenTheNextMarbleIsClearlyBetter) {
    const auto chain = Row({3, 3, 0, 4, 4, 0});
    CannonGeometry g;
    g.centre = *Cannon(5, 3).cannon;
    EXPECT_EQ(AimPolicy().Decide(Cannon(5, 3), chain, g, true).kind, ShotPlan::Kind::Swap);
    EXPECT_EQ(AimPolicy().Decide(Cannon(5, 3), chain, g, false).kind, ShotPlan::Kind::Fire) << "one swap a shot";
    EXPECT_EQ(AimPolicy().Decide(Cannon(3, 5), chain, g, true).kind, ShotPlan::Kind::Fire);
}

TEST(AimPolicy, OnARailOnlyMarblesAlongTheRailsReachCount) {
    const auto chain = Row({1, 1, 0, 0});
    CannonGeometry g;
    g.rail = true;
    g.centre = {0, -4};
    g.railMin = -2.5f;  // seen to stop here: the 1 1 pair at x -4, -3.28 is out of reach
    const ShotPlan plan = AimPolicy().Decide(Cannon(1, 1), chain, g, false);
    ASSERT_EQ(plan.kind, ShotPlan::Kind::Fire);
    EXPECT_GE(plan.aim.x, g.railMin);
}

}  // namespace
