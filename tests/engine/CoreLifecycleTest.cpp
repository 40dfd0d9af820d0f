/*
 * Drives small object trees through the engine by hand and checks which lifecycle callbacks their
 * components receive and in what order. Recorder components write entries such as "a:Start" into
 * the fixture's shared log, which a test compares whole or, through a filter, for one tag. The
 * time passed to Frame decides how many physics steps run, so fractions of a step choose between
 * none and one. Setup that logs callbacks of its own is usually followed by clearing the log, so
 * an expectation covers just the action under test.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace engine;
using namespace enginetest;

namespace {
using CallLog = std::vector<std::string>;

// Keeps the entries of one tag, in order, and strips the tag: with tag "a", "a:Start" becomes
// "Start", while "b:Start" and a bare "created" are dropped. The colon is part of the match so
// that "a" does not also pick up a longer tag such as "ab".
std::vector<std::string> Only(const CallLog& calls, const std::string& tag) {
    std::vector<std::string> out;
    for (auto& s : calls)
        if (s.rfind(tag + ":", 0) == 0) out.push_back(s.substr(tag.size() + 1));
    return out;
}
}  // namespace

class CoreLifecycle : public EngineTest {};

// One object lives through all three cases, so their order matters: Start belongs to the first
// frame alone. Time carried from frame to frame does not disturb the counts, as the sums 1/3, 4/3
// and 7/3 of a step still give zero, one and two new steps.
TEST_F(CoreLifecycle, FrameOrderWithZeroOneAndTwoPhysicsSteps) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&calls, "a");
    calls.clear();
    const Ticks step = Time::fixedStepTicks();
    struct Case {
        Ticks delta;
        std::vector<std::string> expected;
    } cases[] = {
        {step / 3, {"Start", "Update", "LateUpdate"}},
        {step, {"FixedUpdate", "Update", "LateUpdate"}},
        {2 * step, {"FixedUpdate", "FixedUpdate", "Update", "LateUpdate"}},
    };
    for (auto& c : cases) {
        // Also drops the Awake and OnEnable that adding the component logged.
        calls.clear();
        eng->Frame(c.delta);
        EXPECT_EQ(Only(calls, "a"), c.expected) << "delta " << c.delta;
    }
}

TEST_F(CoreLifecycle, AwakeAndOnEnableRunBeforeCreateReturnsStartBeforeFirstPhysicsStep) {
    struct Spawner : Component {
        CallLog* calls;
        // Without this flag the second frame would spawn another b and add its callbacks to the
        // log.
        bool done = false;
        explicit Spawner(CallLog* l) : calls(l) {}
        void Update() override {
            if (done) return;
            done = true;
            auto* go = GameObject::Create("b");
            go->AddComponent<Recorder>(calls, "b");
            // An untagged marker: b's Awake and OnEnable must stand before it, so they ran inside
            // AddComponent.
            calls->push_back("created");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>(&calls);
    eng->Frame(Time::fixedStepTicks() / 2);  // Update spawns b; no physics this frame
    eng->Frame(Time::fixedStepTicks());      // one step: b starts before its first FixedUpdate
    // The whole log is compared, as Spawner writes no callbacks of its own. The single
    // b:LateUpdate also shows that b, spawned during Update, got none in its first frame.
    EXPECT_EQ(calls,
              (CallLog{"b:Awake", "b:OnEnable", "created", "b:Start", "b:FixedUpdate", "b:Update", "b:LateUpdate"}));
}

TEST_F(CoreLifecycle, ComponentCreatedDisabledStartsWhenFirstEnabled) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&calls, "a");
    // AddComponent has already run Awake and OnEnable, so disabling adds OnDisable but comes early
    // enough to hold back Start.
    r->setEnabled(false);
    eng->RunFrames(3);
    EXPECT_EQ(Only(calls, "a"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
    calls.clear();
    r->setEnabled(true);
    eng->Frame(kFrame60);
    auto got = Only(calls, "a");
    // Guards the indexing below. The callbacks between Start and LateUpdate are left open, so the
    // test does not depend on whether this frame holds a physics step.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "OnEnable");
    EXPECT_EQ(got[1], "Start");
    EXPECT_EQ(got.back(), "LateUpdate");
}

// Here a starts after b has already been running, yet must still come before it in each phase. A
// list that appended components as they start would put b first.
TEST_F(CoreLifecycle, PerFrameCallbacksKeepCreationOrderWhenAnEarlierComponentStartsLater) {
    struct Quiet : Component {};  // leaves every per-frame callback empty
    auto* a = GameObject::Create("a")->AddComponent<Recorder>(&calls, "a");
    a->setEnabled(false);
    GameObject::Create("q")->AddComponent<Quiet>();
    GameObject::Create("b")->AddComponent<Recorder>(&calls, "b");
    eng->RunFrames(2);
    a->setEnabled(true);
    // Gives a its Start before the log is cleared, so the last frame shows per-frame callbacks
    // only.
    eng->Frame(kFrame60);
    calls.clear();
    eng->Frame(Time::fixedStepTicks());
    EXPECT_EQ(calls,
              (CallLog{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

// Waking waits until the prefab function has returned, so "built" comes first. The order is that
// of the components, not the objects: root is created first, but child gets its Recorder first and
// so wakes first.
TEST_F(CoreLifecycle, PrefabWakesItsTreeInCreationOrderBeforeReturning) {
    Prefab prefab = [&](Transform* parent) {
        auto* root = GameObject::Create("root", parent);
        auto* child = GameObject::Create("child", root->transform());
        child->AddComponent<Recorder>(&calls, "child");
        root->AddComponent<Recorder>(&calls, "root");
        calls.push_back("built");
        return root;
    };
    GameObject* root = eng->Instantiate(prefab);
    calls.push_back("returned");
    EXPECT_EQ(calls, (CallLog{"built", "child:Awake", "child:OnEnable", "root:Awake", "root:OnEnable", "returned"}));
    EXPECT_EQ(root->transform()->Find("child")->gameObject()->name, "child");
}

TEST_F(CoreLifecycle, SceneBuilderWakesDeclaredObjectsFirst) {
    SceneManager::Register("S", [&](SceneBuildContext& ctx) {
        auto* shooter = GameObject::Create("shooter");
        shooter->AddComponent<Recorder>(&calls, "shooter");
        auto* hud = GameObject::Create("hud");
        hud->AddComponent<Recorder>(&calls, "hud");
        auto* other = GameObject::Create("other");
        other->AddComponent<Recorder>(&calls, "other");
        // Switched off before the scene wakes, so this object logs neither Awake nor OnEnable.
        other->SetActive(false);
        EXPECT_TRUE(calls.empty());  // nothing wakes while the tree is built
        // Moves hud ahead of shooter, which was created earlier and would otherwise wake first.
        ctx.WakeFirst(hud);
    });
    SceneManager::BuildNow("S", false);
    EXPECT_EQ(calls, (CallLog{"hud:Awake", "hud:OnEnable", "shooter:Awake", "shooter:OnEnable"}));
}

TEST_F(CoreLifecycle, DestroyedObjectIsRemovedAfterTheStepThatDestroyedIt) {
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>(&calls, "victim");
    // The handle turns false when the object is removed, so it can be tested afterwards, unlike
    // the raw pointer.
    Handle<GameObject> h(victim);
    struct Killer : Component {
        Handle<GameObject> target;
        bool seenAfterDestroy = false, foundAfterDestroy = false;
        void FixedUpdate() override {
            // Once the victim is gone the handle is empty, and a later step leaves the two
            // recorded flags as they are.
            if (!target) return;
            GameObject::Destroy(target.get());
            seenAfterDestroy = static_cast<bool>(target);               // still there within the step
            foundAfterDestroy = GameObject::Find("victim") != nullptr;  // lookups still see it
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = victim;
    // Half a step lets both objects start without physics, so the kill falls into the next frame,
    // after the log is cleared.
    eng->Frame(Time::fixedStepTicks() / 2);
    calls.clear();
    eng->Frame(Time::fixedStepTicks());
    EXPECT_TRUE(killer->seenAfterDestroy);
    EXPECT_TRUE(killer->foundAfterDestroy);
    EXPECT_FALSE(h);  // gone once the step ended
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    // The victim's FixedUpdate ran (created before the killer), then it was removed before Update.
    EXPECT_EQ(Only(calls, "victim"), (std::vector<std::string>{"FixedUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(CoreLifecycle, DestroyingAComponentKeepsItsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&calls, "r");
    Handle<Recorder> hr(r);
    GameObject::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);  // marked, still there until the phase ends
    eng->Frame(kFrame60);
    EXPECT_FALSE(hr);
    EXPECT_EQ(GameObject::Find("a"), go);
    EXPECT_EQ(Only(calls, "r").back(), "OnDestroy");
}

TEST_F(CoreLifecycle, DeactivationRunsOnDisableDownTheTreeAndReactivationOnEnable) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>(&calls, "c");
    calls.clear();
    // No frame runs in this test: SetActive itself must deliver the child's callbacks before it
    // returns.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("c"), nullptr);  // inactive objects are not found
    parent->SetActive(true);
    // Reactivation brings OnEnable but no second Awake.
    EXPECT_EQ(Only(calls, "c"), (std::vector<std::string>{"OnDisable", "OnEnable"}));
}

TEST_F(CoreLifecycle, ObjectCreatedInactiveAwakesWhenFirstActivated) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    // Unlike a disabled component on an active object, one added to an inactive object does not
    // even get Awake until activation.
    go->AddComponent<Recorder>(&calls, "a");
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (CallLog{"a:Awake", "a:OnEnable"}));
}

TEST_F(CoreLifecycle, InvokeRunsOnTheGameClockAndCanBeCancelled) {
    auto* c = GameObject::Create("a")->AddComponent<Recorder>(&calls, "a");
    int once = 0, repeat = 0, cancelled = 0;
    c->Invoke("once", 0.05f, [&] { ++once; });
    // The first run is due at 0 and then every 0.1 s, so half a second holds both ends: 5
    // intervals, 6 runs.
    c->InvokeRepeating("rep", 0.0f, 0.1f, [&] { ++repeat; });
    c->Invoke("gone", 0.01f, [&] { ++cancelled; });
    c->CancelInvoke("gone");
    EXPECT_TRUE(c->IsInvoking("once"));
    EXPECT_FALSE(c->IsInvoking("gone"));
    eng->RunFrames(3);  // 0.05 s
    EXPECT_EQ(once, 1);
    eng->RunFrames(27);  // 0.5 s in all
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 6);  // at 0, 0.1, … 0.5
    EXPECT_EQ(cancelled, 0);
    // At scale 0 the game clock stands still. Otherwise these 30 frames, another half second,
    // would add five runs.
    Time::setTimeScale(0);
    eng->RunFrames(30);
    EXPECT_EQ(repeat, 6);
}

TEST_F(CoreLifecycle, MessagesReachTheNamedObjectsHandlers) {
    struct Receiver : Component {
        std::string got;
        bool OnMessage(std::string_view method, std::string_view text) override {
            if (method != "onVideoFinish") return false;
            // The text arrives as a view, so it is copied to outlast the call.
            got = std::string(text);
            return true;
        }
    };
    auto* r = GameObject::Create("SdkManager")->AddComponent<Receiver>();
    eng->QueueMessage("SdkManager", "onVideoFinish", "ok");
    EXPECT_EQ(r->got, "");  // delivered between frames
    eng->Frame(kFrame60);
    EXPECT_EQ(r->got, "ok");
}

TEST_F(CoreLifecycle, QuitRunsEveryOnDestroyBeforeTheCommitHook) {
    GameObject::Create("a")->AddComponent<Recorder>(&calls, "a");
    // The hook writes to the same log as the Recorder, which makes its place after OnDestroy
    // visible.
    eng->onQuitCommit().Add([&] { calls.push_back("commit"); });
    eng->Frame(kFrame60);
    calls.clear();
    eng->Shutdown();
    EXPECT_EQ(calls, (CallLog{"a:OnDisable", "a:OnDestroy", "commit"}));
}

namespace {
// Left and Right share Base, so a lookup by Base can match either one and has to choose by order.
struct Base : Component {};
struct Left : Base {};
struct Right : Base {};
}  // namespace

// Lookups are remembered per object: what they answer must follow every component added or removed, misses included.
TEST_F(CoreLifecycle, ComponentLookupsFollowAddsAndRemovals) {
    auto* go = GameObject::Create("a");
    // If this miss were remembered past the next AddComponent, the following lookup would wrongly
    // return null.
    EXPECT_EQ(go->GetComponent<Left>(), nullptr);  // a miss, asked before the component exists
    auto* left = go->AddComponent<Left>();
    EXPECT_EQ(go->GetComponent<Left>(), left);
    EXPECT_EQ(go->GetComponent<Base>(), left);
    auto* right = go->AddComponent<Right>();
    EXPECT_EQ(go->GetComponent<Base>(), left) << "the first in order";
    EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{left, right}));
    std::vector<Base*> seen;
    go->ForEachComponent<Base>([&](Base* b) { seen.push_back(b); });
    EXPECT_EQ(seen, (std::vector<Base*>{left, right}));

    GameObject::Destroy(left);
    EXPECT_EQ(go->GetComponent<Left>(), left) << "still there until removed";
    // The frame carries out the removal. The remembered answers for Left and Base must then both
    // change: the first to null, the second to right.
    eng->Frame(kFrame60);
    EXPECT_EQ(go->GetComponent<Left>(), nullptr);
    EXPECT_EQ(go->GetComponent<Base>(), right);
    EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{right}));
    EXPECT_EQ(right->GetComponent<Right>(), right);
}
