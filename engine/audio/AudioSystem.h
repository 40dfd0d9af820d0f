#pragma once
// Owns the sound back end and runs every playing source: advances play positions by the real frame time (so a
// clip that ends stops counting as playing), applies the listener's pause and volume, and sends changes to the
// back end. Only sources with something playing are visited each frame.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    // A null back end plays silently.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    // Adds the system to the engine (or returns the one already there, whose back end is kept); null without an
    // engine.
    static AudioSystem* Install(std::unique_ptr<AudioBackend> backend = nullptr);
    // The engine's audio system, or null.
    static AudioSystem* Get();

    AudioBackend& backend() { return *backend_; }
    // The source the music stream plays, or null.
    const AudioSource* musicSource() const { return music_; }

    void FrameUpdate() override;

private:
    friend class AudioSource;
    using Voice = AudioSource::Voice;

    void start(AudioSource* s, Voice& v, const AudioClipPtr& clip, float scale, bool loop, bool music);
    void stop(AudioSource* s, Voice& v);
    void forget(AudioSource* s);
    // Sends the source's current mix of each voice, where it changed.
    void sync(AudioSource* s);
    void advance(AudioSource* s, Voice& v, Ticks dt);
    VoiceMix mixOf(const AudioSource* s, const Voice& v) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;  // those with voices, in the order they first played
    AudioSource* music_ = nullptr;
    VoiceId lastVoice_ = 0;
    bool warnedBusy_ = false;
};

}  // namespace engine
