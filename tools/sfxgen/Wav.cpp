/*
 * Converts float samples to 16-bit integers and writes them behind a 44-byte RIFF header. Both
 * WriteWav overloads hand their samples to Write, which assembles the whole file in memory before
 * opening the path.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace sfx {

namespace {

// Emits the lowest byte first, as RIFF requires, whatever the host's byte order.
void Put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Scaling by 32767 keeps both signs symmetric, so -1 becomes -32767 and -32768 is not produced.
std::int16_t Pcm(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

bool Write(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, kRate, 4);
    Put(out, static_cast<std::uint32_t>(kRate * channels * 2), 4);
    Put(out, static_cast<std::uint32_t>(channels * 2), 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Mono& mono) {
    std::vector<std::int16_t> samples;
    samples.reserve(mono.size());
    for (float v : mono) samples.push_back(Pcm(v));
    return Write(path, samples, 1);
}

bool WriteWav(const std::filesystem::path& path, const Stereo& stereo) {
    std::vector<std::int16_t> samples;
    samples.reserve(stereo.l.size() * 2);
    // Frames are interleaved left then right; the left length sets the count, so the right must be
    // at least as long.
    for (std::size_t i = 0; i < stereo.l.size(); ++i) {
        samples.push_back(Pcm(stereo.l[i]));
        samples.push_back(Pcm(stereo.r[i]));
    }
    return Write(path, samples, 2);
}

}  // namespace sfx
