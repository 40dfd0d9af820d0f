/*
 * Checks when coroutines start, resume and end. StartCoroutine runs a body up to its first wait
 * before it returns; after that the body moves on only inside Frame, in the phase that its wait
 * names. The component a coroutine is started on, its host, decides how long it lives, whichever
 * object's method the body is. Results go into locals or the shared log, which the bodies reach by
 * reference and which must therefore outlive them.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace engine;
using namespace enginetest;

namespace {
struct Host : Component {};

// Runs frames until pred or the limit; returns the frames run.
int FramesUntil(Engine& e, const std::function<bool()>& pred, int limit = 1000) {
    int n = 0;
    while (!pred() && n < limit) {
        e.Frame(kFrame60);
        ++n;
    }
    return n;
}
}  // namespace

class CoroutineTest : public EngineTest {
protected:
    Host* host = nullptr;
    // The base SetUp has to come first because it provides the engine. The extra frame gets the
    // host's own start-up over with before a test begins.
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
        eng->Frame(kFrame60);
    }
};

TEST_F(CoroutineTest, StartRunsTheBodyUpToItsFirstWait) {
    auto body = [](std::vector<std::string>& log) -> Coroutine {
        log.push_back("before");
        co_await NextFrame{};
        log.push_back("after");
    };
    auto h = host->StartCoroutine(body(calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(h.running());
    eng->Frame(kFrame60);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(h.running());
}

TEST_F(CoroutineTest, ABodyWithoutWaitsEndsInsideStart) {
    auto body = [](int& n) -> Coroutine {
        ++n;
        co_return;
    };
    int n = 0;
    // With no wait to suspend at, the body has finished by the time the handle is returned, so the
    // handle is not running from the outset.
    auto h = host->StartCoroutine(body(n));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(h.running());
}

TEST_F(CoroutineTest, ACoroutineCanStopItselfAndItsFrameIsFreedOnceSuspended) {
    struct Self : Component {
        CoroutineHandle me;
        int after = 0, loops = 0;
        Coroutine Loop() {
            while (true) {
                ++loops;
                // The stop waits for the third pass because me is assigned only after
                // StartCoroutine returns, and the first pass runs inside that call. Pass 1 runs in
                // the call, pass 2 in the first frame and pass 3 in the second.
                if (loops == 3) {
                    StopCoroutine(me);
                    ++after;  // still runs: the frame lives until it suspends again
                }
                co_await NextFrame{};
                if (loops >= 3) ++after;  // never reached after the stop
            }
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Self>();
    s->me = s->StartCoroutine(s->Loop());
    eng->RunFrames(10);
    EXPECT_EQ(s->loops, 3);
    EXPECT_EQ(s->after, 1);
    EXPECT_FALSE(s->me.running());
    EXPECT_EQ(CoroutineScheduler::RunningCount(), 0u);
}

TEST_F(CoroutineTest, HostedCoroutineLivesAndDiesWithItsHostNotItsAuthor) {
    struct Author : Component {
        int ticks = 0;
        Coroutine Count() {
            while (true) {
                ++ticks;
                co_await NextFrame{};
            }
        }
    };
    auto* author = GameObject::Create("author")->AddComponent<Author>();
    auto* otherHost = GameObject::Create("otherHost")->AddComponent<Host>();
    // Count belongs to author and uses its this pointer, so author must stay alive while otherHost
    // runs the coroutine. One tick happens inside this call and three more in the next three
    // frames, which gives 4.
    auto h = otherHost->StartCoroutine(author->Count());
    author->setEnabled(false);  // disabling a component leaves its coroutines running
    eng->RunFrames(3);
    EXPECT_EQ(author->ticks, 4);
    // Destroying the host's object ends the coroutine before it can tick again, though author
    // still exists.
    GameObject::Destroy(otherHost->gameObject());
    eng->RunFrames(3);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(author->ticks, 4);
}

TEST_F(CoroutineTest, DeactivatingTheHostStopsItsCoroutines) {
    auto body = [](int& n) -> Coroutine {
        while (true) {
            ++n;
            co_await NextFrame{};
        }
    };
    int n = 0;
    auto h = host->StartCoroutine(body(n));
    // Unlike disabling a component, deactivating the object ends its coroutines at once.
    // Reactivating does not bring them back, so n stays at the 1 it reached inside StartCoroutine.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(h.running());
    host->gameObject()->SetActive(true);
    eng->RunFrames(3);
    EXPECT_EQ(n, 1);
    // Starting on an inactive object is refused.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(body(n)).running());
}

TEST_F(CoroutineTest, WaitForSecondsAtSixtyFramesASecond) {
    // 0.02 s begun in Update takes two frames at 60 fps (1/60 < 0.02 <= 2/60).
    auto body = [](int& done, float s) -> Coroutine {
        co_await WaitForSeconds(s);
        done = 1;
    };
    struct Case {
        float seconds;
        // Expected frames are the wait rounded up to whole frames of 1/60 s, with a minimum of
        // one: a wait of 0 still suspends until the next frame.
        int frames;
    } cases[] = {{0.0f, 1}, {0.02f, 2}, {1.0f / 60.0f, 1}, {0.5f, 30}, {1.0f, 60}};
    for (auto& c : cases) {
        // The coroutine keeps a reference to this loop-local variable, so each wait has to end
        // within its own iteration.
        int done = 0;
        host->StartCoroutine(body(done, c.seconds));
        EXPECT_EQ(FramesUntil(*eng, [&] { return done == 1; }), c.frames) << c.seconds;
    }
}

TEST_F(CoroutineTest, WaitForSecondsBegunInAPhysicsStepCanResumeInTheSameFramesUpdate) {
    struct Phys : Component {
        int state = 0;
        std::int64_t startedFrame = -1, resumedFrame = -1;
        Coroutine Wait() {
            co_await WaitForSeconds(0.02f);
            resumedFrame = Time::frameCount();
        }
        void FixedUpdate() override {
            // Starts a single wait, in the first physics step; later steps only count up.
            if (state++ == 0) {
                startedFrame = Time::frameCount();
                StartCoroutine(Wait());
            }
        }
    };
    auto* p = GameObject::Create("p")->AddComponent<Phys>();
    eng->RunFrames(10);
    // Still -1 if the wait did not end within the ten frames; the differences below would then
    // mean nothing.
    ASSERT_GE(p->resumedFrame, 0);
    EXPECT_LE(p->resumedFrame - p->startedFrame, 2);
    EXPECT_GE(p->resumedFrame - p->startedFrame, 1);
}

TEST_F(CoroutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOrFrames) {
    auto scaled = [](int& d) -> Coroutine {
        co_await WaitForSeconds(0.1f);
        d = 1;
    };
    auto real = [](int& d) -> Coroutine {
        co_await WaitForSecondsRealtime(0.1f);
        d = 1;
    };
    auto frames = [](int& d) -> Coroutine {
        for (int i = 0; i < 3; ++i) co_await NextFrame{};
        d = 1;
    };
    auto fixed = [](int& d) -> Coroutine {
        co_await WaitForFixedUpdate{};
        d = 1;
    };
    int a = 0, b = 0, c = 0, f = 0;
    Time::setTimeScale(0);
    host->StartCoroutine(scaled(a));
    host->StartCoroutine(real(b));
    host->StartCoroutine(frames(c));
    host->StartCoroutine(fixed(f));
    // 30 frames are 0.5 s of unscaled time, enough for the 0.1 s real-time wait and for the three
    // frame waits.
    eng->RunFrames(30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(f, 0);  // no physics steps at time scale 0
    Time::setTimeScale(1);
    // Ten frames are about 0.167 s, which covers the whole scaled 0.1 s, as none of it passed
    // during the freeze, and includes a physics step.
    eng->RunFrames(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(f, 1);
}

TEST_F(CoroutineTest, WaitUntilWhileEndOfFrameAndFixedUpdateResumeInTheirPhases) {
    struct Probe : Component {
        std::vector<std::string>* log;
        bool flag = false;
        explicit Probe(std::vector<std::string>* l) : log(l) {}
        void FixedUpdate() override { log->push_back("FixedUpdate"); }
        void Update() override { log->push_back("Update"); }
        void LateUpdate() override { log->push_back("LateUpdate"); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Probe>(&calls);
    eng->Frame(kFrame60);
    auto body = [](std::vector<std::string>& log, Probe* pr) -> Coroutine {
        co_await WaitForFixedUpdate{};
        log.push_back("co:fixed");
        co_await WaitForEndOfFrame{};
        log.push_back("co:end");
        // The predicate holds the pointer rather than the flag's value, so it sees each change the
        // test makes between frames.
        co_await WaitUntil([pr] { return pr->flag; });
        log.push_back("co:until");
        co_await WaitWhile([pr] { return pr->flag; });
        log.push_back("co:while");
    };
    p->StartCoroutine(body(calls, p));
    calls.clear();
    // Exactly one physics step, so each phase appears once. A fixed-update wait resumes after the
    // FixedUpdate callbacks, and an end-of-frame wait after LateUpdate.
    eng->Frame(Time::fixedStepTicks());
    EXPECT_EQ(calls, (std::vector<std::string>{"FixedUpdate", "co:fixed", "Update", "LateUpdate", "co:end"}));
    calls.clear();
    eng->Frame(kFrame60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "co:until"), 0);
    // Leaves FixedUpdate out, since a frame of 1/60 s may or may not contain a physics step. What
    // remains shows that condition waits resume between Update and LateUpdate.
    auto framePart = [&] {
        std::vector<std::string> out;
        for (auto& s : calls)
            if (s != "FixedUpdate") out.push_back(s);
        return out;
    };
    p->flag = true;
    calls.clear();
    eng->Frame(kFrame60);
    EXPECT_EQ(framePart(), (std::vector<std::string>{"Update", "co:until", "LateUpdate"}));
    p->flag = false;
    calls.clear();
    eng->Frame(kFrame60);
    EXPECT_EQ(framePart(), (std::vector<std::string>{"Update", "co:while", "LateUpdate"}));
}

TEST_F(CoroutineTest, ASequenceThatWaitsOneStepAndRestartsItselfRunsOncePerStepWithoutAllocating) {
    struct Looper : Component {
        int runs = 0;
        Coroutine Step() {
            co_await WaitForFixedUpdate{};
            ++runs;
            // The new run suspends at its own wait straight away and resumes in the next step, not
            // in this one; otherwise runs would outpace the step count. The old frame is still
            // alive during this call, so two frames exist for a moment and the pool must hold both
            // before its size settles.
            StartCoroutine(Step());
        }
    };
    auto* l = GameObject::Create("l")->AddComponent<Looper>();
    l->StartCoroutine(l->Step());
    eng->RunFrames(30);  // warm the pools
    std::size_t pooled = CoroutineScheduler::PooledFrameBytes();
    int before = l->runs;
    std::int64_t stepsBefore = eng->physicsStepIndex();
    eng->RunFrames(60);
    EXPECT_EQ(l->runs - before, eng->physicsStepIndex() - stepsBefore);
    EXPECT_EQ(CoroutineScheduler::PooledFrameBytes(), pooled);
    EXPECT_EQ(CoroutineScheduler::RunningCount(), 1u);
}

TEST_F(CoroutineTest, NestedAndAwaitedCoroutines) {
    auto inner = [](std::vector<std::string>& log) -> Coroutine {
        log.push_back("inner start");
        co_await NextFrame{};
        log.push_back("inner end");
    };
    // Captures stay in the lambda object and are not copied into the coroutine frame, so outer and
    // inner must both exist until the coroutine has ended. Here it ends within the three frames
    // run below.
    auto outer = [&](std::vector<std::string>& log) -> Coroutine {
        co_await inner(log);
        log.push_back("outer after nested");
        CoroutineHandle other = host->StartCoroutine(inner(log));
        // Awaiting a handle waits for a coroutine that already runs on its own, whereas awaiting
        // inner(log) directly runs it as a part of outer.
        co_await other;
        log.push_back("outer after awaited");
    };
    host->StartCoroutine(outer(calls));
    eng->RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner start", "inner end", "outer after nested", "inner start",
                                               "inner end", "outer after awaited"}));
}

TEST_F(CoroutineTest, DueCoroutinesResumeInTheOrderTheyBeganWaiting) {
    auto body = [](std::vector<std::string>& log, std::string name, float s) -> Coroutine {
        co_await WaitForSeconds(s);
        log.push_back(name);
    };
    host->StartCoroutine(body(calls, "long-first", 0.05f));
    // 0.04 s lies between two and three frames and 0.05 s is exactly three, so both fall due in
    // the third frame. The one that started waiting first resumes first, although its due time is
    // later.
    host->StartCoroutine(body(calls, "short-second", 0.04f));
    eng->RunFrames(3);  // both due in the same frame
    EXPECT_EQ(calls, (std::vector<std::string>{"long-first", "short-second"}));
}

TEST_F(CoroutineTest, AnExceptionInABodyIsLoggedAndEndsIt) {
    std::vector<std::string> errors;
    engine::Log::messageReceived().Add([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Exception) errors.push_back(m);
    });
    auto body = []() -> Coroutine {
        // Puts the throw into a later Frame call instead of StartCoroutine. The exception must not
        // leave that Frame, or the test itself would fail.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto h = host->StartCoroutine(body());
    eng->RunFrames(2);
    EXPECT_FALSE(h.running());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}
