#pragma once
// Sound effects by name; each plays the music controller's clip of the same name.
#include <string_view>

enum class SoundName {
    ui_click = 0,
    ui_clickClose = 1,
    sfx_cooking_over = 2,
    ui_gold_add = 3,
    ui_gem_add = 4,
    ui_buy = 5,
    ui_getreward = 6,
    ui_lastCutTime = 7,
    destroy_ball = 8,
    comboDestroy_ball_1 = 9,
    comboDestroy_ball_2 = 10,
    comboDestroy_ball_3 = 11,
    comboDestroy_ball_4 = 12,
    comboDestroy_ball_5 = 13,
    comboDestroy_ball_6 = 14,
    comboDestroy_ball_7 = 15,
    comboDestroy_ball_8 = 16,
    star_1 = 17,
    star_2 = 18,
    star_3 = 19,
    changBall = 20,
    select_prop = 21,
    skill_backTime = 22,
    open_box = 23,
    unopen_box = 24,
    end_scores = 25,
    changeBase = 26,
    daziji = 27,
    collectionBug = 28,
    eff_yinghuochong = 29,
    collectionEnergy = 30,
    prop_shouwei = 31,
    sfx_ice = 32,
    sfx_scarabFly = 33,
    sfx_sandStorm = 34,
    sfx_collectScore = 35,
    sfx_scaraMove = 36,
    sfx_xieziChuxian = 37,
    sfx_xieziMove = 38,
};

inline constexpr int SoundNameCount = 39;

// The value's name ("ui_click" …), under which its clip is registered; empty for a value outside the enumeration.
std::string_view SoundNameText(SoundName name);
