#pragma once
// Sound effects by name; each plays the music controller's clip of the same name. The value is the member's place
// in the list, from 0.
#include <string_view>

#include "engine/core/EnumNames.h"

#define MC_SOUND_NAMES(X)  \
    X(ui_click)            \
    X(ui_clickClose)       \
    X(sfx_cooking_over)    \
    X(ui_gold_add)         \
    X(ui_gem_add)          \
    X(ui_buy)              \
    X(ui_getreward)        \
    X(ui_lastCutTime)      \
    X(destroy_ball)        \
    X(comboDestroy_ball_1) \
    X(comboDestroy_ball_2) \
    X(comboDestroy_ball_3) \
    X(comboDestroy_ball_4) \
    X(comboDestroy_ball_5) \
    X(comboDestroy_ball_6) \
    X(comboDestroy_ball_7) \
    X(comboDestroy_ball_8) \
    X(star_1)              \
    X(star_2)              \
    X(star_3)              \
    X(changBall)           \
    X(select_prop)         \
    X(skill_backTime)      \
    X(open_box)            \
    X(unopen_box)          \
    X(end_scores)          \
    X(changeBase)          \
    X(daziji)              \
    X(collectionBug)       \
    X(eff_yinghuochong)    \
    X(collectionEnergy)    \
    X(prop_shouwei)        \
    X(sfx_ice)             \
    X(sfx_scarabFly)       \
    X(sfx_sandStorm)       \
    X(sfx_collectScore)    \
    X(sfx_scaraMove)       \
    X(sfx_xieziChuxian)    \
    X(sfx_xieziMove)       \
    X(sfx_wheelSpin)       \
    X(sfx_wheelTick)       \
    X(sfx_wheelPrize)

enum class SoundName { MC_SOUND_NAMES(MC_ENUM_MEMBER) };

inline constexpr int SoundNameCount = 0 MC_SOUND_NAMES(MC_ENUM_ONE);

// The value's name ("ui_click" …), under which its clip is registered; empty for a value outside the enumeration.
std::string_view SoundNameText(SoundName name);
