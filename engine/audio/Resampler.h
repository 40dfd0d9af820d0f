#pragma once
// Linear-interpolation resampling of stereo 16-bit PCM. The music stream changes pitch with it while it plays;
// clips of other rates and pitched effects are converted with it once.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Resampler {
public:
    // Adds gain-scaled frames of src to out (saturating), reading from the fractional frame pos and stepping `step`
    // source frames per output frame; pos advances. A looping source wraps (pos stays inside it), otherwise it stops
    // at its end.
    // Returns the output frames produced: fewer than outFrames only when a non-looping source ran out. A step of 0
    // holds the position and adds nothing.
    static int Mix(const std::int16_t* src, std::size_t srcFrames, double& pos, double step, bool loop, float gain,
                   std::int16_t* out, int outFrames);

    // outFrames frames read from stereo at 0, step, 2 step ... (the last source frame is held past the end).
    static std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& stereo, double step,
                                              std::size_t outFrames);
};

}  // namespace engine
