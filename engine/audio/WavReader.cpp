/*
 * Turns WAV bytes in memory into audio clips. Both entry points go through Scan, which walks the
 * chunks, has ParseFormat check the format chunk and notes where the samples lie without reading
 * them. Read then converts those samples to signed 16-bit, while ReadLength needs only their byte
 * count and so can work from the head of a file.
 */
#include "engine/audio/WavReader.h"

#include <cstring>
#include <optional>

namespace engine {

namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Little-endian, as RIFF stores its numbers: bytes 44 AC 00 00 give 0xAC44, or 44100. Widening
// before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Fills fmt from a "fmt " chunk body; returns the reason it is refused, or nothing.
std::optional<std::string> ParseFormat(const std::uint8_t* p, std::size_t len, Format& fmt) {
    // The fields read below end at byte 16, so this check has to come before them.
    if (len < 16) return "its format chunk is too short";
    std::uint16_t tag = U16(p);
    // Extensible files name the real format in the first two bytes of their sub-format GUID.
    if (tag == kFormatExtensible) tag = len >= 26 ? U16(p + 24) : 0;
    // An extensible chunk under 26 bytes, too short to name its sub-format, arrives here as 0 and
    // is refused.
    if (tag != kFormatPcm) return "it is not integer PCM (format " + std::to_string(tag) + ")";
    fmt.channels = U16(p + 2);
    std::uint32_t rate = U32(p + 4);
    int blockAlign = U16(p + 12);
    fmt.bits = U16(p + 14);
    if (fmt.channels != 1 && fmt.channels != 2)
        return "it has " + std::to_string(fmt.channels) + " channels (1 or 2 are read)";
    if (fmt.bits != 8 && fmt.bits != 16)
        return "it has " + std::to_string(fmt.bits) + "-bit samples (8 or 16 are read)";
    if (rate < AudioClip::kMinRate || rate > AudioClip::kMaxRate)
        return "its sample rate " + std::to_string(rate) + " Hz is outside " + std::to_string(AudioClip::kMinRate) +
               "-" + std::to_string(AudioClip::kMaxRate) + " Hz";
    // Later frame arithmetic uses channels and bits alone, so the stored size must agree: 16-bit
    // stereo needs 2 * 16 / 8 = 4.
    if (blockAlign != fmt.channels * fmt.bits / 8) return "its block size " + std::to_string(blockAlign) + " is wrong";
    fmt.rate = static_cast<int>(rate);
    return std::nullopt;
}

// Where a file's format and samples are.
struct Layout {
    Format fmt;
    std::size_t pcmAt = 0;
    std::size_t pcmBytes = 0;
};

// Walks the chunks of a file of fileSize bytes, of which the first `available` are at data; false with the reason
// in error, or with needMore set (and no error) when a header it needs lies beyond them.
bool Scan(const std::uint8_t* data, std::size_t available, std::size_t fileSize, Layout& out, bool& needMore,
          std::string& error) {
    needMore = false;
    if (available < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool hasFormat = false, hasData = false;
    // Fewer than 8 bytes cannot hold a chunk header, so such a tail is ignored.
    for (std::size_t at = 12; at + 8 <= fileSize;) {
        if (at + 8 > available) {
            needMore = true;
            return false;
        }
        const std::uint8_t* id = data + at;
        std::size_t len = U32(data + at + 4);
        std::size_t body = at + 8;
        // body is at most fileSize here, so the subtraction cannot wrap; body + len could where
        // size_t has 32 bits.
        if (len > fileSize - body) {
            error = "its '" + std::string(reinterpret_cast<const char*>(id), 4) + "' chunk runs past the end";
            return false;
        }
        if (Tag(id, "fmt ")) {
            // Only the format body must lie in the available bytes; a data body is just located.
            if (len > available - body) {
                needMore = true;
                return false;
            }
            if (auto why = ParseFormat(data + body, len, out.fmt)) {
                error = *why;
                return false;
            }
            hasFormat = true;
        } else if (Tag(id, "data")) {
            out.pcmAt = body;
            out.pcmBytes = len;
            hasData = true;
        }
        at = body + len + (len & 1);  // chunks are padded to even sizes
    }
    if (!hasFormat) {
        error = "it has no format chunk";
        return false;
    }
    if (!hasData) {
        error = "it has no data chunk";
        return false;
    }
    return true;
}
}  // namespace

AudioClipPtr WavReader::ReadLength(std::string name, const std::uint8_t* head, std::size_t headSize,
                                   std::size_t fileSize, bool& needMore, std::string& error) {
    Layout l;
    if (!Scan(head, headSize, fileSize, l, needMore, error)) return nullptr;
    // ParseFormat has limited this to 1, 2 or 4, so the division below is never by zero.
    const std::size_t frameBytes = static_cast<std::size_t>(l.fmt.bits / 8 * l.fmt.channels);
    return AudioClip::LengthOnly(std::move(name), AudioClip::ConvertedFrames(l.pcmBytes / frameBytes, l.fmt.rate));
}

AudioClipPtr WavReader::Read(std::string name, const std::uint8_t* data, std::size_t size, std::string& error) {
    Layout l;
    bool needMore = false;
    if (!Scan(data, size, size, l, needMore, error)) return nullptr;
    const Format& fmt = l.fmt;
    const std::uint8_t* pcm = data + l.pcmAt;
    std::size_t bytesPerSample = static_cast<std::size_t>(fmt.bits / 8);
    std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(fmt.channels);
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo hold 2 whole
    // frames, so count is 4.
    std::size_t count = l.pcmBytes / frameBytes * static_cast<std::size_t>(fmt.channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 8-bit input maps 0 to -32768, 128 to 0 and 255 to 32512. In the 16-bit case the cast
        // reads the bits as two's complement, so 0xFFFF becomes -1.
        if (fmt.bits == 8)
            samples[i] = static_cast<std::int16_t>((pcm[i] - 128) * 256);  // 8-bit samples are unsigned
        else
            samples[i] = static_cast<std::int16_t>(U16(pcm + 2 * i));
    }
    return AudioClip::Create(std::move(name), std::move(samples), fmt.channels, fmt.rate);
}

}  // namespace engine
