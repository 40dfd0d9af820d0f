#pragma once
// Batch mode: one child process per (level, seed), each a headless autoplay run with a fresh save of its own,
// a few at a time; each child's JSON line is printed in (level, seed) order as soon as those before it are in,
// then one summary line per level and one for the whole batch.
#include <cstdint>
#include <cstdio>
#include <string>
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
    // 0 when every run ended with a result, 1 otherwise.
    int Run(const std::vector<Job>& jobs, std::FILE* out);

    // Per level (and for all): runs, wins, win rate, score mean/min/max, stars mean, shots mean, simulated seconds
    // mean, wall seconds total.
    static std::vector<std::string> Summaries(const std::vector<RunReport>& reports);

private:
    RunReport RunOne(const Job& job, const std::string& outPath, int status) const;
    std::string exe_;
    std::vector<std::string> childArgs_;
    int jobs_;
};
