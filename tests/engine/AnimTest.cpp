// Tweens: easing ends, delay, completion, kill, death with the target, loops, time modes, sequences.
#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/TweenSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace enginetest;

namespace {

// Steps an engine by hand in frames of kFrame60, so a duration becomes a whole number of frames:
// 0.5 s ends on frame 30 and 1 s on frame 60. The tests look at v between frames and compare it
// with values worked out by hand.
class AnimTween : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng->AddSystem(std::make_unique<TweenSystem>());
    }
    void Frames(int n) { eng->RunFrames(n, kFrame60); }
    std::int64_t frame() const { return Time::frameCount(); }

    // A float with a counted setter.
    float v = 0;
    int sets = 0;
    // Starts a tween of v from its current value. Linear easing makes the expected value a plain
    // proportion of the elapsed time; a later SetEase in the chain replaces it. The sets counter
    // shows whether the setter ran, which the value alone cannot tell.
    TweenHandle TweenV(float end, float duration) {
        return Tweens::To([this] { return v; },
                          [this](float x) {
                              v = x;
                              ++sets;
                          },
                          end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST(AnimEase, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousThere) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Just inside each end the curve must already be close to it. This catches a formula that
        // meets 0 and 1 only through a special case and jumps right beside them.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1.0f, 0.01f);
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    // Time outside 0 to 1 gives the end value, also for the Back curves, whose formulas would run
    // far beyond it.
    EXPECT_EQ(Evaluate(Ease::OutBack, -2.0f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::InBack, 3.0f), 1.0f);
    EXPECT_FALSE(ParseEase("OutWobble"));
}

TEST(AnimEase, MidpointsHaveTheirCurvesShape) {
    struct Case {
        Ease e;
        float t, expected;
    };
    // The values follow from the formulas: InQuint is 0.5^5 = 1/32, OutSine at 1/3 is the sine of
    // 30 degrees, and OutBounce first touches 1 at 1/2.75. The InOut curves pass through the
    // centre.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1 / 3.0f, 0.5f}, {Ease::InQuint, 0.5f, 1 / 32.0f}, {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InOutExpo, 0.5f, 0.5f},   {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EaseName(c.e));
        EXPECT_NEAR(Evaluate(c.e, c.t), c.expected, 1e-5f);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.0f);  // overshoots
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
}

TEST_F(AnimTween, DelayHoldsTheValueAndTheStartIsReadAfterIt) {
    TweenV(10, 0.5f).SetDelay(0.5f);
    Frames(20);
    v = 4;  // moved while the tween waits: it must start from here
    Frames(9);
    EXPECT_EQ(sets, 0);
    Frames(1);
    EXPECT_EQ(v, 4.0f);
    // Fifteen of the 30 tween frames are half the way from 4 to 10: 4 + 6 * 0.5 = 7. A start read
    // when the tween was created would give 5 instead.
    Frames(15);
    EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST_F(AnimTween, CompletesInTheFrameItReachesTheEndWithTheExactEndValue) {
    // A sum that is no round number in binary, compared with EXPECT_EQ below, so the last write
    // has to be the end value itself and not the result of interpolation.
    const float end = 0.1f + 0.2f;
    std::vector<std::int64_t> completedIn;
    float valueAtComplete = -1;
    auto start = frame();
    auto h = TweenV(end, 0.5f).SetEase(Ease::OutElastic).OnComplete([&] {
        completedIn.push_back(frame() - start);
        valueAtComplete = v;
    });
    Frames(29);
    EXPECT_TRUE(completedIn.empty());
    EXPECT_TRUE(h.IsActive());
    Frames(1);
    EXPECT_EQ(completedIn, (std::vector<std::int64_t>{30}));
    EXPECT_EQ(valueAtComplete, end);
    EXPECT_FALSE(h.IsActive());
    Frames(10);
    EXPECT_EQ(completedIn.size(), 1u);
}

TEST_F(AnimTween, KillStopsTheSetterAndKillWithCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill()");
        v = 0;
        int completes = 0, kills = 0;
        auto h = TweenV(10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Frames(30);
        ASSERT_FLOAT_EQ(v, 5.0f);
        int setsBefore = sets;
        h.Kill(complete);
        Frames(60);
        EXPECT_EQ(v, complete ? 10.0f : 5.0f);
        // Kill() leaves v where it is. Kill(true) writes the end value with exactly one further
        // call of the setter and reports completion in addition to the kill.
        EXPECT_EQ(sets, setsBefore + (complete ? 1 : 0));
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(h.IsActive());
        h.Kill(true);  // a dead handle is inert
        EXPECT_EQ(completes, complete ? 1 : 0);
    }
}

TEST_F(AnimTween, KillByTargetLeavesOtherTargetsRunning) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto ta = DoMoveX(a->transform(), 1, 1);
    auto tb = DoMoveX(b->transform(), 1, 1);
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    // The tween was started on the transform, yet killing by its GameObject finds it. The result
    // is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(tb.IsActive());
    Tweens::KillAll(true);
    EXPECT_EQ(b->transform()->position().x, 1.0f);
}

