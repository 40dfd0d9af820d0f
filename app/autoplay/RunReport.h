#pragma once
// One autoplayed run as one JSON line: level (or endless stage), seed, result, score, stars, shots, simulated and
// wall seconds; and back from such a line (the batch runner reads its children's).
#include <cstdint>
#include <optional>
#include <string>

struct RunReport {
    int level = 0;
    bool endless = false;
    std::uint64_t seed = 0;
    std::string result;  // "won", "lost", "ended" (endless over), "unfinished", "error"
    int score = -1;
    int stars = 0;
    int shots = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;

    std::string ToJson() const;
    static std::optional<RunReport> FromJson(const std::string& line);
};
