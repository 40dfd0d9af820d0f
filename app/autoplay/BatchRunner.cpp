/*
 * Runs a list of autoplay jobs as child processes of one executable, several at a time, and
 * gathers one report from each. Run starts the children and waits for them; RunOne turns a
 * finished child's output file into a report, and Summaries condenses the reports at the end.
 * Reports are stored by job index, so they print in job order whatever order the children finish
 * in. An optional results file lets a later batch skip runs it already holds.
 */
#include "app/autoplay/BatchRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autoplay/BalanceStats.h"

extern char** environ;

BatchRunner::BatchRunner(std::string exe, std::vector<std::string> childArgs, int jobs)
    : exe_(std::move(exe)), childArgs_(std::move(childArgs)), jobs_(std::max(1, jobs)) {}

// The child's last line that reads as a report; an "error" report when there is none.
RunReport BatchRunner::RunOne(const Job& job, const std::string& outPath, int status) const {
    std::ifstream in(outPath);
    std::string line;
    std::optional<RunReport> found;
    // Other output between reports is skipped, and a later report replaces an earlier one.
    while (std::getline(in, line))
        if (auto r = RunReport::FromJson(line)) found = r;
    // A report counts even if the child then crashed or exited with a failure; status only serves
    // the message below.
    if (found) return *found;
    RunReport r;
    r.level = job.level;
    r.endless = job.endless;
    r.seed = job.seed;
    r.result = "error";
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "marblechain: batch: level %d seed %llu died of signal %d\n", job.level,
                     static_cast<unsigned long long>(job.seed), WTERMSIG(status));
    else
        std::fprintf(stderr, "marblechain: batch: level %d seed %llu printed no result (exit status %d)\n", job.level,
                     static_cast<unsigned long long>(job.seed), WEXITSTATUS(status));
    return r;
}

// Later lines override earlier ones for the same mode, level and seed. An error line removes what
// came before it, so that job runs again; an "unfinished" one is kept and reused.
std::map<std::tuple<bool, int, std::uint64_t>, RunReport> BatchRunner::ReadResults(const std::string& path) {
    std::map<std::tuple<bool, int, std::uint64_t>, RunReport> found;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto r = RunReport::FromJson(line);
        if (!r) continue;
        const auto key = std::make_tuple(r->endless, r->level, r->seed);
        if (r->result == "error")
            found.erase(key);
        else
            found[key] = *r;
    }
    return found;
}

