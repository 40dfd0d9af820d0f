#pragma once
// Every clip field of the sound centre (its Music field is left unset by design), for tests that go through them all.
#include <array>

#include "platform/audio/SoundCenter.h"

namespace game_test {

inline constexpr std::array<engine::AudioClipPtr SoundCenter::*, 21> kSoundCenterClips{
    &SoundCenter::Player_throw_ball,
    &SoundCenter::Ball_collision_with_line,
    &SoundCenter::Collision_in_line,
    &SoundCenter::GoInLine,
    &SoundCenter::Start_of_game,
    &SoundCenter::Lose,
    &SoundCenter::Win,
    &SoundCenter::Spawn_bonus,
    &SoundCenter::Get_bonus,
    &SoundCenter::Skill_chuantou_spawn,
    &SoundCenter::Buff_jiansu_activate,
    &SoundCenter::Buff_jinbi_activate,
    &SoundCenter::Buff_shandian_activate,
    &SoundCenter::Buff_caihongqiu_activate,
    &SoundCenter::Get_key,
    &SoundCenter::Skill_fanwei_baozha,
    &SoundCenter::Skill_use,
    &SoundCenter::Tap_to_buttons,
    &SoundCenter::Bonus_fire_ball,
    &SoundCenter::Bonus_Set_of_destroyBall,
    &SoundCenter::Bonus_Destroy_color,
};

}  // namespace game_test
