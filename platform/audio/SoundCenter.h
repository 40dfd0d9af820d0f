#pragma once
// The bank of in-level clips on the game scene's object "Sound Center". Gameplay plays them as one-shots, layered,
// on the numbered channel objects "SC 0" … "SC 9", and on marbles' own sources, only while sound is on.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

class SoundCenter : public engine::Component {
public:
    static constexpr const char* objectName = "Sound Center";
    static constexpr int channelCount = 10;

    // Scene values; each starts as the clip registered under its name, else its generated file (null if missing).
    engine::AudioClipPtr Player_throw_ball;
    engine::AudioClipPtr Ball_collision_with_line;
    engine::AudioClipPtr Collision_in_line;
    engine::AudioClipPtr GoInLine;
    engine::AudioClipPtr Start_of_game;
    engine::AudioClipPtr Lose;
    engine::AudioClipPtr Win;
    engine::AudioClipPtr Spawn_bonus;
    engine::AudioClipPtr Get_bonus;
    engine::AudioClipPtr Skill_chuantou_spawn;
    engine::AudioClipPtr Buff_jiansu_activate;
    engine::AudioClipPtr Buff_jinbi_activate;
    engine::AudioClipPtr Buff_shandian_activate;
    engine::AudioClipPtr Buff_caihongqiu_activate;
    engine::AudioClipPtr Get_key;
    engine::AudioClipPtr Skill_fanwei_baozha;
    engine::AudioClipPtr Skill_use;
    engine::AudioClipPtr Tap_to_buttons;
    engine::AudioClipPtr Bonus_fire_ball;
    engine::AudioClipPtr Bonus_Set_of_destroyBall;
    engine::AudioClipPtr Bonus_Destroy_color;
    // Left unset: the chapter's track already plays through the music controller.
    engine::AudioClipPtr Music;

    SoundCenter();

    // The "Sound Center" object with this component and its channel objects "SC 0" … "SC 9", each with a source.
    static engine::GameObject* Create(engine::Transform* parent = nullptr);
    static engine::Prefab MakePrefab();
    // The component on the scene's "Sound Center", or null.
    static SoundCenter* Find();
    static std::string channelName(int channel);  // "SC " + channel

    // Plays Music, if set, on this object's own source, looping, while music is on.
    void Start() override;

    // Plays clip once on channel "SC n", over whatever that channel plays; false when nothing plays (muted, sound
    // off, no clip, no such channel).
    bool playOneShot(int channel, const engine::AudioClipPtr& clip) const;
    // Plays `clip` of the scene's sound centre once on channel "SC n"; false when there is no sound centre or nothing
    // plays.
    static bool PlayOnScene(int channel, engine::AudioClipPtr SoundCenter::*clip);
    // The same on any source, such as a marble's own.
    static bool playOneShot(engine::AudioSource* source, const engine::AudioClipPtr& clip);

    // The source of channel "SC n": a child of this object, else any scene object of that name; null (logged).
    engine::AudioSource* channel(int n) const;
};
