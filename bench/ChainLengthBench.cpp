// The cost of one whole physics step against the length of the chain (25 to 400 marbles): one chain of the game's
// own marbles, triggers on, rolling along a long straight track at its base speed with the cannon, the level
// controller and the bonus centre present. A step is everything the engine does in it: pending Starts, every
// FixedUpdate (the chain's motion and overlap pass among them), the trigger step and its callbacks, the coroutines
// waiting for it and the removal of destroyed objects. A stopwatch component made before everything else brackets
// it: its FixedUpdate runs first in the step and its Update first after it. Each iteration is an engine frame of
// exactly one step; the time reported is the step's. The heap allocations made inside the steps are counted: in
// steady play there are none. The chain is laid out again (untimed) when its head nears the hole.
//
// BM_PhysicsStepAllocationsInPlayedLevel counts the same over a whole played level: level 6 headless, played by
// the autoplayer as a headless autoplay run plays it, from 5 s after the cannon is first ready to the result.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "BenchLevel.h"
#include "Budget.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleArt.h"
#include "gameplay/track/MarblePrefab.h"
#include "gameplay/track/ShotPrefab.h"
#include "support/game/ChainScene.h"

using namespace engine;

namespace {

constexpr float kInterval = 0.1f;
constexpr int kPointsPerMarble = 8;  // a marble takes 7.2 point spacings
constexpr int kRoom = 600;           // points ahead of the laid-out head

struct StepStopwatch : Component {
    using Clock = std::chrono::steady_clock;
    Clock::time_point begun;
    double last = 0;
    void FixedUpdate() override { begun = Clock::now(); }
    void Update() override { last = std::chrono::duration<double>(Clock::now() - begun).count(); }
};

class RollingChain {
public:
    explicit RollingChain(int marbles) : marbles_(marbles), points_(marbles * kPointsPerMarble + kRoom) {
        engine_ = std::make_unique<Engine>();
        InstallStandardSystems(*engine_);
        GameHUDControl::ResetForTests();
        BonuseCenter::ResetForTests();
        stopwatch_ = GameObject::Create("stopwatch")->AddComponent<StepStopwatch>();

        scene_ = game_test::MakeHeldChainScene(*engine_, points_, kInterval);
        track_ = scene_.track;
        chain_ = scene_.chain;
        const engine::Prefab marble = MarblePrefab::Create({});
        for (int i = 0; i < marbles_; ++i) game_test::AddMarble(*engine_, scene_, marble, (i / 2) % 4);  // runs of two
        Layout();
    }

    // The chain packed head first from just inside the track's start, every marble one width behind the one ahead.
    void Layout() {
        int c = marbles_ * kPointsPerMarble;
        float t = 0.5f;
        for (BallControl* ball : chain_->GeneratedBalls) {
            ball->c = c;
            ball->t = t;
            ball->transform()->setPosition(track_->PositionAt(c, t));
            CurveCreator::OneWidthBehind(c, t, chain_->ConvertTo, kInterval, c, t);
        }
        chain_->IndexStop = -1;
        chain_->mode_IndexStop = -1;
        chain_->BaseSpeed = chain_->saveBaseSpeed = 0.05f;
        engine_->Frame(Time::fixedStepTicks());
    }

    bool NearHole() const { return chain_->GeneratedBalls.front()->c > points_ - 100; }
    // One engine frame of exactly one physics step; the step's time in seconds.
    double Step() {
        engine_->Frame(Time::fixedStepTicks());
        return stopwatch_->last;
    }
    int marbles() const { return static_cast<int>(chain_->GeneratedBalls.size()); }

private:
    int marbles_, points_;
    std::unique_ptr<Engine> engine_;
    StepStopwatch* stopwatch_ = nullptr;
    game_test::HeldChainScene scene_;
    CurveCreator* track_ = nullptr;
    MainStart* chain_ = nullptr;
};

void BM_PhysicsStepByChainLength(benchmark::State& state) {
    RollingChain chain(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) chain.Step();  // Starts, the first contacts, caches
    double total = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        if (chain.NearHole()) chain.Layout();
        const std::uint64_t before = bench::Allocations().inSteps;
        const double s = chain.Step();
        allocs += bench::Allocations().inSteps - before;
        state.SetIterationTime(s);
        total += s;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["marbles"] = chain.marbles();
    state.counters["allocs/step"] = static_cast<double>(allocs) / n;
    bench::ReportBudget(state, total / n);
}
void BM_PhysicsStepAllocationsInPlayedLevel(benchmark::State& state) {
    constexpr int kLevel = 6;
    constexpr int kSkipFrames = 5 * 60;
    constexpr int kMaxFrames = 600 * 60;
    for (auto _ : state) {
        bench::BenchLevel level(kLevel, nullptr, static_cast<std::uint64_t>(state.range(0)));
        if (!level.WaitForPlay(1, 60 * 60)) {
            state.SkipWithError("the level did not come into play");
            return;
        }
        level.StartBot(static_cast<std::uint64_t>(state.range(0)));
        for (int f = 0; f < kSkipFrames && !level.botFinished(); ++f) level.Frame();
        const std::int64_t firstStep = level.engine().physicsStepIndex();
        const bench::AllocCount first = bench::Allocations();
        int frames = 0;
        while (!level.botFinished() && frames < kMaxFrames) level.Frame(), ++frames;
        const double steps = static_cast<double>(level.engine().physicsStepIndex() - firstStep);
        const bench::AllocCount now = bench::Allocations();
        state.counters["steps"] = steps;
        state.counters["allocs/step"] = steps > 0 ? static_cast<double>(now.inSteps - first.inSteps) / steps : 0;
        state.counters["allocating_steps_pct"] =
            steps > 0 ? 100.0 * static_cast<double>(now.stepsAllocating - first.stepsAllocating) / steps : 0;
        state.counters["allocs"] = static_cast<double>(now.inSteps - first.inSteps);
        state.SetLabel(level.botFinished() ? "level 6, played to its result" : "level 6, stopped unfinished");
    }
}
BENCHMARK(BM_PhysicsStepAllocationsInPlayedLevel)->ArgName("seed")->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_PhysicsStepByChainLength)
    ->ArgName("marbles")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
