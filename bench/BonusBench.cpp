// The benchmark level (about 300 marbles on two serpentines) with the bonus engine busy: a token every second
// (placed, followed, flashing, collected when its marble goes), a speed effect every 4 s, three fireflies sent every
// two seconds and a scorpion walking back on each chain, nobody shooting. Each iteration is one frame of 1/60 s,
// headless. Counts the heap allocations made inside physics steps: the token cycle, the speed effects and the
// creatures' walks allocate nothing; what does is a creature's hit (a score popup and the destruction effect are new
// objects).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "BenchLevel.h"
#include "engine/core/GameObject.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/SkillDuXieControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"

namespace {

constexpr int kMinMarblesBusy = 250;
constexpr int kWarmUpFrames = 300;
constexpr int kFrames = 1200;
constexpr int kFireflyEvery = 120;  // frames
constexpr int kEffectEvery = 240;

// creatures:0 tokens only (collected when a scorpion-free chain loses the marble: here they flash and go),
// creatures:1 with the fireflies and scorpions.
void BM_BonusEngineFrame(benchmark::State& state) {
    const bool creatures = state.range(0) != 0;
    bench::AllocCount allocs;
    std::int64_t steps = 0;
    double marbles = 0;
    {
        bench::BenchLevel level(bench::BenchLevel::kBusy, nullptr);
        if (!level.WaitForPlay(kMinMarblesBusy, 120 * 60)) {
            state.SkipWithError("the level did not come into play");
            return;
        }
        ControlOfPl* shooter = level.shooter();
        BonuseCenter* bonus = shooter ? shooter->GetComponent<BonuseCenter>() : nullptr;
        GameHUDControl* hud = level.hud();
        if (!bonus || !hud) {
            state.SkipWithError("no bonus engine");
            return;
        }
        bonus->bonuseSpawnTime = 1;
        bonus->bonusesOn = true;
        bonus->startCycles();
        if (creatures && hud->DuxieBall)
            for (auto& line : shooter->SetOfLines)
                if (MainStart* ms = line.get())
                    if (engine::GameObject* go = level.engine().Instantiate(hud->DuxieBall))
                        if (auto* scorpion = go->GetComponent<SkillDuXieControl>()) {
                            scorpion->ccObject = ms->track();
                            scorpion->destroyCount = 1 << 20;
                        }
        int frame = 0;
        auto step = [&] {
            // A slow, a stop, a reverse and a guard stop in turn, as collected tokens and guards start them.
            if (frame % kEffectEvery == 0) {
                switch ((frame / kEffectEvery) % 4) {
                    case 0:
                        bonus->Buff_1 = true;
                        break;
                    case 1:
                        bonus->Buff_0 = true;
                        break;
                    case 2:
                        bonus->prop_moveBack();
                        break;
                    default:
                        bonus->prop_stop();
                        break;
                }
            }
            if (creatures && ++frame % kFireflyEvery == 0) bonus->spawnFireflies(shooter->transform()->position());
            if (!creatures) ++frame;
            level.Frame();
        };
        for (int i = 0; i < kWarmUpFrames; ++i) step();
        const std::int64_t firstStep = level.engine().physicsStepIndex();
        const bench::AllocCount first = bench::Allocations();
        for (auto _ : state) {
            step();
            marbles += level.marbles();
        }
        steps = level.engine().physicsStepIndex() - firstStep;
        allocs.inSteps = bench::Allocations().inSteps - first.inSteps;
        allocs.stepsAllocating = bench::Allocations().stepsAllocating - first.stepsAllocating;
    }
    const double perStep = steps ? 1.0 / static_cast<double>(steps) : 0;
    state.counters["marbles"] = marbles / static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(allocs.inSteps) * perStep;
    state.counters["allocating_steps_pct"] = 100.0 * static_cast<double>(allocs.stepsAllocating) * perStep;
}
BENCHMARK(BM_BonusEngineFrame)
    ->ArgName("creatures")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