TEST_F(AnimTween, DiesWithItsTargetWithoutTouchingIt) {
    auto* go = GameObject::Create("mover");
    Handle<GameObject> alive(go);
    int setsAfterRemoval = 0, completes = 0;
    auto value = Tweens::To([] { return 0.0f; }, [&](float) { setsAfterRemoval += alive ? 0 : 1; }, 1.0f, 1.0f)
                     .SetTarget(go)
                     .OnComplete([&] { ++completes; });
    // Writes into the object's transform: after removal that would be freed memory.
    auto move = DoLocalMove(go->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    auto seq = Tweens::Sequence().Append(DoScale(go->transform(), 2.0f, 1.0f));
    // Destroyed a sixth of the way in. The 70 frames that follow take the total to 80, past the
    // 60-frame duration, so a tween still running would have completed and been counted.
    Frames(10);
    GameObject::Destroy(go);
    Frames(70);
    EXPECT_FALSE(alive);
    EXPECT_EQ(setsAfterRemoval, 0);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());  // has no target itself: it played to its end, skipping the dead child
    EXPECT_EQ(TweenSystem::instance()->activeCount(), 0u);
}

TEST_F(AnimTween, LoopsRestartYoyoAndIncrementAndCountEachLoop) {
    struct Case {
        LoopType type;
        int loops;
        float afterALoopAndAQuarter, final;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f, 1.0f},
        {LoopType::Yoyo, 3, 0.75f, 1.0f},
        {LoopType::Yoyo, 2, 0.75f, 0.0f},
        {LoopType::Incremental, 3, 1.25f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", loops " << c.loops);
        v = 0;
        int steps = 0, completes = 0;
        auto h = TweenV(1, 0.2f)  // 12 frames a loop
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completes; });
        // Fifteen frames are a loop and a quarter. Restart stands at 0.25 again, Yoyo is on its
        // way back at 1 - 0.25 = 0.75, and Incremental adds the finished loop: 1 + 0.25 = 1.25.
        Frames(15);
        EXPECT_FLOAT_EQ(v, c.afterALoopAndAQuarter);
        Frames(12 * c.loops - 15 - 1);
        EXPECT_TRUE(h.IsActive());
        EXPECT_EQ(completes, 0);
        Frames(1);
        // A Yoyo with an even number of loops ends where it began, so two loops finish at 0. The
        // last loop counts as a step too.
        EXPECT_EQ(v, c.final);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
    v = 0;
    auto forever = TweenV(1, 0.2f).SetLoops(-1, LoopType::Yoyo);
    // Fifty whole loops and half of the next. An even count of loops behind it means the tween
    // runs forwards, from 0 to 0.5.
    Frames(12 * 50 + 6);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(forever.CompletedLoops(), 50);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(AnimTween, ScaledTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f);
    Tweens::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f).SetUpdate(true);
    Time::setTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::setTimeScale(0.5f);
    Frames(59);
    EXPECT_LT(scaled, 1.0f);
    Frames(1);
    EXPECT_EQ(scaled, 1.0f);
    Time::setTimeScale(1);
}

