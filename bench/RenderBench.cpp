// Whole-frame cost of a level-sized scene: 300 moving, turning sprites. Headless measures the engine's own work
// (update, interpolation, draw-list build, sort, batching); software adds the pixels: the SDL back end's software
// path at 1280x720 under the dummy video driver, the slowest real back end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "engine/EngineSetup.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {

constexpr Ticks kFrame = kTicksPerSecond / 60;

void BM_FrameHeadless(benchmark::State& state) {
    Engine eng;
    InstallStandardSystems(eng);
    bench::BuildBenchScene(static_cast<int>(state.range(0)));
    eng.RunFrames(10, kFrame);
    for (auto _ : state) eng.Frame(kFrame);
    state.counters["items"] = static_cast<double>(RenderSystem::instance()->lastDrawList().items.size());
}
BENCHMARK(BM_FrameHeadless)->Arg(300)->Unit(benchmark::kMillisecond);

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
        bench::BuildBenchScene(static_cast<int>(state.range(0)));
        eng.RunFrames(10, kFrame);
        for (auto _ : state) {
            platform->PumpEvents();
            eng.Frame(kFrame);
        }
    }
}
BENCHMARK(BM_FrameSoftware)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
