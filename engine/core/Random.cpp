/*
 * Produces repeatable numbers from two separate generators, one behind Random and one behind
 * VisualRandom. Integer and float draws of a generator share one sequence, so an added or removed
 * draw shifts the results after it.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

RandomGenerator g_play{1};
RandomGenerator g_visual{0x5eed};
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    // The mixing is reversible and its input differs on each pass, so the four words differ and
    // cannot all be zero, a state the generator could not leave.
    for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t RandomGenerator::NextU64() {  // xoshiro256**
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes below; the order of these steps fixes the sequence.
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span may not fit an int. Range(3, 7) has span 4 and gives 3
    // to 6.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextU64() % span));
}

float RandomGenerator::value() {
    // 24 random bits over [0, 2^24]: both ends reachable.
    auto bits = NextU64() >> 39;  // 25 bits: 0 .. 2^25-1
    // The remainder runs from 0 to 2^24, so a remainder of 2^24 gives exactly 1.
    return static_cast<float>(static_cast<double>(bits % ((1u << 24) + 1)) / static_cast<double>(1u << 24));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::InitState(std::uint64_t seed) { g_play.Seed(seed); }
int Random::Range(int a, int b) { return g_play.Range(a, b); }
float Random::Range(float a, float b) { return g_play.Range(a, b); }
float Random::value() { return g_play.value(); }
RandomGenerator& Random::generator() { return g_play; }

void VisualRandom::InitState(std::uint64_t seed) { g_visual.Seed(seed); }
int VisualRandom::Range(int a, int b) { return g_visual.Range(a, b); }
float VisualRandom::Range(float a, float b) { return g_visual.Range(a, b); }
float VisualRandom::value() { return g_visual.value(); }
RandomGenerator& VisualRandom::generator() { return g_visual; }

}  // namespace engine
