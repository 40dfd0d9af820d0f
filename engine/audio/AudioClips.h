#pragma once
// Clips by name, so game code and scenes can refer to sounds the way a designer names them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    // Adds or replaces; a clip already playing keeps playing.
    static void Register(std::string name, AudioClipPtr clip);
    // Null, with a warning, when nothing has that name.
    static AudioClipPtr Get(std::string_view name);
    static bool Has(std::string_view name);

    // Reads a WAV file by its path below the asset root and registers it; null, with an error naming the clip and
    // the file, when it cannot. While the engine's back end plays nothing, only the length is read.
    static AudioClipPtr LoadWav(std::string name, std::string_view assetPath);
    // The clip registered under name; else the file "audio/<name>.wav" below the asset roots, read on this first
    // use and registered. Null when neither exists, with one error naming the clip and the file (later calls for
    // the same name stay quiet), so a missing sound plays nothing.
    static AudioClipPtr Named(std::string_view name);
    // Builds a clip from interleaved PCM of 1 or 2 channels at any rate and registers it.
    static AudioClipPtr FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int rate);

    // Forgets the clips registered as a length only (read for a back end that plays nothing), so that a back end
    // that plays samples reads them again in full.
    static void DropLengthOnly();
    static void Clear();
};

}  // namespace engine
