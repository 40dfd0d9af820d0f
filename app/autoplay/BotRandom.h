#pragma once
// The autoplayer's own random generator (an engine generator of its own), apart from the game's, so that the bot's
// noise never shifts the game's draws and a seed gives the same bot on every machine.
#include <cstdint>

#include "engine/core/Random.h"

class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed = 1) : gen_(seed) {}
    std::uint64_t Next() { return gen_.NextU64(); }
    double Uniform();                            // [0, 1)
    double Range(double lo, double hi);          // [lo, hi)
    double Gaussian(double mean, double sigma);  // Box-Muller, no library distribution (they differ by library)
    bool Chance(double p) { return Uniform() < p; }

private:
    engine::RandomGenerator gen_;
};
