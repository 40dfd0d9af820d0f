/*
 * Creates the music player on demand and routes sound and music requests to it. Instance makes the
 * object, and Awake loads the saved switches and builds the music source and the sound pool.
 * Sounds requested by name pass the mute and switch tests, become a clip and go to the pool; a
 * track is put on the single music source.
 */
#include "platform/audio/MusicControl.h"

#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/audio/AudioSwitches.h"

static const engine::JoinReset joinReset("MusicControl", &MusicControl::ResetForTests);

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;

engine::Handle<MusicControl> MusicControl::instance;
bool MusicControl::isMute = false;

namespace {
// A stored switch other than 0 or 1 reads as off, as every switch test is "= 1"; say so once at start-up.
int ReadSwitch(const char* key) {
    // A key that was never saved reads as 1, so a new player starts with sound and music on.
    int value = engine::PlayerPrefs::GetInt(key, 1);
    if (value != 0 && value != 1)
        engine::Log::Warning(std::string("MusicControl: saved \"") + key + "\" is " + std::to_string(value) +
                             ", not 0 or 1; it counts as off");
    return value;
}
}  // namespace

MusicControl* MusicControl::Instance() {
    if (instance) return instance.get();
    if (!engine::Engine::exists()) {
        engine::Log::Error("MusicControl: no engine to play sounds in");
        return nullptr;
    }
    GameObject* go = GameObject::Create(objectName);
    GameObject::DontDestroyOnLoad(go);
    auto* control = go->AddComponent<MusicControl>();
    // Sounds may be asked for while a scene is being built; the player cannot wait for that scene to wake.
    if (go->held()) engine::Engine::get().Wake(go);
    instance = control;
    return control;
}

void MusicControl::Awake() {
    AudioSwitches::isSoundOn = ReadSwitch("isSoundOn");
    AudioSwitches::isMusicOn = ReadSwitch("isMusicOn");
    // Built only when absent, so another Awake does not add a second music source.
    if (!c_music) {
        auto* music = gameObject()->AddComponent<AudioSource>();
        music->isMusic = true;
        music->loop = true;
        music->playOnAwake = false;
        c_music = music;
    }
    if (!sPlay) {
        GameObject* pool = GameObject::Create("SoundPlay", transform());
        sPlay = pool->AddComponent<SoundPlay>();
        if (pool->held()) engine::Engine::get().Wake(pool);
    }
    instance = this;
}

void MusicControl::OnDestroy() {
    // Another controller may have become the instance since, and destroying this one must not
    // clear it.
    if (instance.get() == this) instance.reset();
}

AudioClipPtr MusicControl::clipFor(SoundName name) {
    std::string_view text = SoundNameText(name);
    if (text.empty()) {
        engine::Log::Warning("MusicControl: no sound number " + std::to_string(static_cast<int>(name)));
        return nullptr;
    }
    return engine::AudioClips::Named(text);
}

AudioClipPtr MusicControl::clipFor(MusicName name) {
    std::string_view text = MusicNameText(name);
    if (text.empty()) {
        engine::Log::Warning("MusicControl: no music number " + std::to_string(static_cast<int>(name)));
        return nullptr;
    }
    return engine::AudioClips::Named(text);
}

void MusicControl::playSound(SoundName name) {
    if (isMute || AudioSwitches::isSoundOn != 1 || name == SoundName::skill_backTime) return;
    if (AudioClipPtr clip = clipFor(name)) playSound(clip);
}

void Sound(SoundName name) {
    if (MusicControl* music = MusicControl::Instance()) music->playSound(name);
}

// Tests neither mute nor the sound switch itself; the version that takes a name does that before
// it calls here.
AudioSource* MusicControl::playSound(const AudioClipPtr& clip) {
    return sPlay ? sPlay->playSound(clip, soundVolume) : nullptr;
}

AudioSource* MusicControl::playSoundLoop(const AudioClipPtr& clip, float volume) {
    return sPlay ? sPlay->playSoundLoop(clip, volume) : nullptr;
}

AudioSource* MusicControl::getAudioSourceLoop(const AudioClipPtr& clip) {
    return sPlay ? sPlay->getAudioSourceLoop(clip, soundVolume) : nullptr;
}

void MusicControl::playMusic(MusicName name) {
    if (isMute || !c_music) return;
    AudioClipPtr clip = clipFor(name);
    if (!clip) return;
    c_music->Stop();
    c_music->clip = clip;
    c_music->volume = musicVolume;
    // The clip is set even with music off, so resamePlayMusic can start the right track once the
    // switch is on.
    if (AudioSwitches::isMusicOn == 1) c_music->Play();
}

void MusicControl::playMusic() {
    if (c_music) c_music->Play();
}

void MusicControl::pauseMusic() {
    if (c_music) c_music->Pause();
}

void MusicControl::stopMusic() {
    if (c_music) c_music->Stop();
}

void MusicControl::resamePlayMusic() {
    if (c_music && AudioSwitches::isMusicOn == 1) c_music->Play();
}

void MusicControl::setMusicSpeed(float timeScale) {
    // Pitch changes speed and tone together: 1 is normal, and 2 plays twice as fast and an octave
    // higher.
    if (c_music) c_music->pitch = timeScale;
}

void MusicControl::ResetForTests() {
    // Only forgets the controller; its object is not destroyed here.
    instance.reset();
    isMute = false;
}
