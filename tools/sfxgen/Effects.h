#pragma once
// The game's sound effects as recipes: each names its clip, says what it sounds like and how loud it peaks.
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

struct Effect {
    std::string name;
    std::string description;
    double peakDb;  // the level the finished clip is scaled to peak at
    bool loop;      // played looping: its end runs seamlessly into its start
    Mono (*make)();
};

const std::vector<Effect>& Effects();

}  // namespace sfx
