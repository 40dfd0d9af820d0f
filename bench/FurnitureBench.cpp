// Trigger step of chains rolling through track furniture: rows of touching marbles (one marble width apart, as in a
// chain), each row crossing a tunnel, a bridge with its ready triggers and a crossing zone. The field grows with the
// marble count, so the cost per marble should stay flat. The second argument lets chain marbles meet each other, to
// show what keeping them apart saves.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Budget.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/BallReadyDownBridge.h"
#include "gameplay/track/BridgeControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/HideCollision.h"
#include "gameplay/track/MarbleLayers.h"

using namespace engine;

namespace {

constexpr int kPerRow = 30;
constexpr float kRowLength = kPerRow * CurveCreator::kBallWidth;

template <class T>
T* Furniture(Vec2 center, Vec2 size) {
    GameObject* go = GameObject::Create("furniture");
    go->transform()->setPosition(Vec3{center});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isStatic = true;
    return go->AddComponent<T>();
}

void BM_ChainsThroughFurniture(benchmark::State& state) {
    Engine eng;
    InstallStandardSystems(eng);
    const int count = static_cast<int>(state.range(0));
    const int rows = (count + kPerRow - 1) / kPerRow;
    std::vector<Transform*> marbles;
    // The marble's physical part only: the template's placeholder art would dominate the set-up.
    MarbleLayers::Apply();
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("ball");
        go->layer = MarbleLayers::Ball();
        go->AddComponent<BallControl>();
        go->AddComponent<CircleCollider2D>()->radius = CurveCreator::kBallWidth / 2;
        go->transform()->setPosition(
            {CurveCreator::kBallWidth * static_cast<float>(i % kPerRow), 1.5f * static_cast<float>(i / kPerRow), 0});
        marbles.push_back(go->transform());
    }
    for (int r = 0; r < rows; ++r) {
        float y = 1.5f * static_cast<float>(r);
        Furniture<HideCollision>({3, y}, {3, 1});
        Furniture<BallReadyDownBridge>({8, y}, {0.6f, 1.2f});
        Furniture<BridgeControl>({10, y}, {1.6f, 1.6f});
        auto* crossing = Furniture<HideCollision>({16, y}, {1.4f, 1.4f});
        crossing->UnderLine = crossing->AboveLine = GameObject::Create("track")->AddComponent<CurveCreator>();
    }
    if (state.range(1)) Physics2D::IgnoreLayerCollision(MarbleLayers::Ball(), MarbleLayers::Ball(), false);
    PhysicsSystem* physics = eng.system<PhysicsSystem>();
    eng.RunFrames(2);
    float shift = 0;
    bench::BudgetTimer budget;
    for (auto _ : state) {
        shift += 0.1f;
        if (shift > kRowLength) shift -= kRowLength;
        for (std::size_t i = 0; i < marbles.size(); ++i) {
            Vec3 p = marbles[i]->position();
            float x = CurveCreator::kBallWidth * static_cast<float>(static_cast<int>(i) % kPerRow) + shift;
            marbles[i]->setPosition({x > kRowLength ? x - kRowLength : x, p.y, 0});
        }
        physics->PhysicsStep();
    }
    budget.Report(state);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["contacts"] = static_cast<double>(physics->contactCount());
}
BENCHMARK(BM_ChainsThroughFurniture)
    ->Args({150, 0})
    ->Args({600, 0})
    ->Args({2400, 0})
    ->Args({600, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
