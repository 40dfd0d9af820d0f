/*
 * Renders a tone frame by frame: the wave's value at the current phase, scaled by the peak and a
 * fade envelope, goes to both channels, then the phase advances by the frequency of that moment.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine {

namespace {
// One period of the wave at phase [0, 1).
float Wave(Waveform w, double phase, RandomGenerator& noise) {
    switch (w) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back; 0.25 and 0.75 both give 0.
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Waveform::Noise:
            return noise.value() * 2.0f - 1.0f;
    }
    return 0.0f;
}
}  // namespace

AudioClipPtr Synth::Make(std::string name, const Tone& tone) {
    const double rate = AudioClip::kFrequency;
    auto frames = static_cast<std::size_t>(std::max(0.0, std::round(tone.seconds * rate)));
    float endHz = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    float peak = std::clamp(tone.volume, 0.0f, 1.0f) * 32767.0f;
    RandomGenerator noise(tone.seed);
    std::vector<std::int16_t> pcm(frames * 2);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        // Reaches exactly 1 on the last frame; a single frame would divide by zero.
        double u = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
        double env = 1.0;
        if (tone.attack > 0) env = std::min(env, t / tone.attack);
        // The lower ramp wins where the two overlap: a 0.1 s tone with both at 0.1 peaks at 0.5.
        if (tone.release > 0) env = std::min(env, (tone.seconds - t) / tone.release);
        env = std::clamp(env, 0.0, 1.0);
        auto s = static_cast<std::int16_t>(std::lround(Wave(tone.wave, phase, noise) * peak * env));
        pcm[2 * i] = pcm[2 * i + 1] = s;
        double hz = tone.frequency + (endHz - tone.frequency) * u;
        // Accumulated, so a gliding frequency bends the wave without a jump.
        phase = std::fmod(phase + hz / rate, 1.0);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

}  // namespace engine
