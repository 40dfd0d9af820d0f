/*
 * Checks the clock, the fixed physics step, the blending of drawn poses and the random sequences.
 * Tests push exact tick counts through eng->Frame or RunFrames and then read the static Time
 * values or what a small probe component noted in FixedUpdate. Time is compared in whole ticks
 * where drift would matter, and as floats elsewhere.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace engine;
using namespace enginetest;

class TimeTest : public EngineTest {};

TEST_F(TimeTest, FrameTimeIsClampedAndScaled) {
    eng->Frame(kTicksPerSecond);  // a one-second hitch counts as 1/30 s
    EXPECT_EQ(Time::deltaTicks(), kTicksPerSecond / 30);
    Time::setTimeScale(0.5f);
    eng->Frame(kFrame60);
    // Scaling by 0.5 halves the frame's ticks, while the unscaled time below still reads the full
    // 1/60 s.
    EXPECT_EQ(Time::deltaTicks(), kFrame60 / 2);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
}

TEST_F(TimeTest, PhysicsStepsAreExactOverAMinuteAtSixtyFps) {
    eng->RunFrames(3600);
    EXPECT_EQ(eng->physicsStepIndex(), 3000);  // 60 s / 0.02 s, no drift
    EXPECT_EQ(Time::timeTicks(), 60 * kTicksPerSecond);
}

TEST_F(TimeTest, InsideAPhysicsStepFrameTimeReadsAsTheStep) {
    struct Probe : Component {
        float seen = 0, seenTime = -1;
        void FixedUpdate() override {
            seen = Time::deltaTime();
            seenTime = Time::time();
        }
    };
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    // Three frames make 0.05 s, which holds two steps of 0.02 s with 0.01 s left over. The last
    // step therefore sees 0.04, not the frame's 0.05.
    eng->RunFrames(3);
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
    EXPECT_FLOAT_EQ(p->seenTime, 0.04f);  // the step's own time
}

TEST_F(TimeTest, PhysicsMovedObjectsAreDrawnBetweenTheirLastTwoPoses) {
    struct Mover : Component {
        void FixedUpdate() override { transform()->setLocalPosition(transform()->localPosition() + Vec3{1, 0, 0}); }
    };
    auto* go = GameObject::Create("m");
    go->AddComponent<Mover>();
    auto* child = GameObject::Create("child", go->transform());
    child->transform()->setLocalPosition({0, 1, 0});
    auto* follower = GameObject::Create("teleported");
    // At 0.03 s this stays under the 1/30 s clamp; two whole steps would be cut short. The mover
    // goes from x 0 to 1, and half a step left over draws it at 0.5.
    eng->Frame(Time::fixedStepTicks() * 3 / 2);  // one step, half a step left over
    EXPECT_FLOAT_EQ(go->transform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(go->transform()->drawnPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(child->transform()->drawnPosition().x, 0.5f);  // children inherit the drawn pose
    EXPECT_FLOAT_EQ(child->transform()->drawnPosition().y, 1.0f);
    // An object moved outside physics is drawn where it is.
    follower->transform()->setPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(follower->transform()->drawnPosition().x, 5.0f);
    // Teleporting a physics-moved object shows it at once.
    go->transform()->setPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(go->transform()->drawnPosition().x, 10.0f);
}

TEST_F(TimeTest, AnObjectCreatedInAPhysicsStepIsNotStreaked) {
    struct Spawner : Component {
        GameObject* made = nullptr;
        void FixedUpdate() override {
            if (made) return;
            made = GameObject::Create("shot");
            made->transform()->setPosition({3, 0, 0});
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Spawner>();
    // The new object has no earlier pose to blend from. Mixing in the origin would draw it at 1.5
    // instead of 3.
    eng->Frame(Time::fixedStepTicks() * 3 / 2);
    ASSERT_NE(s->made, nullptr);
    EXPECT_FLOAT_EQ(s->made->transform()->drawnPosition().x, 3.0f);
}

TEST_F(TimeTest, RandomRangesAndSeeding) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 3));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 3), a[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(std::find(a.begin(), a.end(), 3) == a.end());  // integer max excluded
    EXPECT_TRUE(std::find(a.begin(), a.end(), 2) != a.end());
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // Visual randomness does not move the gameplay sequence.
    Random::InitState(7);
    int first = Random::Range(0, 1000000);
    Random::InitState(7);
    // Drawn between seeding and the gameplay draw: if both shared one sequence, the next Range
    // would return its second value and differ from first.
    VisualRandom::value();
    EXPECT_EQ(Random::Range(0, 1000000), first);
}
