/*
 * Turns play, pause and stop calls into voices that the AudioSystem times and sends to the back
 * end. The first start sets system_ and puts the source on the system's list; the system clears it
 * again once no voice is left, so it is checked before use. Between calls the system's frame
 * update moves the positions and ends finished voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The system to play on, or null (warned once) when none is installed.
AudioSystem* PlayingSystem() {
    AudioSystem* sys = AudioSystem::Get();
    static bool warned = false;
    if (!sys && !warned) {
        warned = true;
        Log::Warning("Audio: no AudioSystem installed; sources stay silent");
    }
    return sys;
}
}  // namespace

AudioSource::~AudioSource() {
    // Must come before forget, which clears the system_ that stopAll needs.
    stopAll();
    if (system_) system_->forget(this);
}

bool AudioSource::anyVoice() const { return main_.active() || !shots_.empty(); }

bool AudioSource::canPlay() const {
    if (enabled() && !destroyPending() && gameObject() && gameObject()->activeInHierarchy()) return true;
    Log::Warning("Audio: cannot play the disabled source on '" + (gameObject() ? name() : std::string()) + "'");
    return false;
}

void AudioSource::stopAll() {
    if (system_) {
        system_->stop(this, main_);
        for (auto& v : shots_) system_->stop(this, v);
    }
    main_ = Voice{};
    shots_.clear();
    paused_ = false;
}

void AudioSource::Play() {
    if (!canPlay()) return;
    // Resumes only if the held voice still plays the current clip; after a change of clip, Play
    // starts the new one.
    if (paused_ && main_.active() && main_.clip == clip) {
        UnPause();
        return;
    }
    AudioSystem* sys = PlayingSystem();
    if (!sys) return;
    // Stops the main voice alone; one-shots play on.
    if (system_) system_->stop(this, main_);
    paused_ = false;
    if (clip) sys->start(this, main_, clip, 1.0f, loop, isMusic);
    // start has already sent the main voice's mix; this releases one-shots that Pause was holding.
    if (system_) system_->sync(this);
}

void AudioSource::Stop() { stopAll(); }

void AudioSource::Pause() {
    // With nothing sounding the pause is ignored, so it cannot hold back a later sound.
    if (!anyVoice() || paused_) return;
    paused_ = true;
    if (system_) system_->sync(this);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (system_) system_->sync(this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (!shot) {
        Log::Warning("Audio: PlayOneShot on '" + name() + "' was given no clip");
        return;
    }
    if (!canPlay()) return;
    AudioSystem* sys = PlayingSystem();
    if (!sys) return;
    if (!anyVoice()) paused_ = false;  // nothing left to hold (another source took the music stream)
    // Growing the vector may move earlier voices; the system keeps pointers to sources, not to
    // voices.
    shots_.emplace_back();
    sys->start(this, shots_.back(), shot, volumeScale, false, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    // Once clip is changed the old main voice no longer counts, even before the next frame update
    // stops it.
    return (main_.active() && main_.clip == clip) || !shots_.empty();
}

float AudioSource::time() const {
    if (!main_.active() || main_.clip != clip) return 0.0f;
    return static_cast<float>(main_.position / static_cast<double>(kTicksPerSecond));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
