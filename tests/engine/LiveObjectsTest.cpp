// The live-object count soak runs compare between levels: it rises with what is made and falls once it is gone.
#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Coroutine.h"
#include "engine/core/LiveObjects.h"

using namespace engine;

namespace {

struct Waiter : Component {
    // Ten seconds outlast the few 1/60 s frames the test runs, so the coroutine is still waiting
    // when it is counted.
    Coroutine Wait() { co_await WaitForSeconds(10); }
    void Start() override { StartCoroutine(Wait()); }
};

class LiveObjectsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to run first because it creates eng.
        EngineTest::SetUp();
        eng->AddSystem(std::make_unique<TweenSystem>());
    }
};

TEST_F(LiveObjectsTest, CountsWhatIsMadeAndForgetsWhatIsGone) {
    // The baseline follows one frame, so whatever the first frame sets up is already in it.
    eng->Frame(enginetest::kFrame60);
    const LiveObjects before = LiveObjects::Count();

    GameObject* go = GameObject::Create("waiter");
    go->AddComponent<Waiter>();
    // The coroutine begins in Start, so it can only be counted after a frame.
    eng->Frame(enginetest::kFrame60);
    const LiveObjects during = LiveObjects::Count();
    EXPECT_EQ(during.objects, before.objects + 1);
    EXPECT_EQ(during.components, before.components + 1);
    EXPECT_EQ(during.coroutines, before.coroutines + 1);
    EXPECT_NE(during, before);

    GameObject::Destroy(go);
    // The count is compared a frame after Destroy, so removal need not be immediate.
    eng->Frame(enginetest::kFrame60);
    EXPECT_EQ(LiveObjects::Count(), before) << LiveObjects::Count().ToString() << " vs " << before.ToString();
}

TEST_F(LiveObjectsTest, WithoutAnEngineEverythingIsZero) {
    eng.reset();
    EXPECT_EQ(LiveObjects::Count(), LiveObjects{});
}

}  // namespace
