// Headless cost of the trigger step and of the queries: on the shared bench scene (300 moving, turning marbles, each
// given a trigger), and on a scene of our own whose field grows with the collider count so density stays that of a
// busy level (chains of touching marbles, turning boxes, track furniture); the cost per collider should stay flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchScene.h"
#include "Budget.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// Times physics steps, movement alone and spatial queries over seeded scenes. PhysicsScene owns an
// engine with the physics system installed, fills it with colliders and keeps one movement record
// per object, so a benchmark alternates Move and Step, while the query benchmarks only build the
// scene and draw random points inside its field. Trigger listeners hold the address of the
// callbacks counter, so a scene has to stay where it was constructed. The stepping benchmarks warm
// up, zero their counter and only then start timing, which keeps first contacts out of the
// averages.
class PhysicsScene {
public:
    explicit PhysicsScene(int count) {
        engine_ = std::make_unique<Engine>();
        system_ = PhysicsSystem::Install(*engine_);
        std::mt19937 rng(11);
        // Area grows with the square of the scale, so density holds: 300 colliders give a
        // half-size of 10 by 6, 1200 give 20 by 12, 4800 give 40 by 24.
        const float scale = std::sqrt(count / 300.0f);
        halfW_ = 10 * scale;
        halfH_ = 6 * scale;
        std::uniform_real_distribution<float> x(-halfW_, halfW_), y(-halfH_, halfH_), unit(0, 1);
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::Create(std::to_string(i));
            go->AddComponent<bench::BenchTriggerCounter>(&callbacks);
            // Every object consumes these draws, even one whose base, speed and phase are
            // overwritten below; removing a draw would change the layout of everything after it.
            Mover m{go->transform(), {x(rng), y(rng)}, 0.5f + 2 * unit(rng), 6.28f * unit(rng), 0, false};
            switch (i % 10) {
                case 0: {  // track furniture
                    auto* b = go->AddComponent<BoxCollider2D>();
                    b->size = {2.0f, 0.4f};
                    b->isStatic = true;
                    m.fixed = true;
                    break;
                }
                case 1: {
                    go->AddComponent<BoxCollider2D>()->size = {1.2f, 0.3f};
                    m.spin = 90 + 180 * unit(rng);
                    break;
                }
                default:
                    go->AddComponent<CircleCollider2D>()->radius = 0.36f;
            }
            // Marbles in runs of eight moving together, 0.7 apart, so neighbours overlap as on a chain.
            if (i % 10 > 2) {
                // Each pass appends exactly one mover, so an object's number is also its index
                // here. Object 17 follows number 12 and sits 0.7 * 5 = 3.5 to its right. The
                // reference has to be finished with before push_back, which may reallocate the
                // vector.
                const Mover& first = movers_[static_cast<std::size_t>(i - i % 10 + 2)];
                m.base = first.base + Vec2{0.7f * static_cast<float>(i % 10 - 2), 0};
                m.speed = first.speed;
                m.phase = first.phase;
            }
            // The raycast and pick benchmarks never call Move, so they query the objects at these
            // positions.
            go->transform()->setPosition(m.base);
            movers_.push_back(m);
        }
    }

    // Positions are computed from the base and the accumulated time, not from the previous
    // position, so rounding doesn't make objects drift. Followers share their leader's speed and
    // phase, which keeps a run's spacing constant.
    void Move() {
        t_ += 0.02f;
        for (auto& m : movers_) {
            if (m.fixed) continue;
            float a = t_ * m.speed + m.phase;
            m.transform->setPosition(Vec2{m.base.x + 1.5f * std::cos(a), m.base.y + 1.5f * std::sin(a * 0.7f)});
            if (m.spin != 0) m.transform->setLocalEulerAngles({0, 0, t_ * m.spin});
        }
    }
    void Step() { system_->PhysicsStep(); }
    PhysicsSystem* system() const { return system_; }
    Vec2 randomPoint(std::mt19937& rng) const {
        std::uniform_real_distribution<float> x(-halfW_, halfW_), y(-halfH_, halfH_);
        // Braced initialisation evaluates left to right, so x is drawn before y and a seed gives a
        // repeatable sequence.
        return {x(rng), y(rng)};
    }

    // Declared before engine_, so it is destroyed after it and outlives the listeners pointing at
    // it.
    long callbacks = 0;

