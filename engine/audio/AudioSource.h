#pragma once
// Plays clips on its object: one main clip (Play, loop, pause) plus layered one-shots. Deactivating or destroying
// the object stops its sounds. Play positions run on the real frame clock, not the game's time scale; a music
// source plays through the one music stream, where pitch changes take effect while it plays (an effect takes its
// pitch and loop when it starts).
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioClipPtr clip;    // giving a playing source another clip stops it
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed, 0..3
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays clip each time the source is enabled
    bool ignoreListenerPause = false;
    bool isMusic = false;  // play through the music stream (one music source sounds at a time)

    ~AudioSource() override;

    // Restarts the clip; resumes it instead when Pause held it.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Layers a clip over whatever plays, at volume × volumeScale, without changing clip.
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1.0f);

    // Something sounds, or waits only on the listener's pause; false while Pause holds the source.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id = 0;  // 0: idle
        AudioClipPtr clip;
        double position = 0;  // ticks into the clip
        double length = 0;    // ticks
        float scale = 1.0f;   // one-shot volume scale
        float pitch = 1.0f;   // as started (music follows the source's pitch instead)
        bool loop = false;    // as started (music follows the source's loop instead)
        bool music = false;
        std::int64_t startFrame = 0;
        VoiceMix sent;  // last mix given to the back end
        bool active() const { return id != 0; }
    };
    bool canPlay() const;  // warns when not
    void stopAll();
    bool anyVoice() const;

    AudioSystem* system_ = nullptr;  // set while the system tracks this source's voices
    Voice main_;
    std::vector<Voice> shots_;
    bool paused_ = false;
};

}  // namespace engine
