#pragma once
// One upgradable skill: per skill level its effect in percent and the coins to reach the next level.
#include <vector>

class YangchengData {
public:
    std::vector<float> additionPer;
    std::vector<int> price;

    bool operator==(const YangchengData&) const = default;
};