private:
    struct Mover {
        Transform* transform;
        Vec2 base;
        float speed, phase, spin;
        bool fixed;
    };
    std::unique_ptr<Engine> engine_;
    PhysicsSystem* system_ = nullptr;
    std::vector<Mover> movers_;
    float halfW_ = 0, halfH_ = 0;
    float t_ = 0;
};

// One physics phase of the shared scene: every mover's FixedUpdate, then the trigger step.
void BM_BenchSceneStep(benchmark::State& state) {
    Engine eng;
    InstallStandardSystems(eng);
    long callbacks = 0;
    bench::BenchScene scene = bench::BuildBenchScene(
        static_cast<int>(state.range(0)), [&](GameObject* go, int) { bench::AddBenchTrigger(go, &callbacks); });
    std::vector<bench::BenchMover*> movers;
    // Looked up once here, so the timed loop doesn't pay for component searches.
    for (auto* go : scene.objects) movers.push_back(go->GetComponent<bench::BenchMover>());
    PhysicsSystem* physics = eng.system<PhysicsSystem>();
    eng.RunFrames(10);
    callbacks = 0;
    bench::BudgetTimer budget;
    for (auto _ : state) {
        for (auto* m : movers) m->FixedUpdate();
        physics->PhysicsStep();
    }
    budget.Report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // A snapshot after the last step, whereas the callback figure below is an average over the
    // timed steps.
    state.counters["contacts"] = static_cast<double>(physics->contactCount());
    state.counters["callbacks/step"] = static_cast<double>(callbacks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BenchSceneStep)->Arg(300)->Unit(benchmark::kMicrosecond);

// Moving the objects is part of the loop; it costs a small share (see BM_MoveOnly).
void BM_PhysicsStep(benchmark::State& state) {
    PhysicsScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) {
        scene.Move();
        scene.Step();
    }
    scene.callbacks = 0;
    bench::BudgetTimer budget;
    for (auto _ : state) {
        scene.Move();
        scene.Step();
    }
    budget.Report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["contacts"] = static_cast<double>(scene.system()->contactCount());
    state.counters["callbacks/step"] = static_cast<double>(scene.callbacks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(300)->Arg(1200)->Arg(4800)->Unit(benchmark::kMicrosecond);

// Uses the same 300-object scene as the smallest BM_PhysicsStep run, so its time can be subtracted
// from that one.
void BM_MoveOnly(benchmark::State& state) {
    PhysicsScene scene(static_cast<int>(state.range(0)));
    bench::BudgetTimer budget;
    for (auto _ : state) scene.Move();
    budget.Report(state);
}
BENCHMARK(BM_MoveOnly)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    PhysicsScene scene(300);
    std::mt19937 rng(5);
    bench::BudgetTimer budget;
    for (auto _ : state) {
        // Drawing the origin is part of the measured time; a new origin each iteration keeps one
        // lucky or unlucky ray from deciding the result.
        Vec2 o = scene.randomPoint(rng);
        benchmark::DoNotOptimize(Physics2D::Raycast(o, {1, 0.3f}, 30));
    }
    budget.Report(state);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_Pick(benchmark::State& state) {
    PhysicsScene scene(300);
    // The same seed and scene as BM_Raycast, so both queries start from the same sequence of
    // points.
    std::mt19937 rng(5);
    bench::BudgetTimer budget;
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::Pick(scene.randomPoint(rng)));
    budget.Report(state);
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMicrosecond);

}  // namespace
