#pragma once
// The game's screens. Every screen is a scene registered under the member's name, so scenes are loaded by it.
#include <string>

enum class SceneName {
    StartHUD = 0,
    LoadingHUD = 1,
    Logo = 2,
    Shop = 3,
    CG = 4,
    Cover = 5,
    Lobby = 6,
    Game = 7,
    GameHUD = 8,
    Pause = 9,
    Win = 10,
    Fail = 11,
    Market = 12,
    Menu = 13,
    LevelInfor = 14,
    LevelSelect = 15,
    Setting = 16,
    Sign = 17,
    Level = 18,
    Awheel = 19,
    Endless = 20,
    YangCheng = 21,
    HuoDong = 22,
    TopRewards = 23,
    LimitedGifts = 24,
    Task = 25,
};

// The member's name ("Level"); empty for a value outside the enumeration.
std::string ToString(SceneName name);
