/*
 * Turns a sound's number into its clip name by indexing a fixed table, with empty text for numbers
 * outside it.
 */
#include "platform/audio/SoundName.h"

#include <array>

namespace {
// Entry n must name the enumerator with value n. Too many entries fail to compile, but too few
// leave empty names at the end, and a swapped pair would play the wrong sounds without any error.
constexpr std::array<std::string_view, SoundNameCount> kNames{
    "ui_click",
    "ui_clickClose",
    "sfx_cooking_over",
    "ui_gold_add",
    "ui_gem_add",
    "ui_buy",
    "ui_getreward",
    "ui_lastCutTime",
    "destroy_ball",
    "comboDestroy_ball_1",
    "comboDestroy_ball_2",
    "comboDestroy_ball_3",
    "comboDestroy_ball_4",
    "comboDestroy_ball_5",
    "comboDestroy_ball_6",
    "comboDestroy_ball_7",
    "comboDestroy_ball_8",
    "star_1",
    "star_2",
    "star_3",
    "changBall",
    "select_prop",
    "skill_backTime",
    "open_box",
    "unopen_box",
    "end_scores",
    "changeBase",
    "daziji",
    "collectionBug",
    "eff_yinghuochong",
    "collectionEnergy",
    "prop_shouwei",
    "sfx_ice",
    "sfx_scarabFly",
    "sfx_sandStorm",
    "sfx_collectScore",
    "sfx_scaraMove",
    "sfx_xieziChuxian",
    "sfx_xieziMove",
};
}  // namespace

std::string_view SoundNameText(SoundName name) {
    auto i = static_cast<int>(name);
    return i >= 0 && i < SoundNameCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}
