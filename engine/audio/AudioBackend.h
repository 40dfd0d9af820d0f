#pragma once
// What a sound back end offers. The AudioSystem keeps every play position itself, on the real frame clock, so both
// back ends agree on what is playing and headless runs are deterministic; a back end only makes it heard.
// Effects play as voices (one per sound); music plays on one stream that follows pitch, loop and volume changes
// while it plays.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint32_t;

struct VoiceMix {
    float volume = 1.0f;  // final, 0..1 (source, one-shot scale, mute and listener applied)
    float pitch = 1.0f;   // playback speed
    bool loop = false;
    bool paused = false;
    bool operator==(const VoiceMix&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // False when the sound cannot be heard (no free mixer channel); the voice still counts as playing.
    virtual bool PlayVoice(VoiceId id, const AudioClipPtr& clip, const VoiceMix& mix) = 0;
    // An effect takes pitch and loop when it starts; later updates change its volume and pause only.
    virtual void UpdateVoice(VoiceId id, const VoiceMix& mix) = 0;
    virtual void StopVoice(VoiceId id) = 0;

    // Replaces what the music stream plays, from the clip's start.
    virtual void PlayMusic(const AudioClipPtr& clip, const VoiceMix& mix) = 0;
    virtual void UpdateMusic(const VoiceMix& mix) = 0;
    virtual void StopMusic() = 0;

    // False for a back end that makes nothing heard: clips need their length only.
    virtual bool playsSamples() const { return true; }
    // Once a frame, after the system has sent its changes.
    virtual void Update() {}
};

}  // namespace engine
