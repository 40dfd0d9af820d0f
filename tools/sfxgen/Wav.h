#pragma once
// Writes 16-bit PCM WAVE files at the synthesiser's rate.
#include <filesystem>

#include "Dsp.h"

namespace sfx {

// Samples are clamped to [-1, 1]; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Mono& mono);
bool WriteWav(const std::filesystem::path& path, const Stereo& stereo);

}  // namespace sfx
