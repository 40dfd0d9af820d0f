#pragma once
// Reads RIFF WAVE files of 8- or 16-bit PCM, mono or stereo, at any rate, into a clip in the clip format.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavReader {
public:
    // Null, with the reason in error, for anything that is not such a file.
    static AudioClipPtr Read(std::string name, const std::uint8_t* data, std::size_t size, std::string& error);
    // The clip's length alone (AudioClip::LengthOnly), from the first bytes of a file of fileSize bytes: its chunks
    // up to the data chunk's header must lie in them. Null, with the reason, for what Read refuses; null with
    // needMore set (and no error) when the header lies further in.
    static AudioClipPtr ReadLength(std::string name, const std::uint8_t* head, std::size_t headSize,
                                   std::size_t fileSize, bool& needMore, std::string& error);
};

}  // namespace engine
