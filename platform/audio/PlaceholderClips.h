#pragma once
// Stand-in sounds until the real clips exist: every effect, track and in-level clip the game names gets a short
// synthesised tone of its own (tracks get a looping melodic phrase), so nothing is silent by accident and each is
// told apart by ear. A clip registered under the name always wins, so real clips replace these by registering.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

class PlaceholderClips {
public:
    // The clip registered under name; else the name's stand-in, registered under it. Null (logged) for a name with
    // no stand-in and no clip.
    static engine::AudioClipPtr Get(std::string_view name);
    // The name's stand-in, freshly built and not registered; null for a name without one.
    static engine::AudioClipPtr Make(std::string_view name);
    // Every name that has a stand-in.
    static std::vector<std::string> Names();
};
