/*
 * Reads stereo PCM at fractional frame positions, blending two neighbouring frames of each
 * channel. Mix adds to what out already holds and keeps its place in the caller's pos, so
 * successive calls continue one stream; Resample converts a whole clip at once.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::int16_t Saturate(long v) { return static_cast<std::int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX)); }

// One channel of the frame at fractional position i + f, interpolated towards frame j.
float Lerp(const std::int16_t* src, std::size_t i, std::size_t j, float f, int channel) {
    auto a = static_cast<float>(src[2 * i + channel]);
    auto b = static_cast<float>(src[2 * j + channel]);
    return a + (b - a) * f;
}
}  // namespace

int Resampler::Mix(const std::int16_t* src, std::size_t srcFrames, double& pos, double step, bool loop, float gain,
                   std::int16_t* out, int outFrames) {
    // Written as a negation so that a NaN position is refused too.
    if (srcFrames == 0 || !(pos >= 0)) return 0;
    if (step <= 0) return outFrames;
    const auto n = static_cast<double>(srcFrames);
    for (int k = 0; k < outFrames; ++k) {
        if (pos >= n) {
            if (!loop) return k;
            // Keeps the overshoot, even of several lengths: with 4 frames, 4.5 goes on at 0.5.
            pos = std::fmod(pos, n);
        }
        auto i = static_cast<std::size_t>(pos);
        // In a loop the last frame blends towards the first, which avoids a jump at the seam;
        // otherwise it blends with itself.
        std::size_t j = i + 1 < srcFrames ? i + 1 : (loop ? 0 : i);
        auto f = static_cast<float>(pos - static_cast<double>(i));
        out[2 * k] = Saturate(out[2 * k] + std::lround(Lerp(src, i, j, f, 0) * gain));
        out[2 * k + 1] = Saturate(out[2 * k + 1] + std::lround(Lerp(src, i, j, f, 1) * gain));
        pos += step;
    }
    // The last step may have crossed the end after the check inside the loop.
    if (loop && pos >= n) pos = std::fmod(pos, n);
    return outFrames;
}

std::vector<std::int16_t> Resampler::Resample(const std::vector<std::int16_t>& stereo, double step,
                                              std::size_t outFrames) {
    std::vector<std::int16_t> out(outFrames * 2, 0);
    std::size_t frames = stereo.size() / 2;
    if (frames == 0) return out;
    for (std::size_t k = 0; k < outFrames; ++k) {
        // Multiplied afresh for each frame, so rounding errors do not add up over a long clip.
        double p = static_cast<double>(k) * step;
        std::size_t i = std::min(static_cast<std::size_t>(p), frames - 1);
        std::size_t j = std::min(i + 1, frames - 1);
        auto f = static_cast<float>(std::min(p - static_cast<double>(i), 1.0));
        out[2 * k] = Saturate(std::lround(Lerp(stereo.data(), i, j, f, 0)));
        out[2 * k + 1] = Saturate(std::lround(Lerp(stereo.data(), i, j, f, 1)));
    }
    return out;
}

}  // namespace engine
