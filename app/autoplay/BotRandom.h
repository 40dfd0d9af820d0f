#pragma once
// The autoplayer's own random generator (xoshiro256**, seeded by splitmix64), apart from the game's, so that the
// bot's noise never shifts the game's draws and a seed gives the same bot on every machine.
#include <cstdint>

class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed = 1);
    std::uint64_t Next();
    double Uniform();                           // [0, 1)
    double Range(double lo, double hi);         // [lo, hi)
    double Gaussian(double mean, double sigma); // Box-Muller, no library distribution (they differ by library)
    bool Chance(double p) { return Uniform() < p; }

private:
    std::uint64_t s_[4];
};
