#pragma once
// The game's one audio player: background music on one music source, interface and effect sounds by name on the
// sound pool. Effects sound only while the player's sound switch is on, music only while the music switch is on.
// It lives on its own object "MusicControl", kept across scene loads.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/audio/MusicName.h"
#include "platform/audio/SoundName.h"
#include "platform/audio/SoundPlay.h"

class MusicControl : public engine::Component {
public:
    static constexpr const char* objectName = "MusicControl";

    static engine::Handle<MusicControl> instance;
    static bool isMute;  // master mute

    float soundVolume = 1.0f;
    float musicVolume = 0.6f;
    engine::Handle<engine::AudioSource> c_music;
    engine::Handle<SoundPlay> sPlay;

    // The live controller; without one, a new one on a new object "MusicControl" kept across loads. Null (logged)
    // only without an engine.
    static MusicControl* Instance();

    // Reads the sound switches into the save state, builds the music source and the pool, becomes instance.
    void Awake() override;
    void OnDestroy() override;

    // The clip of the name: one registered under it, else its generated file "audio/<name>.wav" (loaded on first
    // use); null, logged once, when there is neither.
    static engine::AudioClipPtr clipFor(SoundName name);
    static engine::AudioClipPtr clipFor(MusicName name);

    // Nothing while muted, with sound off, or for skill_backTime (it only plays as a loop, by clip).
    void playSound(SoundName name);
    // On the pool at soundVolume; the source used, or null when the pool is busy.
    engine::AudioSource* playSound(const engine::AudioClipPtr& clip);
    engine::AudioSource* playSoundLoop(const engine::AudioClipPtr& clip, float volume);
    engine::AudioSource* getAudioSourceLoop(const engine::AudioClipPtr& clip);

    // Nothing while muted; otherwise the music source changes to the track and starts iff music is on.
    void playMusic(MusicName name);
    // Plays the current track whatever the music switch says.
    void playMusic();
    void pauseMusic();
    void stopMusic();
    // Plays the current track iff music is on (resumes it when paused).
    void resamePlayMusic();
    void setMusicSpeed(float timeScale);

    static void ResetForTests();
};

// A sound by name on the live audio player (made when missing): the one call every screen and effect plays through.
void Sound(SoundName name);
