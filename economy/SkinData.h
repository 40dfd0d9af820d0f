#pragma once
// The skins sold in the shop's skin tab: three cannon and three hole skins. Skin 0 of each kind is owned from the
// start, so its price is never charged.
#include <array>

enum class Skins { paotai = 0, dongkou = 1 };

struct SkinData {
    Skins skin = Skins::paotai;
    int id = 0;  // 0-2 within its kind
    int price = 0;
    bool isHot = false;
};

namespace SkinRecords {
inline constexpr std::array<SkinData, 6> kAll = {{
    {Skins::paotai, 0, 0, false},
    {Skins::paotai, 1, 6000, false},
    {Skins::paotai, 2, 12000, true},
    {Skins::dongkou, 0, 0, false},
    {Skins::dongkou, 1, 5000, false},
    {Skins::dongkou, 2, 10000, true},
}};
}  // namespace SkinRecords
