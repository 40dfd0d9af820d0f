#pragma once
// The game's screens. Every screen is a scene registered under the member's name, so scenes are loaded by it. The
// value is the member's place in the list, from 0.
#include <string>

#include "engine/core/EnumNames.h"

#define MC_SCENE_NAMES(X) \
    X(StartHUD)           \
    X(LoadingHUD)         \
    X(Logo)               \
    X(Shop)               \
    X(CG)                 \
    X(Cover)              \
    X(Lobby)              \
    X(Game)               \
    X(GameHUD)            \
    X(Pause)              \
    X(Win)                \
    X(Fail)               \
    X(Market)             \
    X(Menu)               \
    X(LevelInfor)         \
    X(LevelSelect)        \
    X(Setting)            \
    X(Sign)               \
    X(Level)              \
    X(Awheel)             \
    X(Endless)            \
    X(YangCheng)          \
    X(HuoDong)            \
    X(TopRewards)         \
    X(LimitedGifts)       \
    X(Task)

enum class SceneName { MC_SCENE_NAMES(MC_ENUM_MEMBER) };

inline constexpr int SceneNameCount = 0 MC_SCENE_NAMES(MC_ENUM_ONE);

// The member's name ("Level"); empty for a value outside the enumeration.
std::string ToString(SceneName name);
