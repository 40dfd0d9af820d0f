#pragma once
// The game's music: one seamless loop per track, each with its own tempo, key and band.
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

struct Track {
    std::string name;
    std::string description;
    Stereo (*make)();
};

const std::vector<Track>& Tracks();

}  // namespace sfx
