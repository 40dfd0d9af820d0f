#include "platform/audio/SoundCenter.h"

#include "data/GameBean.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/audio/MusicControl.h"
#include "platform/audio/PlaceholderClips.h"

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;

SoundCenter::SoundCenter()
    : Player_throw_ball(PlaceholderClips::Get("Player_throw_ball")),
      Ball_collision_with_line(PlaceholderClips::Get("Ball_collision_with_line")),
      Collision_in_line(PlaceholderClips::Get("Collision_in_line")),
      GoInLine(PlaceholderClips::Get("GoInLine")),
      Start_of_game(PlaceholderClips::Get("Start_of_game")),
      Lose(PlaceholderClips::Get("Lose")),
      Win(PlaceholderClips::Get("Win")),
      Spawn_bonus(PlaceholderClips::Get("Spawn_bonus")),
      Get_bonus(PlaceholderClips::Get("Get_bonus")),
      Skill_chuantou_spawn(PlaceholderClips::Get("Skill_chuantou_spawn")),
      Buff_jiansu_activate(PlaceholderClips::Get("Buff_jiansu_activate")),
      Buff_jinbi_activate(PlaceholderClips::Get("Buff_jinbi_activate")),
      Buff_shandian_activate(PlaceholderClips::Get("Buff_shandian_activate")),
      Buff_caihongqiu_activate(PlaceholderClips::Get("Buff_caihongqiu_activate")),
      Get_key(PlaceholderClips::Get("Get_key")),
      Skill_fanwei_baozha(PlaceholderClips::Get("Skill_fanwei_baozha")),
      Skill_use(PlaceholderClips::Get("Skill_use")),
      Tap_to_buttons(PlaceholderClips::Get("Tap_to_buttons")),
      Bonus_fire_ball(PlaceholderClips::Get("Bonus_fire_ball")),
      Bonus_Set_of_destroyBall(PlaceholderClips::Get("Bonus_Set_of_destroyBall")),
      Bonus_Destroy_color(PlaceholderClips::Get("Bonus_Destroy_color")) {}

std::string SoundCenter::channelName(int channel) { return "SC " + std::to_string(channel); }

GameObject* SoundCenter::Create(engine::Transform* parent) {
    GameObject* center = GameObject::Create(objectName, parent);
    center->AddComponent<SoundCenter>();
    for (int i = 0; i < channelCount; ++i) {
        GameObject* channel = GameObject::Create(channelName(i), center->transform());
        channel->AddComponent<AudioSource>()->playOnAwake = false;
    }
    return center;
}

engine::Prefab SoundCenter::MakePrefab() {
    return [](engine::Transform* parent) { return Create(parent); };
}

SoundCenter* SoundCenter::Find() {
    GameObject* go = GameObject::Find(objectName);
    return go ? go->GetComponent<SoundCenter>() : nullptr;
}

void SoundCenter::Start() {
    if (!Music || MusicControl::isMute || GameBean::isMusicOn != 1) return;
    auto* source = GetComponent<AudioSource>();
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = Music;
    source->loop = true;
    source->Play();
}

AudioSource* SoundCenter::channel(int n) const {
    std::string name = channelName(n);
    engine::Transform* child = transform()->Find(name);
    GameObject* go = child ? child->gameObject() : GameObject::Find(name);
    AudioSource* source = go ? go->GetComponent<AudioSource>() : nullptr;
    if (!source) engine::Log::Warning("SoundCenter: no audio source on \"" + name + "\"");
    return source;
}

bool SoundCenter::playOneShot(int n, const AudioClipPtr& clip) const {
    if (!clip || MusicControl::isMute || GameBean::isSoundOn != 1) return false;
    return playOneShot(channel(n), clip);
}

bool SoundCenter::playOneShot(AudioSource* source, const AudioClipPtr& clip) {
    if (!source || !clip || MusicControl::isMute || GameBean::isSoundOn != 1) return false;
    source->PlayOneShot(clip);
    return true;
}
