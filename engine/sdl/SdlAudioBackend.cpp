/*
 * Plays sound effects on SDL_mixer channels and one music clip through the mixer's music hook. A
 * voice gets a cached chunk from chunkFor and the first free channel; owner_ remembers which voice
 * last started on each channel, so a finished voice cannot disturb the one that took its place.
 * For music, the game's thread changes the Music state and the audio thread reads it in MixMusic,
 * both under its mutex.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/Resampler.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kDeviceBufferFrames = 1024;

// Clamped, so a volume above 1 is no louder than 1; 0.3 gives 38.4, rounded to 38 of 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::string Reason(const char* sdlError) { return sdlError && *sdlError ? sdlError : "unknown error"; }
}  // namespace

struct SdlAudioBackend::Chunk {
    AudioClipPtr clip;
    std::vector<std::int16_t> pitched;  // the clip at another speed; empty at pitch 1
    Mix_Chunk* chunk = nullptr;         // reads clip's or pitched's samples in place
    // Mix_FreeChunk stops any channel still playing the chunk. This body runs before the members
    // are destroyed, so the samples outlive the chunk that reads them.
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Shared with the mixing thread, under mutex.
struct SdlAudioBackend::Music {
    mutable std::mutex mutex;
    AudioClipPtr clip;
    double position = 0;  // frames
    VoiceMix mix;
    bool ended = false;  // a clip that does not loop ran out; it is released on the game's thread
};

SdlAudioBackend::SdlAudioBackend() : music_(std::make_unique<Music>()), owner_(kMixChannels, 0) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = Reason(SDL_GetError());
        return nullptr;
    }
    // No allowed changes: SDL converts for the device, so the hook always sees 16-bit stereo at 44100 Hz.
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, kDeviceBufferFrames, nullptr,
                            0) != 0) {
        reason = Reason(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    Mix_HookMusic(&SdlAudioBackend::MixMusic, backend->music_.get());
    return backend;
}

std::unique_ptr<AudioBackend> SdlAudioBackend::CreateOrSilent() {
    std::string reason;
    if (auto backend = Create(reason)) return backend;
    Log::Warning("Audio: no sound device (" + reason + "); running silent");
    return std::make_unique<SilentAudioBackend>();
}

SdlAudioBackend::~SdlAudioBackend() {
    // The hook goes first, as it holds a raw pointer to music_; the chunks are freed while the
    // mixer is still open.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the audio thread. A frame is two 16-bit samples, so 4096 bytes are 1024 frames;
// returning early leaves the buffer silent.
void SdlAudioBackend::MixMusic(void* music, unsigned char* stream, int len) {
    auto* m = static_cast<Music*>(music);
    std::lock_guard lock(m->mutex);
    if (!m->clip || m->ended || m->mix.paused) return;
    // The mixer clears the buffer before the hook and adds the channels after it.
    int frames = len / static_cast<int>(AudioClip::kChannels * sizeof(std::int16_t));
    int made = Resampler::Mix(m->clip->pcm().data(), m->clip->samples(), m->position, m->mix.pitch, m->mix.loop,
                              m->mix.volume, reinterpret_cast<std::int16_t*>(stream), frames);
    if (made < frames) m->ended = true;
}

double SdlAudioBackend::musicPosition() const {
    std::lock_guard lock(music_->mutex);
    return music_->position / AudioClip::kFrequency;
}

// Pitch is rounded to hundredths: 1.004 shares the unpitched chunk and 0.004 gives null. At 1.5, a
// clip of 1000 frames is resampled to 667. The raw clip pointer can serve as a key because the
// cached chunk owns the clip, so its address is not reused while the entry lives.
std::shared_ptr<SdlAudioBackend::Chunk> SdlAudioBackend::chunkFor(const AudioClipPtr& clip, float pitch) {
    int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    if (clip->samples() == 0 || hundredths <= 0) return nullptr;
    auto key = std::make_pair(clip.get(), hundredths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    auto c = std::make_shared<Chunk>();
    c->clip = clip;
    const std::vector<std::int16_t>* pcm = &clip->pcm();
    if (hundredths != 100) {
        double step = hundredths / 100.0;
        auto frames = static_cast<std::size_t>(std::ceil(static_cast<double>(clip->samples()) / step));
        c->pitched = Resampler::Resample(clip->pcm(), step, frames);
        pcm = &c->pitched;
    }
    // The chunk only reads the samples; QuickLoad wants a mutable pointer.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->data()));
    c->chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->size() * sizeof(std::int16_t)));
    if (!c->chunk) {
        Log::Error("Audio: cannot make a mixer chunk of '" + clip->name() + "': " + Reason(Mix_GetError()));
        return nullptr;
    }
    chunks_[key] = c;
    return c;
}

// Returns -1 when every channel is busy or the mixer refuses; no playing sound is cut off to make
// room.
int SdlAudioBackend::startOnFreeChannel(VoiceId id, const Voice& v) {
    for (int ch = 0; ch < kMixChannels; ++ch) {
        if (Mix_Playing(ch)) continue;  // paused channels count as playing
        Mix_Volume(ch, MixVolume(v.mix.volume));
        if (Mix_PlayChannel(ch, v.chunk->chunk, v.mix.loop ? -1 : 0) < 0) {
            Log::Error("Audio: cannot play '" + v.chunk->clip->name() + "': " + Reason(Mix_GetError()));
            return -1;
        }
        owner_[static_cast<std::size_t>(ch)] = id;
        return ch;
    }
    return -1;
}

// A voice that starts paused takes no channel until it is resumed. One that gets no channel
// returns false but is still stored, with channel -1, so later updates find it and leave the mixer
// alone.
bool SdlAudioBackend::PlayVoice(VoiceId id, const AudioClipPtr& clip, const VoiceMix& mix) {
    Voice v;
    v.chunk = chunkFor(clip, mix.pitch);
    if (!v.chunk) return true;  // nothing to hear: empty, or frozen at pitch 0
    v.mix = mix;
    v.pending = mix.paused;
    if (!v.pending) v.channel = startOnFreeChannel(id, v);
    bool heard = v.pending || v.channel >= 0;
    voices_[id] = std::move(v);
    return heard;
}

// Takes over volume and pause only; pitch and loop stay as they were at PlayVoice.
void SdlAudioBackend::UpdateVoice(VoiceId id, const VoiceMix& mix) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    VoiceMix before = v.mix;
    v.mix.volume = mix.volume;
    v.mix.paused = mix.paused;
    // Resuming starts the voice now, at the volume just stored. If no channel is free at this
    // moment it is dropped, not tried again.
    if (v.pending) {
        if (mix.paused) return;
        v.pending = false;
        v.channel = startOnFreeChannel(id, v);
        return;
    }
    if (v.channel < 0 || owner_[static_cast<std::size_t>(v.channel)] != id) return;  // dropped, or ended
    if (mix.volume != before.volume) Mix_Volume(v.channel, MixVolume(mix.volume));
    if (mix.paused != before.paused) {
        if (mix.paused)
            Mix_Pause(v.channel);
        else
            Mix_Resume(v.channel);
    }
}

void SdlAudioBackend::StopVoice(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    int ch = it->second.channel;
    if (ch >= 0 && owner_[static_cast<std::size_t>(ch)] == id) {
        Mix_HaltChannel(ch);
        owner_[static_cast<std::size_t>(ch)] = 0;
    }
    voices_.erase(it);
}

void SdlAudioBackend::PlayMusic(const AudioClipPtr& clip, const VoiceMix& mix) {
    AudioClipPtr previous;  // released outside the lock
    std::lock_guard lock(music_->mutex);
    previous = std::move(music_->clip);
    music_->clip = clip;
    music_->position = 0;
    music_->mix = mix;
    music_->ended = false;
}

// Replaces the whole mix, pitch and loop included, from the next buffer the hook fills; the
// position is kept.
void SdlAudioBackend::UpdateMusic(const VoiceMix& mix) {
    std::lock_guard lock(music_->mutex);
    music_->mix = mix;
}

void SdlAudioBackend::StopMusic() {
    // Declared before the lock, so it is destroyed after the unlock and freeing a clip does not
    // hold up the audio thread.
    AudioClipPtr previous;
    std::lock_guard lock(music_->mutex);
    previous = std::move(music_->clip);
}

// A voice holds its chunk until StopVoice, even after the sound has run out, so such chunks stay
// cached.
void SdlAudioBackend::Update() {
    // A chunk held only here, of a clip held only by it, cannot be played again.
    std::erase_if(chunks_, [](const auto& entry) {
        return entry.second.use_count() == 1 && entry.second->clip.use_count() == 1;
    });
}

}  // namespace engine
