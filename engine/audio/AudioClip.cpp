/*
 * Turns PCM of one or two channels into a stereo clip: Create checks the format, doubles mono into
 * both channels, resamples when the rate differs and hands the result to the constructor.
 * ConvertedFrames holds the length rule that Create follows, so a length can be worked out without
 * the samples.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/Resampler.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> stereoPcm)
    : name_(std::move(name)), pcm_(std::move(stereoPcm)) {
    if (pcm_.size() % kChannels) pcm_.pop_back();
    // Counted from pcm_ once the odd sample is gone.
    frames_ = samples();
}

AudioClipPtr AudioClip::LengthOnly(std::string name, std::size_t frames) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<std::int16_t>{});
    // The constructor has derived 0 from the empty samples; the clip becomes const only on return.
    clip->frames_ = frames;
    return clip;
}

std::size_t AudioClip::ConvertedFrames(std::size_t inFrames, int rate) {
    if (rate == kFrequency) return inFrames;
    // Multiplied as a double, then rounded: 1000 frames at 48000 Hz give 918.75, so 919.
    return static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * kFrequency / rate));
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels, int rate) {
    if (channels != 1 && channels != 2) {
        Log::Error("Audio: clip '" + name + "' has " + std::to_string(channels) + " channels; only 1 or 2 are played");
        return nullptr;
    }
    if (rate < kMinRate || rate > kMaxRate) {
        Log::Error("Audio: clip '" + name + "' has sample rate " + std::to_string(rate) + " Hz (" +
                   std::to_string(kMinRate) + "-" + std::to_string(kMaxRate) + " are played)");
        return nullptr;
    }
    std::vector<std::int16_t> stereo;
    if (channels == 1) {
        stereo.reserve(samples.size() * 2);
        for (std::int16_t s : samples) stereo.insert(stereo.end(), {s, s});
    } else {
        stereo = std::move(samples);
        if (stereo.size() % 2) stereo.pop_back();
    }
    if (rate != kFrequency) {
        const std::size_t outFrames = ConvertedFrames(stereo.size() / 2, rate);
        // The step is source frames per output frame: 0.5 for a 22050 Hz clip.
        stereo = Resampler::Resample(stereo, static_cast<double>(rate) / kFrequency, outFrames);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(stereo));
}

}  // namespace engine