// Returns 0 only if no report is "error" or "unfinished" and the results file, when asked for,
// could be opened and closed without failure.
int BatchRunner::Run(const std::vector<Job>& jobs, std::FILE* out, const std::string& resultsPath) {
    std::error_code ec;
    std::vector<std::optional<RunReport>> reports(jobs.size());
    std::FILE* results = nullptr;
    bool allOk = true;
    if (!resultsPath.empty()) {
        const auto done = ReadResults(resultsPath);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            auto it = done.find(std::make_tuple(jobs[i].endless, jobs[i].level, jobs[i].seed));
            if (it != done.end()) reports[i] = it->second;
        }
        // Opened for appending, so the runs just read stay in the file.
        results = std::fopen(resultsPath.c_str(), "a");
        if (!results) {
            std::fprintf(stderr, "marblechain: batch: cannot append to %s; the runs are printed only\n",
                         resultsPath.c_str());
            allOk = false;
        }
    }
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/marblechain-batch-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::fprintf(stderr, "marblechain: cannot make a folder for the batch's output\n");
        if (results) std::fclose(results);
        return 1;
    }
    const std::filesystem::path dir = tmpl;
    std::map<pid_t, std::size_t> running;
    // next is the first job not yet looked at, printed the first whose report is not yet out; both
    // only move forward.
    std::size_t next = 0, printed = 0;
    auto outPath = [&](std::size_t i) { return (dir / ("run" + std::to_string(i) + ".out")).string(); };
    while (printed < jobs.size()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < jobs_) {
            if (reports[next]) {  // already in the results file
                ++next;
                continue;
            }
            const Job& j = jobs[next];
            std::vector<std::string> args = {exe_,
                                             "--headless",
                                             "--autoplay",
                                             j.endless ? "--endless" : "--level",
                                             std::to_string(j.level),
                                             "--seed",
                                             std::to_string(j.seed)};
            args.insert(args.end(), childArgs_.begin(), childArgs_.end());
            // argv points into the strings of args, so args must be complete before this: a later
            // insert could move them.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t fa;
            posix_spawn_file_actions_init(&fa);
            // Output goes to a file of the job's own, so children don't mix their lines and none
            // blocks on a full pipe while the parent waits elsewhere.
            posix_spawn_file_actions_addopen(&fa, 1, outPath(next).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            const int err = posix_spawn(&pid, exe_.c_str(), &fa, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&fa);
            // A child that could not start gets its error report here, since there is no process
            // to wait for. It is printed but not appended to the results file.
            if (err != 0) {
                RunReport r;
                r.level = j.level, r.endless = j.endless, r.seed = j.seed, r.result = "error";
                reports[next] = r;
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // Nothing is running when the remaining jobs were all read from the results file or failed
        // to start.
        if (!running.empty()) {
            int status = 0;
            // Waits for whichever child ends first, which frees a slot for the next job.
            const pid_t pid = waitpid(-1, &status, 0);
            auto it = running.find(pid);
            if (it != running.end()) {
                reports[it->second] = RunOne(jobs[it->second], outPath(it->second), status);
                if (results) {
                    std::fprintf(results, "%s\n", reports[it->second]->ToJson().c_str());
                    // Flushed after each run, in order of finishing, so a batch that is
                    // interrupted keeps what it has done.
                    std::fflush(results);
                }
                running.erase(it);
            }
        }
        // Prints the unbroken stretch of ready reports: if job 2 ends before job 1, it is held
        // until job 1 is in.
        while (printed < jobs.size() && reports[printed]) {
            const RunReport& r = *reports[printed];
            if (r.result == "error" || r.result == "unfinished") allOk = false;
            std::fprintf(out, "%s\n", r.ToJson().c_str());
            std::fflush(out);
            ++printed;
        }
    }
    std::filesystem::remove_all(dir, ec);
    // Buffered writes may fail only at closing, so the result of fclose counts too.
    if (results && std::fclose(results) != 0) {
        std::fprintf(stderr, "marblechain: batch: writing %s failed\n", resultsPath.c_str());
        allOk = false;
    }
    reports_.clear();
    // Every entry is filled by now, because the loop above ends only after printing each one.
    for (auto& r : reports) reports_.push_back(*r);
    for (const std::string& line : Summaries(reports_)) std::fprintf(out, "%s\n", line.c_str());
    return allOk ? 0 : 1;
}

std::vector<std::string> BatchRunner::Summaries(const std::vector<RunReport>& reports) {
    struct Sum {
        int runs = 0, won = 0, scoreMin = 0, scoreMax = 0;
        double score = 0, stars = 0, shots = 0, sim = 0, wall = 0;
        void Add(const RunReport& r) {
            // The first run sets both bounds; starting from the zero defaults would hold the
            // minimum at 0 for positive scores.
            scoreMin = runs ? std::min(scoreMin, r.score) : r.score;
            scoreMax = runs ? std::max(scoreMax, r.score) : r.score;
            ++runs;
            // Error and unfinished reports count as runs but not as wins, so they lower the win
            // rate.
            won += r.result == "won" ? 1 : 0;
            score += r.score, stars += r.stars, shots += r.shots, sim += r.simulatedSeconds, wall += r.wallSeconds;
        }
        nlohmann::ordered_json Json() const {
            nlohmann::ordered_json j;
            // Avoids dividing by zero when there are no reports.
            const double n = runs ? runs : 1;
            j["runs"] = runs;
            j["won"] = won;
            j["win_rate"] = std::round(1000.0 * won / n) / 1000.0;
            const WinInterval w = BalanceStats::Wilson(won, runs);
            j["win_low"] = std::round(1000.0 * w.low) / 1000.0;
            j["win_high"] = std::round(1000.0 * w.high) / 1000.0;
            j["score_mean"] = std::round(score / n);
            j["score_min"] = scoreMin;
            j["score_max"] = scoreMax;
            j["stars_mean"] = std::round(100.0 * stars / n) / 100.0;
            j["shots_mean"] = std::round(10.0 * shots / n) / 10.0;
            j["simulated_seconds_mean"] = std::round(10.0 * sim / n) / 10.0;
            j["wall_seconds_total"] = std::round(10.0 * wall) / 10.0;
            return j;
        }
    };
    // Ordered by the key, so levels come before endless runs, each by rising number.
    std::map<std::pair<bool, int>, Sum> perLevel;
    Sum total;
    for (const RunReport& r : reports) {
        perLevel[{r.endless, r.level}].Add(r);
        total.Add(r);
    }
    std::vector<std::string> out;
    for (const auto& [key, sum] : perLevel) {
        nlohmann::ordered_json j;
        j["summary"] = key.first ? "endless" : "level";
        j[key.first ? "endless" : "level"] = key.second;
        // Kept in a named variable because items() refers to the object, and a temporary could be
        // gone before the loop reads it.
        const nlohmann::ordered_json figures = sum.Json();
        for (auto& [k, v] : figures.items()) j[k] = v;
        out.push_back(j.dump());
    }
    nlohmann::ordered_json j;
    j["summary"] = "all";
    const nlohmann::ordered_json figures = total.Json();
    for (auto& [k, v] : figures.items()) j[k] = v;
    // The wall time is the sum over the runs, not the batch's elapsed time, so running jobs side
    // by side does not multiply this figure.
    if (total.sim > 0 && total.wall > 0)
        j["simulated_per_wall_second"] = std::round(10.0 * total.sim / total.wall) / 10.0;
    out.push_back(j.dump());
    return out;
}
