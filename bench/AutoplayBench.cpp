// How fast the headless autoplayer plays, as a batch meets it: one whole run of the executable per iteration (its
// start-up, the level, the result panel, the bot reading every frame), for a short level and a long one. Counters:
// sim_per_wall, simulated seconds of play per wall second of the run as the run reports it (target: at least 300);
// sim_per_process_wall, the same over the whole process as the batch sees it (loading the program included);
// budget_pct, the wall time per frame of play as a share of the 16.7 ms frame budget. Level 0 is the benchmark level
// of bench/busy (about 280 marbles), laid over the shipped assets with MC_ASSET_OVERLAY and played as level 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "Budget.h"
#include "app/autoplay/RunReport.h"

namespace {

std::optional<RunReport> PlayOnce(int level) {
    const std::string overlay = level == 0 ? "MC_ASSET_OVERLAY=" MC_SOURCE_DIR "/bench/busy " : "";
    const std::string cmd = overlay + MC_GAME_EXECUTABLE + " --headless --autoplay --level " +
                            std::to_string(level == 0 ? 1 : level) + " --seed 1 2>/dev/null";
    std::FILE* out = popen(cmd.c_str(), "r");
    if (!out) return std::nullopt;
    std::optional<RunReport> report;
    std::string line;
    for (int ch = std::fgetc(out); ch != EOF; ch = std::fgetc(out)) {
        if (ch != '\n') {
            line += static_cast<char>(ch);
            continue;
        }
        if (auto r = RunReport::FromJson(line)) report = r;
        line.clear();
    }
    pclose(out);
    return report;
}

void BM_HeadlessAutoplay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0, process = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<RunReport> r = PlayOnce(level);
        process += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!r || r->result == "unfinished" || r->wallSeconds <= 0) {
            state.SkipWithError("the run printed no finished result");
            return;
        }
        simulated += r->simulatedSeconds;
        wall += r->wallSeconds;
    }
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
    state.counters["sim_per_process_wall"] = process > 0 ? simulated / process : 0;
    bench::ReportBudget(state, simulated > 0 ? wall / (simulated * 60) : 0);
}
BENCHMARK(BM_HeadlessAutoplay)->ArgName("level")->Arg(1)->Arg(16)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
