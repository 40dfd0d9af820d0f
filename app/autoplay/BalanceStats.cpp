/*
 * Pure arithmetic on win counts, scores and level numbers, with no state kept between calls.
 * StarsFromWins takes its upper two scores from Quantile; the other functions stand alone.
 */
#include "app/autoplay/BalanceStats.h"

#include <algorithm>
#include <cmath>

namespace BalanceStats {

WinInterval Wilson(int won, int runs) {
    WinInterval w;
    // Without runs the interval keeps its zero defaults, which also avoids dividing by n.
    if (runs <= 0) return w;
    constexpr double z = 1.96;
    const double n = runs, p = static_cast<double>(won) / n;
    // The centre is pulled from p towards one half, more so for small n: 10 wins of 10 give about
    // 0.72 to 1, not a width of zero.
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    w.rate = p;
    w.low = std::max(0.0, centre - half);
    w.high = std::min(1.0, centre + half);
    return w;
}

double Quantile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // A fractional index: four values at p = 0.5 give 1.5, halfway between the second and third.
    const double at = std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (at - static_cast<double>(lo));
}

StarScores StarsFromWins(const std::vector<int>& winningScores) {
    StarScores s;
    if (winningScores.empty()) return s;
    const std::vector<double> v(winningScores.begin(), winningScores.end());
    auto round50 = [](double x) { return static_cast<int>(std::lround(x / 50.0)) * 50; };
    // Wins of 1230, 1240 and 1260 give 1200, 1250 and 1300: the last quantile, 1254, rounds to
    // 1250 and is pushed up by the minimum step.
    s.star1 = std::max(0, static_cast<int>(std::floor(*std::min_element(v.begin(), v.end()) / 50.0)) * 50);
    s.star2 = std::max(s.star1 + 50, round50(Quantile(v, 0.5)));
    s.star3 = std::max(s.star2 + 50, round50(Quantile(v, 0.85)));
    return s;
}

WinBand Band(int level, bool hard, bool boss) {
    // Boss is tested first, so a level that is both boss and hard gets the boss band.
    if (boss) return {0.65, 0.50, 1.0};
    if (hard) return {0.325, 0.25, 0.40};
    if (level <= 5) return {0.95, 0.90, 1.0};
    const double target =
        level <= 40 ? 0.90 + (0.60 - 0.90) * (level - 5) / 35.0 : 0.60 + (0.45 - 0.60) * (level - 40) / 40.0;
    // Above the line by more than the band below it: the easier levels after a hard one are the reliefs.
    return {target, std::max(0.20, target - 0.15), std::min(1.0, target + 0.25)};
}

}  // namespace BalanceStats
