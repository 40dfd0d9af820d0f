#pragma once
// The default back end: plays nothing, but remembers what would be heard, so headless runs and tests can look.
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Sound {
        AudioClipPtr clip;
        VoiceMix mix;
    };

    bool PlayVoice(VoiceId id, const AudioClipPtr& clip, const VoiceMix& mix) override;
    void UpdateVoice(VoiceId id, const VoiceMix& mix) override;
    void StopVoice(VoiceId id) override;
    void PlayMusic(const AudioClipPtr& clip, const VoiceMix& mix) override;
    void UpdateMusic(const VoiceMix& mix) override;
    void StopMusic() override;
    bool playsSamples() const override { return false; }

    // Effects started and not yet stopped, by voice.
    const std::map<VoiceId, Sound>& voices() const { return voices_; }
    // The music stream; clip is null while it is stopped.
    const Sound& music() const { return music_; }

private:
    std::map<VoiceId, Sound> voices_;
    Sound music_;
};

}  // namespace engine
