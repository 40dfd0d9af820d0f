#pragma once
// One level of the top-rewards wheel: per slot a weight in percent, a reward type and an amount (one each per slot).
#include <vector>

class TopRewardsOdd {
public:
    static constexpr int slotCount = 8;  // the wheel's slots, 45 degrees apart
    std::vector<int> slotOdd;
    std::vector<int> slotRewardsType;  // 0-6 a prop index, 7 coins, 8 minutes of unlimited energy
    std::vector<int> slotRewards;
    int slotLevel = 0;  // wins needed before this wheel may be spun

    bool operator==(const TopRewardsOdd&) const = default;
};
