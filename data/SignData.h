#pragma once
// Rewards of one sign-in day: a negative type is coins, 0-6 a prop index; resNum has one amount per type.
#include <vector>

class SignData {
public:
    std::vector<int> resType;
    std::vector<int> resNum;

    bool operator==(const SignData&) const = default;
};
