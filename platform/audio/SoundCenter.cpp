/*
 * Plays a scene's effects on a set of numbered channels and, if set, its own looping music. Create
 * builds the object with one child per channel, each with an audio source. PlayOnScene finds the
 * centre by object name, picks the clip and passes it to playOneShot, which finds the channel by
 * its name and plays only if mute and the sound switch allow it.
 */
#include "platform/audio/SoundCenter.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/audio/AudioSwitches.h"
#include "platform/audio/MusicControl.h"

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;

// The clips are looked up once, here, so playing one needs no search by name. A clip that is null
// is refused later by playOneShot.
SoundCenter::SoundCenter()
    : Player_throw_ball(engine::AudioClips::Named("Player_throw_ball")),
      Ball_collision_with_line(engine::AudioClips::Named("Ball_collision_with_line")),
      Collision_in_line(engine::AudioClips::Named("Collision_in_line")),
      GoInLine(engine::AudioClips::Named("GoInLine")),
      Start_of_game(engine::AudioClips::Named("Start_of_game")),
      Lose(engine::AudioClips::Named("Lose")),
      Win(engine::AudioClips::Named("Win")),
      Spawn_bonus(engine::AudioClips::Named("Spawn_bonus")),
      Get_bonus(engine::AudioClips::Named("Get_bonus")),
      Skill_chuantou_spawn(engine::AudioClips::Named("Skill_chuantou_spawn")),
      Buff_jiansu_activate(engine::AudioClips::Named("Buff_jiansu_activate")),
      Buff_jinbi_activate(engine::AudioClips::Named("Buff_jinbi_activate")),
      Buff_shandian_activate(engine::AudioClips::Named("Buff_shandian_activate")),
      Buff_caihongqiu_activate(engine::AudioClips::Named("Buff_caihongqiu_activate")),
      Get_key(engine::AudioClips::Named("Get_key")),
      Skill_fanwei_baozha(engine::AudioClips::Named("Skill_fanwei_baozha")),
      Skill_use(engine::AudioClips::Named("Skill_use")),
      Tap_to_buttons(engine::AudioClips::Named("Tap_to_buttons")),
      Bonus_fire_ball(engine::AudioClips::Named("Bonus_fire_ball")),
      Bonus_Set_of_destroyBall(engine::AudioClips::Named("Bonus_Set_of_destroyBall")),
      Bonus_Destroy_color(engine::AudioClips::Named("Bonus_Destroy_color")) {}

std::string SoundCenter::channelName(int channel) { return "SC " + std::to_string(channel); }

GameObject* SoundCenter::Create(engine::Transform* parent) {
    GameObject* center = GameObject::Create(objectName, parent);
    center->AddComponent<SoundCenter>();
    // Channels are numbered from 0, and channel() later finds them by the same channelName, so
    // both must use that function.
    for (int i = 0; i < channelCount; ++i) {
        GameObject* channel = GameObject::Create(channelName(i), center->transform());
        channel->AddComponent<AudioSource>()->playOnAwake = false;
    }
    return center;
}

engine::Prefab SoundCenter::MakePrefab() {
    return [](engine::Transform* parent) { return Create(parent); };
}

// Takes a pointer to a clip member, so the caller can name the clip before any centre is known.
// Without a centre in the scene it returns false.
bool SoundCenter::PlayOnScene(int channel, AudioClipPtr SoundCenter::*clip) {
    const SoundCenter* sc = Find();
    return sc && sc->playOneShot(channel, sc->*clip);
}

SoundCenter* SoundCenter::Find() {
    GameObject* go = GameObject::Find(objectName);
    return go ? go->GetComponent<SoundCenter>() : nullptr;
}

void SoundCenter::Start() {
    // The switches are read once, when the scene starts.
    if (!Music || MusicControl::isMute || AudioSwitches::isMusicOn != 1) return;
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
    // Its own children come first, and the search through all objects is only a fallback for a
    // channel placed elsewhere.
    GameObject* go = child ? child->gameObject() : GameObject::Find(name);
    AudioSource* source = go ? go->GetComponent<AudioSource>() : nullptr;
    if (!source) engine::Log::Warning("SoundCenter: no audio source on \"" + name + "\"");
    return source;
}

bool SoundCenter::playOneShot(int n, const AudioClipPtr& clip) const {
    // Tested before the channel is looked up, so a silenced game neither searches nor logs a
    // missing channel.
    if (!clip || MusicControl::isMute || AudioSwitches::isSoundOn != 1) return false;
    return playOneShot(channel(n), clip);
}

bool SoundCenter::playOneShot(AudioSource* source, const AudioClipPtr& clip) {
    // Repeats the tests because this version can also be called directly with a source.
    if (!source || !clip || MusicControl::isMute || AudioSwitches::isSoundOn != 1) return false;
    source->PlayOneShot(clip);
    return true;
}
