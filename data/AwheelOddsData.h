#pragma once
// Percentage chance of each of the lucky wheel's ten slots.
#include <array>

class AwheelOddsData {
public:
    static constexpr int slotCount = 10;
    std::array<int, slotCount> odds{};

    bool operator==(const AwheelOddsData&) const = default;
};
