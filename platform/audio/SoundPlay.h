#pragma once
// The pool of one-shot sources the music controller plays its sounds on. A sound takes the first source that is
// not playing; with all of them busy it is dropped, so callers that keep the returned source must accept none.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SoundPlay : public engine::Component {
public:
    static constexpr int poolSize = 50;
    static constexpr float sourceVolume = 0.5f;  // of a source that has not played yet

    std::vector<engine::Handle<engine::AudioSource>> SoundSourceList;

    // Creates the pool on this object (once), before anything can ask it for a source.
    void Awake() override;

    // The first source in creation order that is not playing; null when all are busy.
    engine::AudioSource* idleSource() const;

    // An idle source given the clip at volume, looping off, restarted and playing iff sound is on. Without an idle
    // source or a clip, the idle source (or null) comes back unchanged.
    engine::AudioSource* playSound(const engine::AudioClipPtr& clip, float volume);
    // The same with looping on.
    engine::AudioSource* playSoundLoop(const engine::AudioClipPtr& clip, float volume);
    // An idle source prepared with the clip, volume and looping on, but not playing.
    engine::AudioSource* getAudioSourceLoop(const engine::AudioClipPtr& clip, float volume);

private:
    engine::AudioSource* prepare(const engine::AudioClipPtr& clip, float volume, bool loop, bool play);
};
