// A busy level as a player sees it: shipped level 6 (two chains on two spirals, about 20 marbles) or the benchmark
// level (two serpentines, about 300 marbles: BenchLevel::kBusy), played by the bench player script (a tap on a
// marble of the loaded shot's colour every few frames), so shots are in flight, matches play their effects and
// score popups and the HUD counts. Each iteration is one frame of 1/60 s. The frame is split into simulation
// (everything before the render phase: input, physics steps, updates, tweens, animations), building the draw list
// (renderers, interface overlays, text, sort) and rasterisation (submit and present), with the software renderer at
// 1280x720 or 1920x1080 under the dummy video driver, or headless. Allocations made inside physics steps are counted
// too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "AllocCounter.h"
#include "BenchLevel.h"
#include "Budget.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

constexpr int kMinMarbles = 30;       // on the first chain before the measured play (level 6)
constexpr int kMinMarblesBusy = 250;  // in all, on the benchmark level
constexpr int kWarmUpFrames = 300;    // of shooting before measuring: effects and popups are under way
constexpr int kFrames = 1200;         // measured: 20 s of play

struct Screen {
    int w, h;
};
constexpr Screen kScreens[] = {{0, 0}, {1280, 720}, {1920, 1080}};  // software:0 is headless

void BM_BusyLevelFrame(benchmark::State& state) {
    const int levelNumber = static_cast<int>(state.range(0));
    const Screen screen = kScreens[std::clamp<std::int64_t>(state.range(1), 0, 2)];
    const bool software = screen.w > 0;
    const bool busy = levelNumber == bench::BenchLevel::kBusy;
    std::unique_ptr<engine::SdlPlatform> platform;
    if (software) {
        std::string error;
        platform = bench::SoftwarePlatform(error, screen.w, screen.h);
        if (!platform) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    double sim = 0, build = 0, raster = 0, marbles = 0, items = 0;
    std::int64_t steps = 0;
    bench::AllocCount allocs;
    bool ended = false;
    {
        bench::BenchLevel level(levelNumber, platform.get());
        if (!level.WaitForPlay(busy ? kMinMarblesBusy : kMinMarbles, 120 * 60)) {
            state.SkipWithError("the level did not come into play");
            return;
        }
        level.StartShooting();
        for (int i = 0; i < kWarmUpFrames; ++i) level.Frame();
        const engine::RenderSystem& rs = *engine::RenderSystem::instance();
        const std::int64_t firstStep = level.engine().physicsStepIndex();
        const bench::AllocCount firstAllocs = bench::Allocations();
        using Clock = std::chrono::steady_clock;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            level.Frame();
            const double frame = std::chrono::duration<double>(Clock::now() - start).count();
            build += rs.lastCost().build;
            raster += rs.lastCost().draw;
            sim += frame - rs.lastCost().build - rs.lastCost().draw;
            marbles += level.marbles();
            items += static_cast<double>(rs.lastDrawList().items.size());
            ended = ended || !level.inPlay();
        }
        steps = level.engine().physicsStepIndex() - firstStep;
        allocs.inSteps = bench::Allocations().inSteps - firstAllocs.inSteps;
        allocs.stepsAllocating = bench::Allocations().stepsAllocating - firstAllocs.stepsAllocating;
        if (const char* shot = std::getenv("MC_BENCH_SCREENSHOT"); shot && software)
            engine::RenderSystem::instance()->SaveScreenshot(shot);
    }
    const double n = static_cast<double>(state.iterations());
    auto ms = [](double s) { return 1000.0 * s; };
    state.counters["sim_ms"] = ms(sim / n);
    state.counters["build_ms"] = ms(build / n);
    state.counters["raster_ms"] = ms(raster / n);
    state.counters["sim+build_pct"] = bench::BudgetPercent((sim + build) / n);
    state.counters["raster_pct"] = bench::BudgetPercent(raster / n);
    state.counters["marbles"] = marbles / n;
    state.counters["items"] = items / n;
    const double perStep = steps ? 1.0 / static_cast<double>(steps) : 0;
    state.counters["allocs/step"] = static_cast<double>(allocs.inSteps) * perStep;
    state.counters["allocating_steps_pct"] = 100.0 * static_cast<double>(allocs.stepsAllocating) * perStep;
    bench::ReportBudget(state, (sim + build + raster) / n);
    state.SetLabel(std::string(busy ? "benchmark level, " : "level 6, ") +
                   (software ? "software " + std::to_string(screen.w) + "x" + std::to_string(screen.h) : "headless") +
                   (ended ? ", the level ended while measured" : ""));
}
BENCHMARK(BM_BusyLevelFrame)
    ->ArgNames({"level", "software"})
    ->ArgsProduct({{6, bench::BenchLevel::kBusy}, {1, 2, 0}})  // level:0 is the benchmark level
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
