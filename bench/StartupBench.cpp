// The real executable, spawned under the dummy video and audio drivers (so the SDL software renderer draws every
// frame at 1280x720): the time from spawning it to its first presented frame (a plain start, which opens the title
// menu, and a start into a level), and its peak resident memory during a level. The start-up run is told by
// MC_TIME_FIRST_FRAME to print when its first frame was presented and when the first frame with anything drawn in it
// was (the start-up scene's first frames are empty: the level shows a few frames later), and to quit there. The time
// reported runs from the spawn to that line, loading the program and its libraries included: the first frame the
// player sees something in; first_frame_ms is the first presented one. A save folder is made for the benchmark and
// one untimed start fills it first, so the timed starts are a returning player's with the files in the page cache
// and the art rasterised by the last run in its raster cache. Peak memory is the child's maximum resident set
// (wait4) over a run of level 6 or of the benchmark level; the time reported there is the run's wall time per frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Budget.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;
    double seconds = 0;     // spawn to the first line of output, or to the exit when there is none
    std::string firstLine;  // of the child's standard output
    long peakKb = 0;        // maximum resident set
};

// Runs the game with args and extra environment; waits for it to exit.
Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    Run run;
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    for (const std::string& e : env) envStrings.push_back(e);
    std::vector<char*> argv{const_cast<char*>(MC_GAME_EXECUTABLE)}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return run;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    char c;
    bool lineDone = false;
    while (read(out[0], &c, 1) == 1) {
        if (lineDone) continue;
        if (c == '\n') {
            run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            lineDone = true;
        } else {
            run.firstLine += c;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!lineDone) run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

const std::vector<std::string> kDrivers = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

std::string MakeDataDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "mc_bench_XXXXXX").string();
    return mkdtemp(dir.data()) ? dir : std::string{};
}

// Argument: a plain start, which opens the title menu (0), or a start into level 1 (1).
void BM_FirstFrame(benchmark::State& state) {
    const bool level = state.range(0) != 0;
    const std::string data = MakeDataDir();
    std::vector<std::string> env = kDrivers;
    env.push_back("MC_TIME_FIRST_FRAME=1");
    std::vector<std::string> args = {"--data-dir", data, "--window", "1280x720"};
    if (level) args.insert(args.end(), {"--level", "1"});
    if (data.empty() || !Spawn(args, env).ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    double drawn = 0, first = 0, beforeMain = 0;
    for (auto _ : state) {
        const Run run = Spawn(args, env);
        double firstMs = 0, drawnMs = 0;
        if (!run.ok || std::sscanf(run.firstLine.c_str(),
                                   "marblechain: first frame presented %lf ms after main, first drawn %lf ms", &firstMs,
                                   &drawnMs) != 2) {
            state.SkipWithError(("no first-frame line: '" + run.firstLine + "'").c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        drawn += run.seconds;
        first += run.seconds - (drawnMs - firstMs) / 1000;
        beforeMain += run.seconds - drawnMs / 1000;
    }
    std::filesystem::remove_all(data);
    const double n = static_cast<double>(state.iterations());
    state.counters["first_drawn_ms"] = 1000 * drawn / n;
    state.counters["first_frame_ms"] = 1000 * first / n;
    state.counters["before_main_ms"] = 1000 * beforeMain / n;
    bench::ReportBudget(state, drawn / n);
    state.SetLabel(level ? "level 1" : "title menu");
}
BENCHMARK(BM_FirstFrame)
    ->ArgName("level")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Arguments: the window (0 headless, 1 1280x720, 2 1920x1080), frames, and the level (6, or 0 for the benchmark
// level of bench/busy, laid over the shipped assets with MC_ASSET_OVERLAY and played as level 1).
void BM_PeakMemoryInLevel(benchmark::State& state) {
    static const char* const kWindows[] = {"", "1280x720", "1920x1080"};
    const int window = static_cast<int>(std::clamp<std::int64_t>(state.range(0), 0, 2));
    const long frames = state.range(1);
    const bool busy = state.range(2) == 0;
    const std::string data = MakeDataDir();
    std::vector<std::string> args = {"--level", busy ? "1" : "6", "--frames", std::to_string(frames), "--data-dir",
                                     data,      "--seed",         "7"};
    if (window == 0)
        args.push_back("--headless");
    else
        args.insert(args.end(), {"--window", kWindows[window]});
    std::vector<std::string> env = kDrivers;
    if (busy) env.push_back("MC_ASSET_OVERLAY=" MC_SOURCE_DIR "/bench/busy");
    long peak = 0;
    double total = 0;
    for (auto _ : state) {
        const Run run = Spawn(args, env);
        if (!run.ok) {
            state.SkipWithError("the level run failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        total += run.seconds;
        peak = std::max(peak, run.peakKb);
    }
    std::filesystem::remove_all(data);
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    const double perFrame = total / static_cast<double>(state.iterations()) / static_cast<double>(frames);
    state.counters["frame_ms"] = 1000 * perFrame;
    bench::ReportBudget(state, perFrame);
    state.SetLabel(
        std::string(busy ? "benchmark level, " : "level 6, ") +
        (window ? std::string("software ") + kWindows[window] + ", real time" : "headless, as fast as it runs"));
}
BENCHMARK(BM_PeakMemoryInLevel)
    ->ArgNames({"window", "frames", "level"})
    ->Args({1, 1200, 6})
    ->Args({0, 6000, 6})
    ->Args({1, 1200, 0})
    ->Args({2, 1200, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
