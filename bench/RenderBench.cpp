// Whole-frame cost of a level-sized scene: 300 moving, turning sprites, each with a trigger collider and a listener
// (the second argument counts the triggers; 0 gives the sprite-only figure). Headless measures the engine's own work
// (update, interpolation, trigger steps, draw-list build, sort, batching); software adds the pixels: the SDL back
// end's software path at 1280x720 under the dummy video driver, the slowest real back end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "Budget.h"
#include "engine/EngineSetup.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {

constexpr Ticks kFrame = kTicksPerSecond / 60;

void BuildScene(const benchmark::State& state, long* callbacks) {
    const auto triggers = state.range(1);
    bench::BuildBenchScene(static_cast<int>(state.range(0)), [&](GameObject* go, int i) {
        if (i < triggers) bench::AddBenchTrigger(go, callbacks);
    });
}

void BM_FrameHeadless(benchmark::State& state) {
    Engine eng;
    InstallStandardSystems(eng);
    long callbacks = 0;
    BuildScene(state, &callbacks);
    eng.RunFrames(10, kFrame);
    callbacks = 0;
    bench::BudgetTimer budget;
    for (auto _ : state) eng.Frame(kFrame);
    budget.Report(state);
    state.counters["items"] = static_cast<double>(RenderSystem::instance()->lastDrawList().items.size());
    state.counters["callbacks/frame"] = static_cast<double>(callbacks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameHeadless)
    ->ArgNames({"sprites", "triggers"})
    ->Args({300, 300})
    ->Args({300, 0})
    ->Unit(benchmark::kMillisecond);

void BM_FrameSoftware(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto platform = SdlPlatform::Create(SdlOptions{}, error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Engine eng;
        InstallStandardSystems(eng);
        platform->Install(*RenderSystem::instance());
        long callbacks = 0;
        BuildScene(state, &callbacks);
        eng.RunFrames(10, kFrame);
        bench::BudgetTimer budget;
        for (auto _ : state) {
            platform->PumpEvents();
            eng.Frame(kFrame);
        }
        budget.Report(state);
    }
}
BENCHMARK(BM_FrameSoftware)
    ->ArgNames({"sprites", "triggers"})
    ->Args({300, 300})
    ->Args({300, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
