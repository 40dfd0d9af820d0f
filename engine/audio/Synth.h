#pragma once
// Short synthesised tones: quick test signals and interface blips that need no sound file.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Noise };

struct Tone {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // Hz at the end, swept linearly; 0 keeps frequency
    float seconds = 0.2f;
    float volume = 0.5f;     // peak, 0..1
    float attack = 0.005f;   // seconds rising to the peak
    float release = 0.05f;   // seconds fading out at the end (no click)
    std::uint64_t seed = 1;  // noise; its own generator, so making sounds never changes play
};

class Synth {
public:
    static AudioClipPtr Make(std::string name, const Tone& tone);
};

}  // namespace engine
