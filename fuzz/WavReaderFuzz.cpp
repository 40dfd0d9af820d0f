// Sound files come from the assets folder, which a player can edit: the reader must reject anything malformed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto clip = engine::WavReader::Read("fuzz", data, size, error);
    if (!clip && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
