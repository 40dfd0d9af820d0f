/*
 * Turns raw generator draws into uniform, ranged and normal numbers.
 */
#include "app/autoplay/BotRandom.h"

#include <cmath>

// Keeps the top 53 bits, which a double holds exactly, so rounding cannot reach 1.
double BotRandom::Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double BotRandom::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

double BotRandom::Gaussian(double mean, double sigma) {
    const double u1 = 1.0 - Uniform();  // (0, 1]: log is finite
    const double u2 = Uniform();
    return mean + sigma * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}
