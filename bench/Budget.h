#pragma once
// Every benchmark also reports its time per iteration as a share of the 16.7 ms frame budget (60 Hz), in percent:
// the user counter budget_pct. Google Benchmark gives counters no elapsed time, so the loop is timed here (wall
// time, paused where the benchmark pauses its own timing); benchmarks that time themselves pass their figure.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// A time in seconds as a share of the frame budget, in percent.
inline double BudgetPercent(double seconds) { return 100.0 * seconds / kFrameBudgetSeconds; }

// Sets budget_pct from a time per iteration.
inline void ReportBudget(benchmark::State& state, double secondsPerIteration) {
    state.counters["budget_pct"] = BudgetPercent(secondsPerIteration);
}

// Made just before the timed loop; Report after it.
class BudgetTimer {
public:
    using Clock = std::chrono::steady_clock;
    void Pause() { pausedAt_ = Clock::now(); }
    void Resume() { paused_ += Clock::now() - pausedAt_; }
    void Report(benchmark::State& state) const {
        const double s = std::chrono::duration<double>(Clock::now() - start_ - paused_).count();
        ReportBudget(state, state.iterations() ? s / static_cast<double>(state.iterations()) : 0);
    }

private:
    Clock::time_point start_ = Clock::now();
    Clock::time_point pausedAt_;
    Clock::duration paused_{};
};

}  // namespace bench
