#pragma once
// Figures of a level's batch of autoplayed runs that the balance table shows and the star scores are set from: the
// win rate with its 95 % interval (Wilson's, which stays inside 0..1 for small batches and rates near 0 or 1),
// medians of the runs, the star scores the winning scores suggest, and the band a level's win rate is tuned into.
#include <vector>

#include "app/autoplay/RunReport.h"

struct WinInterval {
    double rate = 0, low = 0, high = 0;
};

struct StarScores {
    int star1 = 0, star2 = 0, star3 = 0;
};

// The win rate a level is tuned toward and the band around it. A level's kind decides the band: the first five
// levels, hard levels and boss levels have bands of their own; the others follow a line falling from 90 % at
// level 5 to 60 % at level 40 and 45 % at level 80.
struct WinBand {
    double target = 0, low = 0, high = 1;
};

namespace BalanceStats {
WinInterval Wilson(int won, int runs);
// The p-th quantile (0..1) by linear interpolation between the sorted values; 0 for no values.
double Quantile(std::vector<double> values, double p);
// star1 the lowest winning score rounded down to 50 (every measured win earns its star), star2 the median and
// star3 the 85th percentile rounded to 50, each at least 50 above the one before. Nothing when there are no wins.
StarScores StarsFromWins(const std::vector<int>& winningScores);
WinBand Band(int level, bool hard, bool boss);
}  // namespace BalanceStats
