#pragma once
// Music tracks by name; each selects the music controller's clip of the same name. The value is the member's place
// in the list, from 0.
#include <string_view>

#include "engine/core/EnumNames.h"

#define MC_MUSIC_NAMES(X) \
    X(bg_lobby)           \
    X(bg_chapter1)        \
    X(bg_chapter2)        \
    X(bg_chapter3)        \
    X(bg_chapter4)        \
    X(bg_chapter5)        \
    X(bg_chapter6)        \
    X(bg_chapter7)        \
    X(loading)

enum class MusicName { MC_MUSIC_NAMES(MC_ENUM_MEMBER) };

inline constexpr int MusicNameCount = 0 MC_MUSIC_NAMES(MC_ENUM_ONE);

// The value's name ("bg_lobby" …), under which its clip is registered; empty for a value outside the enumeration.
std::string_view MusicNameText(MusicName name);
