/*
 * Checks how scene loads, additive loads, unloads and held background loads play out over frames.
 * The fixture registers three scenes whose builders each create one root object with a Recorder,
 * so waking and destruction land in one shared list in order. A typical test builds a first scene
 * at once with BuildNow, makes a request and then runs a frame, because requests take effect in a
 * frame and not in the call itself.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace engine;
using namespace enginetest;

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"A", "B", "Popup"}) {
            std::string n = name;
            // The builder runs long after this loop has ended, so it holds its own copy of the
            // name; a reference to n would dangle.
            SceneManager::Register(n, [this, n](SceneBuildContext&) {
                GameObject::Create(n + "-root")->AddComponent<Recorder>(&calls, n);
            });
        }
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& s : Engine::get().scenes())
            if (!s->persistent) out.push_back(s->name);
        return out;
    }
};

TEST_F(SceneTest, LoadInPlaceDestroysTheOldSceneBeforeTheNewOneWakes) {
    SceneManager::BuildNow("A", false);
    eng->Frame(kFrame60);
    // Drops what A recorded while waking, so the first four entries below come from the load
    // alone.
    calls.clear();
    SceneManager::LoadScene("B");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));  // applied next frame
    eng->Frame(kFrame60);
    // Stops the test here if the list is too short; begin() + 4 would otherwise run past its end.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"A:OnDisable", "A:OnDestroy", "B:Awake", "B:OnEnable"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "B");
}

TEST_F(SceneTest, AddedScenesWakeOnTopAndUnloadAlone) {
    SceneManager::BuildNow("A", false);
    SceneManager::LoadSceneAdditive("Popup");
    eng->Frame(kFrame60);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "Popup"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "A");
    auto op = SceneManager::UnloadSceneAsync("Popup");
    eng->Frame(kFrame60);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    EXPECT_NE(GameObject::Find("A-root"), nullptr);
    EXPECT_EQ(GameObject::Find("Popup-root"), nullptr);
}

TEST_F(SceneTest, HeldBackgroundLoadStopsAtNinetyPercentUntilAllowed) {
    SceneManager::BuildNow("A", false);
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 20; ++i) {
        eng->Frame(kFrame60);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_EQ(op->progress, 0.9f);  // exactly: callers compare against 0.9
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    // Requests made meanwhile queue behind the held load.
    SceneManager::LoadSceneAdditive("Popup");
    // The additive request must not overtake the held load. Once that is allowed, a single frame
    // finishes both in order: B replaces A, then Popup joins B.
    eng->Frame(kFrame60);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    op->allowSceneActivation = true;
    eng->Frame(kFrame60);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "Popup"}));
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurvive) {
    SceneManager::BuildNow("A", false);
    auto* keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("B");
    eng->Frame(kFrame60);
    // Comparing pointers proves that the same object lived on, not a new one with its name.
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(GameObject::Find("A-root"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnError) {
    std::vector<std::string> errors;
    engine::Log::messageReceived().Add([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    SceneManager::LoadScene("Nope");
    eng->Frame(kFrame60);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nope"), std::string::npos);
}
