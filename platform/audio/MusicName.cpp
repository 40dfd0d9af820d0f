/*
 * Turns a track's number into its clip name through a table in enumeration order; the two must be
 * extended together with the count.
 */
#include "platform/audio/MusicName.h"

#include <array>

namespace {
constexpr std::array<std::string_view, MusicNameCount> kNames{
    "bg_lobby",    "bg_chapter1", "bg_chapter2", "bg_chapter3", "bg_chapter4",
    "bg_chapter5", "bg_chapter6", "bg_chapter7", "loading",
};
}  // namespace

std::string_view MusicNameText(MusicName name) {
    auto i = static_cast<int>(name);
    return i >= 0 && i < MusicNameCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}
