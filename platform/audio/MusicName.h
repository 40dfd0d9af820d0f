#pragma once
// Music tracks by name; each selects the music controller's clip of the same name.
#include <string_view>

enum class MusicName {
    bg_lobby = 0,
    bg_chapter1 = 1,
    bg_chapter2 = 2,
    bg_chapter3 = 3,
    bg_chapter4 = 4,
    bg_chapter5 = 5,
    bg_chapter6 = 6,
    bg_chapter7 = 7,
    loading = 8,
};

inline constexpr int MusicNameCount = 9;

// The value's name ("bg_lobby" …), under which its clip is registered; empty for a value outside the enumeration.
std::string_view MusicNameText(MusicName name);