TEST_F(AnimTween, ASequencePlacesItsChildrenOnOneTimeline) {
    float x = 0, y = 0;
    std::vector<std::string> log;
    auto start = frame();
    auto at = [&](const char* what) { log.push_back(what + std::to_string(frame() - start)); };
    auto toX = [&](float end) {
        return Tweens::To([&] { return x; }, [&](float n) { x = n; }, end, 0.5f).SetEase(Ease::Linear);
    };
    auto s = Tweens::Sequence();
    // Append puts a child at the current end, Join beside the previous one. The timeline is 0 to
    // 0.5 for x and y, a gap until 0.75, the callback there (frame 45), then x again until 1.25
    // (frame 75). y adds nothing to the duration.
    s.Append(toX(1))
        .Join(Tweens::To([&] { return y; }, [&](float n) { y = n; }, 1.0f, 0.5f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { at("callback@"); })
        .Append(toX(2));  // reads its start when the timeline reaches it
    s.OnComplete([&] { at("complete@"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Frames(30);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    Frames(10);
    // Frame 40 is inside the gap. The second x tween starts on frame 45 and must pick up this
    // value, not the 1 left by the first; on frame 60 it is halfway: 5 - 3 * 0.5 = 3.5.
    x = 5;
    Frames(20);
    EXPECT_FLOAT_EQ(x, 3.5f);  // halfway from 5 to 2
    Frames(15);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback@45", "complete@75"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(AnimTween, ALoopingSequenceRewindsItsChildrenEachLoop) {
    int callbacks = 0;
    auto s = Tweens::Sequence();
    s.Append(TweenV(1, 0.25f)).AppendCallback([&] { ++callbacks; });
    s.SetLoops(2);
    Frames(14);
    EXPECT_FLOAT_EQ(v, 14 / 15.0f);
    // Frame 15 finishes the first loop, fires its callback and rewinds v within the same frame.
    // After the second loop there is no rewind, so v stays at 1.
    Frames(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(v, 0.0f);  // back at the start of the second loop
    Frames(15);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(AnimTween, TransformShortcutsEndExactlyAndTurnTheShortWay) {
    auto* go = GameObject::Create("t");
    Transform* t = go->transform();
    // From 350 to 10 is 20 degrees through 0, or 340 the other way. Half of the short turn is 360,
    // which Repeat360 folds to 0.
    t->setLocalEulerAngles({0, 0, 350});
    DoLocalRotate(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
    DoScale(t, 1.5f, 0.5f);
    DoMove(t, {3, 4, 0}, 0.5f);
    Frames(15);
    EXPECT_NEAR(Mathf::Repeat360(t->localEulerAngles().z), 0.0f, 1e-3f);  // through 0, not back through 180
    Frames(15);
    EXPECT_EQ(t->localEulerAngles().z, 10.0f);
    EXPECT_EQ(t->localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(t->position(), (Vec3{3, 4, 0}));

    DoPunchScale(t, {0.5f, 0.5f, 0}, 0.5f);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        widest = std::max(widest, t->localScale().x);
    }
    EXPECT_GT(widest, 1.7f);
    EXPECT_EQ(t->localScale(), (Vec3{1.5f, 1.5f, 1.5f}));  // settles exactly where it began
}

TEST_F(AnimTween, RendererAndInterfaceShortcutsEndExactlyAndDieWithTheirComponent) {
    auto* go = GameObject::Create("widget");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    const Color red{1, 0, 0, 1};
    DoColor(sprite, red, 0.5f);
    DoFade(image, 0.25f, 0.5f);
    DoFillAmount(image, 0.3f, 0.5f);
    auto fade = DoFade(group, 0.0f, 1.0f);
    Frames(30);
    EXPECT_EQ(sprite->color, red);
    EXPECT_EQ(image->color.a, 0.25f);
    EXPECT_EQ(image->fillAmount, 0.3f);
    GameObject::Destroy(group);  // the component alone: its tween must not write into it again
    // Thirty of the fade's 60 frames have gone, so it is halfway when its target goes; 40 more
    // would carry it past its end.
    Frames(40);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(TweenSystem::instance()->activeCount(), 0u);
}

}  // namespace
