/*
 * Serves sounds from a fixed pool created in Awake. The three request calls go through prepare and
 * differ in looping and in whether the source is started. A source counts as free purely by not
 * playing, so callers have nothing to hand back.
 */
#include "platform/audio/SoundPlay.h"

#include "engine/core/GameObject.h"
#include "platform/audio/AudioSwitches.h"

using engine::AudioClipPtr;
using engine::AudioSource;

void SoundPlay::Awake() {
    if (!SoundSourceList.empty()) return;
    SoundSourceList.reserve(poolSize);
    for (int i = 0; i < poolSize; ++i) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->volume = sourceVolume;
        source->loop = false;
        SoundSourceList.emplace_back(source);
    }
}

AudioSource* SoundPlay::idleSource() const {
    for (const auto& source : SoundSourceList)
        if (source && !source->isPlaying()) return source.get();
    return nullptr;
}

AudioSource* SoundPlay::prepare(const AudioClipPtr& clip, float volume, bool loop, bool play) {
    AudioSource* source = idleSource();
    if (!source || !clip) return source;
    source->Stop();
    source->clip = clip;
    source->volume = volume;
    source->loop = loop;
    // With sound off the source is set up but stays idle, so the next request gets the same one.
    if (play && AudioSwitches::isSoundOn == 1) source->Play();
    return source;
}

AudioSource* SoundPlay::playSound(const AudioClipPtr& clip, float volume) { return prepare(clip, volume, false, true); }

AudioSource* SoundPlay::playSoundLoop(const AudioClipPtr& clip, float volume) {
    return prepare(clip, volume, true, true);
}

// The source is not reserved: until the caller starts it, another request can take it and
// overwrite its clip.
AudioSource* SoundPlay::getAudioSourceLoop(const AudioClipPtr& clip, float volume) {
    return prepare(clip, volume, true, false);
}
