#pragma once
// Seedable random numbers. Integer ranges exclude the maximum; float ranges include both ends.
// Gameplay uses Random (one generator, seeded by --seed); visual-only effects use VisualRandom so they cannot
// change play.
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    float Range(float minInclusive, float maxInclusive);
    float value();  // [0, 1]

private:
    std::uint64_t s_[4];
};

class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static RandomGenerator& generator();
};

class VisualRandom {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static RandomGenerator& generator();
};

}  // namespace engine
