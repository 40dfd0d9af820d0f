/*
 * Times every voice on the engine's clock and mirrors it to the back end. Sources call start, stop
 * and sync as things change; FrameUpdate then catches changes made directly to their fields, moves
 * the positions and ends what has run out. A source is in sources_ exactly while its system_
 * points here, so the two must change together. music_ names the source that owns the one music
 * stream.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// std::clamp would let NaN through, so a volume that is not finite becomes silence and such a
// pitch normal speed.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : 1.0f; }
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
    // Asks backend_, as the parameter has been moved from.
    if (backend_->playsSamples()) AudioClips::DropLengthOnly();
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system while the engine winds down; they then have nothing left to stop.
    for (auto* s : sources_) s->system_ = nullptr;
}

AudioSystem* AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
    if (!Engine::exists()) {
        Log::Error("Audio: no engine to install the AudioSystem in");
        return nullptr;
    }
    if (AudioSystem* existing = Get()) {
        if (backend) Log::Warning("Audio: an AudioSystem is already installed; its back end is kept");
        return existing;
    }
    auto sys = std::make_unique<AudioSystem>(std::move(backend));
    AudioSystem* raw = sys.get();
    Engine::get().AddSystem(std::move(sys));
    return raw;
}

AudioSystem* AudioSystem::Get() { return Engine::exists() ? Engine::get().system<AudioSystem>() : nullptr; }

VoiceMix AudioSystem::mixOf(const AudioSource* s, const Voice& v) const {
    VoiceMix m;
    // The outer clamp caps a large one-shot scale: volume 1, scale 3 and listener 0.5 give 1.5,
    // sent as 1.
    m.volume = s->mute ? 0.0f : Clamp01(Clamp01(s->volume) * v.scale * Clamp01(AudioListener::volume));
    m.pitch = v.music ? ClampPitch(s->pitch) : v.pitch;
    m.loop = v.music ? s->loop : v.loop;
    m.paused = s->paused_ || (AudioListener::pause && !s->ignoreListenerPause);
    return m;
}

void AudioSystem::start(AudioSource* s, Voice& v, const AudioClipPtr& clip, float scale, bool loop, bool music) {
    v = Voice{};
    v.id = ++lastVoice_;
    v.clip = clip;
    // In ticks at normal pitch: 22050 frames last half of kTicksPerSecond.
    v.length = static_cast<double>(clip->frames()) * static_cast<double>(kTicksPerSecond) / AudioClip::kFrequency;
    v.scale = scale;
    v.pitch = ClampPitch(s->pitch);
    v.loop = loop;
    v.music = music;
    v.startFrame = Time::frameCount();
    // Taken after the fields mixOf reads are set. A voice started on a paused source starts
    // paused.
    v.sent = mixOf(s, v);
    if (music) {
        // One stream: the source that played music before falls silent.
        if (music_ && music_ != s) music_->main_ = Voice{};
        music_ = s;
        // PlayMusic replaces what the stream held, so the former owner needs no StopMusic.
        backend_->PlayMusic(clip, v.sent);
    } else if (!backend_->PlayVoice(v.id, clip, v.sent) && !warnedBusy_) {
        warnedBusy_ = true;
        Log::Warning("Audio: every mixer channel is busy; '" + clip->name() + "' and later overflows are not heard");
    }
    if (!s->system_) {
        s->system_ = this;
        sources_.push_back(s);
    }
}

void AudioSystem::stop(AudioSource* s, Voice& v) {
    if (!v.active()) return;
    if (!v.music) {
        backend_->StopVoice(v.id);
    } else if (music_ == s) {
        // Reached only by the stream's owner, so a source that lost the stream cannot silence its
        // successor.
        backend_->StopMusic();
        music_ = nullptr;
    }
    // Blanked in place, not erased, so callers can loop over shots_ while stopping voices.
    v = Voice{};
}

void AudioSystem::forget(AudioSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
    if (music_ == s) music_ = nullptr;
    s->system_ = nullptr;
}

// Sends a mix only when it differs from the last one sent. For an effect only volume and pause can
// differ, as mixOf returns its pitch and loop as started.
void AudioSystem::sync(AudioSource* s) {
    auto send = [&](Voice& v) {
        if (!v.active()) return;
        VoiceMix m = mixOf(s, v);
        if (m == v.sent) return;
        v.sent = m;
        if (v.music)
            backend_->UpdateMusic(m);
        else
            backend_->UpdateVoice(v.id, m);
    };
    send(s->main_);
    for (auto& v : s->shots_) send(v);
}

void AudioSystem::advance(AudioSource* s, Voice& v, Ticks dt) {
    // A voice started this frame has not been heard yet.
    if (!v.active() || v.sent.paused || v.startFrame == Time::frameCount()) return;
    v.position += static_cast<double>(v.sent.pitch) * static_cast<double>(dt);
    if (v.position < v.length) return;
    // Keeps the overshoot so a loop stays in time: length 1000 and position 1030 give 30. A clip
    // of zero length is stopped even when looping, as fmod by zero gives NaN.
    if (v.sent.loop && v.length > 0)
        v.position = std::fmod(v.position, v.length);
    else
        stop(s, v);
}

void AudioSystem::FrameUpdate() {
    // Sounds play in real time: the unscaled, unclamped frame time.
    const Ticks dt = Time::state().realDelta;
    // No game code runs in here, so the list cannot change under the loop.
    for (AudioSource* s : sources_) {
        // Game code may set clip directly, so the swap is noticed here.
        if (s->main_.active() && s->main_.clip != s->clip) stop(s, s->main_);
        // Before advance, which reads pitch, loop and pause from the mix last sent.
        sync(s);
        advance(s, s->main_, dt);
        for (auto& v : s->shots_) advance(s, v, dt);
        std::erase_if(s->shots_, [](const Voice& v) { return !v.active(); });
    }
    // Also lets go of a source whose only voice was blanked when another took the music stream.
    // Its next start lists it again.
    std::erase_if(sources_, [](AudioSource* s) {
        if (s->anyVoice()) return false;
        s->system_ = nullptr;
        return true;
    });
    backend_->Update();
}

}  // namespace engine
