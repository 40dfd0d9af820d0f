// A boss level in play: level 20 with the boss patrolling and firing (its guide already seen), the chain rolling
// and, with shooting:1, the bench player firing as in the busy level. Each iteration is one frame of 1/60 s, headless
// or drawn by the software renderer at 1280x720. Counted: allocations inside physics steps (steady play with
// shooting:0 must make none), the steps that make any, and the boss bullets in flight. A boss level's chain has no
// end and keeps making marbles at its start, and making an object allocates; "other_allocs/frame" counts what the
// frames that made no marble allocated in their physics steps: the boss, its patrol, its bullets, the stun.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "AllocCounter.h"
#include "BenchLevel.h"
#include "Budget.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlPlatform.h"
#include "gameplay/level/BossGuide.h"
#include "gameplay/shooter/BossControl.h"

namespace {

constexpr int kLevel = 20;
constexpr int kMinMarbles = 20;
// The boss has moved and fired: a bullet is in flight or on its way. Much longer and the chain reaches the hole
// during the measurement.
constexpr int kWarmUpFrames = 600;
constexpr int kFrames = 1200;

void BM_BossLevelFrame(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    const bool shooting = state.range(1) != 0;
    std::unique_ptr<engine::SdlPlatform> platform;
    if (software) {
        std::string error;
        platform = bench::SoftwarePlatform(error);
        if (!platform) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    double sim = 0, build = 0, bullets = 0;
    std::uint64_t otherAllocs = 0;
    int otherFrames = 0;
    std::int64_t steps = 0;
    bench::AllocCount allocs;
    bool ended = false, bossSeen = false;
    {
        bench::BenchLevel level(kLevel, platform.get());
        engine::PlayerPrefs::SetInt(BossGuide::kPref, 1);
        if (!level.WaitForPlay(kMinMarbles, 60 * 60)) {
            state.SkipWithError("the level did not come into play");
            return;
        }
        if (shooting) level.StartShooting();
        for (int i = 0; i < kWarmUpFrames; ++i) level.Frame();
        const engine::RenderSystem& rs = *engine::RenderSystem::instance();
        const std::int64_t firstStep = level.engine().physicsStepIndex();
        const bench::AllocCount firstAllocs = bench::Allocations();
        using Clock = std::chrono::steady_clock;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            const std::uint64_t before = bench::Allocations().inSteps;
            const int marbles = level.marbles();
            level.Frame();
            if (level.marbles() <= marbles) {
                otherAllocs += bench::Allocations().inSteps - before;
                ++otherFrames;
            }
            const double frame = std::chrono::duration<double>(Clock::now() - start).count();
            build += rs.lastCost().build;
            sim += frame - rs.lastCost().build - rs.lastCost().draw;
            for (const auto& item : rs.lastDrawList().items)
                if (item.spriteName == "boss_bullet") bullets += 1;
            ended = ended || !level.inPlay();
            bossSeen = bossSeen || (level.shooter() && level.shooter()->boss && level.shooter()->boss->isActivation);
        }
        steps = level.engine().physicsStepIndex() - firstStep;
        allocs.inSteps = bench::Allocations().inSteps - firstAllocs.inSteps;
        allocs.stepsAllocating = bench::Allocations().stepsAllocating - firstAllocs.stepsAllocating;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sim_ms"] = 1000.0 * sim / n;
    state.counters["build_ms"] = 1000.0 * build / n;
    state.counters["bullets"] = bullets / n;
    state.counters["other_allocs/frame"] = otherFrames ? static_cast<double>(otherAllocs) / otherFrames : 0;
    const double perStep = steps ? 1.0 / static_cast<double>(steps) : 0;
    state.counters["allocs/step"] = static_cast<double>(allocs.inSteps) * perStep;
    state.counters["allocating_steps_pct"] = 100.0 * static_cast<double>(allocs.stepsAllocating) * perStep;
    if (!bossSeen) state.SkipWithError("the boss never woke");
    if (ended) state.SetLabel("the level ended during the measurement");
}

BENCHMARK(BM_BossLevelFrame)
    ->ArgNames({"software", "shooting"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
