#pragma once
// The SDL_mixer back end. Effects play as chunks on mixer channels (a pitched effect plays a resampled copy);
// music plays through our own mixing hook, which resamples the clip's PCM as it goes, so its pitch can change while
// it plays.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kMixChannels = 128;

    // Opens the default sound device; null, with the reason, when there is none (no sound card, unknown driver).
    static std::unique_ptr<SdlAudioBackend> Create(std::string& reason);
    // Create, or else the silent back end after one log line saying why.
    static std::unique_ptr<AudioBackend> CreateOrSilent();

    ~SdlAudioBackend() override;

    bool PlayVoice(VoiceId id, const AudioClipPtr& clip, const VoiceMix& mix) override;
    void UpdateVoice(VoiceId id, const VoiceMix& mix) override;
    void StopVoice(VoiceId id) override;
    void PlayMusic(const AudioClipPtr& clip, const VoiceMix& mix) override;
    void UpdateMusic(const VoiceMix& mix) override;
    void StopMusic() override;
    // Frees the chunks of clips nothing refers to any more.
    void Update() override;

    // Seconds into its clip the music stream has been mixed.
    double musicPosition() const;

private:
    struct Chunk;
    struct Music;
    struct Voice {
        std::shared_ptr<Chunk> chunk;
        int channel = -1;
        bool pending = false;  // started paused: takes a channel when first unpaused
        VoiceMix mix;
    };

    SdlAudioBackend();
    std::shared_ptr<Chunk> chunkFor(const AudioClipPtr& clip, float pitch);
    int startOnFreeChannel(VoiceId id, const Voice& v);
    static void MixMusic(void* music, unsigned char* stream, int len);

    std::unique_ptr<Music> music_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // by channel: the voice last started there
    std::map<std::pair<const AudioClip*, int>, std::shared_ptr<Chunk>> chunks_;  // by clip and pitch in hundredths
};

}  // namespace engine
