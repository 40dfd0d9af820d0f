/*
 * Mirrors the calls in two records, a map of effects by voice id and one music slot, which updates
 * change and stops clear.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

bool SilentAudioBackend::PlayVoice(VoiceId id, const AudioClipPtr& clip, const VoiceMix& mix) {
    voices_[id] = {clip, mix};
    return true;
}

void SilentAudioBackend::UpdateVoice(VoiceId id, const VoiceMix& mix) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.mix.volume = mix.volume;
    it->second.mix.paused = mix.paused;
}

void SilentAudioBackend::StopVoice(VoiceId id) { voices_.erase(id); }

void SilentAudioBackend::PlayMusic(const AudioClipPtr& clip, const VoiceMix& mix) { music_ = {clip, mix}; }

void SilentAudioBackend::UpdateMusic(const VoiceMix& mix) {
    // An update after StopMusic is ignored, so the cleared slot keeps its default mix.
    if (music_.clip) music_.mix = mix;
}

void SilentAudioBackend::StopMusic() { music_ = {}; }

}  // namespace engine
