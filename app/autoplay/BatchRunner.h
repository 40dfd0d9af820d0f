#pragma once
// Batch mode: one child process per (level, seed), each a headless autoplay run with a fresh save of its own,
// a few at a time; each child's JSON line is printed in (level, seed) order as soon as those before it are in,
// then one summary line per level and one for the whole batch. With a results file the batch resumes: the runs the
// file already holds (any result but "error") are taken from it, and each new run's line is appended to it as it
// comes, so a batch stopped half way goes on where it stopped.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/autoplay/RunReport.h"

class BatchRunner {
public:
    struct Job {
        int level = 1;
        bool endless = false;
        std::uint64_t seed = 1;
    };

    // exe: this program; childArgs: flags every run gets (the bot's settings); jobs: runs at once.
    BatchRunner(std::string exe, std::vector<std::string> childArgs, int jobs);
    // 0 when every run ended with a result, 1 otherwise (also when the results file cannot be written).
    int Run(const std::vector<Job>& jobs, std::FILE* out, const std::string& resultsPath = {});
    // The reports of the last Run, in job order (those from the results file included).
    const std::vector<RunReport>& reports() const { return reports_; }
    // The run lines of a results file by (endless, level, seed), the last line of a run winning; a run that ended
    // in "error" is left out, to be run again. Lines that are no run (summaries, a cut last line) are skipped.
    static std::map<std::tuple<bool, int, std::uint64_t>, RunReport> ReadResults(const std::string& path);

    // Per level (and for all): runs, wins, win rate, score mean/min/max, stars mean, shots mean, simulated seconds
    // mean, wall seconds total.
    static std::vector<std::string> Summaries(const std::vector<RunReport>& reports);

private:
    RunReport RunOne(const Job& job, const std::string& outPath, int status) const;
    std::string exe_;
    std::vector<std::string> childArgs_;
    int jobs_;
    std::vector<RunReport> reports_;
};
