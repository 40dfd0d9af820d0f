/*
 * Maps each scene value to its registered name through a table indexed by the enumerator.
 */
#include "data/SceneName.h"

#include <array>

std::string ToString(SceneName name) {
    // Entries must stay in enumerator order; a new scene needs its name here and a larger size.
    static constexpr std::array<const char*, 26> kNames = {
        "StartHUD", "LoadingHUD", "Logo",    "Shop",      "CG",      "Cover",      "Lobby",        "Game",    "GameHUD",
        "Pause",    "Win",        "Fail",    "Market",    "Menu",    "LevelInfor", "LevelSelect",  "Setting", "Sign",
        "Level",    "Awheel",     "Endless", "YangCheng", "HuoDong", "TopRewards", "LimitedGifts", "Task"};
    auto i = static_cast<std::size_t>(name);
    return i < kNames.size() ? kNames[i] : std::string();
}
