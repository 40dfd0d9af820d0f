/*
 * Plays a small game twice with the same seed and input script and requires equal logs. All random
 * draws come from one shared generator, so a change in callback order shifts the later draws and
 * shows up in the log. Each frame also logs a position sum, which reveals drift in movement.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace engine;
using namespace enginetest;

namespace {
// A little game: spawns movers at random places on taps, moves them in physics, destroys them after a random time.
struct Game : Component {
    std::vector<std::string>* log;
    explicit Game(std::vector<std::string>* l) : log(l) {}
    struct Mover : Component {
        std::vector<std::string>* log;
        float speed;
        Mover(std::vector<std::string>* l, float s) : log(l), speed(s) {}
        Coroutine Life() {
            co_await WaitForSeconds(Random::Range(0.1f, 0.5f));
            log->push_back("die " + name() + " at " + std::to_string(Time::frameCount()));
            GameObject::Destroy(gameObject());
        }
        void Start() override { StartCoroutine(Life()); }
        void FixedUpdate() override { transform()->Translate({speed * Time::deltaTime(), 0, 0}); }
    };
    int made = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            auto* go = GameObject::Create("m" + std::to_string(made++));
            go->transform()->setPosition({Input::mousePosition().x, Random::Range(-1.0f, 1.0f), 0});
            go->AddComponent<Mover>(log, Random::Range(1.0f, 5.0f));
        }
    }
    void LateUpdate() override {
        char buf[64];
        float sum = 0;
        // Adds up x over all objects, so one mover that is off changes the line even if spawns and
        // deaths still match.
        for (auto& o : Engine::get().objects()) sum += o->transform()->position().x;
        std::snprintf(buf, sizeof buf, "%lld %.6f", static_cast<long long>(Time::frameCount()), sum);
        log->push_back(buf);
    }
};

std::vector<std::string> RunOnce(std::uint64_t seed) {
    // Declared before the engine, so it outlives the components that hold a pointer to it.
    std::vector<std::string> log;
    // Input and random state are global and would otherwise carry over from the previous run.
    Input::ResetForTests();
    Random::InitState(seed);
    Engine e;
    e.AddSystem(std::make_unique<InputSystem>());
    GameObject::Create("game")->AddComponent<Game>(&log);
    ScriptedInput script;
    // Taps fall on frames 5, 12 and so on up to 138. Lives last at most 0.5 s, about 30 frames, so
    // the last mover is gone well before frame 200.
    for (int i = 0; i < 20; ++i) script.Tap(5 + i * 7, {static_cast<float>(i * 10), 0});
    for (int f = 1; f <= 200; ++f) {
        script.Feed(f);
        e.Frame(kFrame60);
    }
    return log;
}
}  // namespace

TEST(Determinism, SameSeedAndInputScriptGiveTheSameCallbackLog) {
    auto a = RunOnce(99);
    auto b = RunOnce(99);
    EXPECT_EQ(a, b);
    // A different seed must change the log; otherwise equal logs would prove nothing about the
    // random draws.
    EXPECT_NE(a, RunOnce(100));
}
