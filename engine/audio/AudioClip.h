#pragma once
// A sound in memory, in the one format both mixers play: interleaved 16-bit stereo PCM at 44100 Hz. Immutable once
// made, so the audio thread can read it while game code holds it. For a back end that plays nothing a clip may be
// its length alone (no samples): sounds are still timed by it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int kFrequency = 44100;
    // The sample rates a clip may come in: outside them a file is damaged (a 1 Hz header would ask for gigabytes).
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 192000;
    static constexpr int kChannels = 2;

    // stereoPcm holds L, R pairs at kFrequency; a trailing odd sample is dropped.
    AudioClip(std::string name, std::vector<std::int16_t> stereoPcm);

    // From interleaved PCM of 1 or 2 channels at any rate, converted to the clip format; null (logged) otherwise.
    static AudioClipPtr Create(std::string name, std::vector<std::int16_t> samples, int channels, int rate);
    // A clip of that many frames at kFrequency with no samples.
    static AudioClipPtr LengthOnly(std::string name, std::size_t frames);
    // The frames at kFrequency that a sound of inFrames at rate becomes (as Create converts it).
    static std::size_t ConvertedFrames(std::size_t inFrames, int rate);

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }
    std::size_t samples() const { return pcm_.size() / kChannels; }  // frames held, per channel
    std::size_t frames() const { return frames_; }                   // frames it lasts (samples() unless a length only)
    bool hasSamples() const { return !pcm_.empty() || frames_ == 0; }
    int frequency() const { return kFrequency; }
    int channels() const { return kChannels; }
    float length() const { return static_cast<float>(frames_) / kFrequency; }  // seconds

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
    std::size_t frames_ = 0;
};

}  // namespace engine
