/*
 * Builds the name table from the enumeration's own list, so a value indexes its own name.
 */
#include "platform/audio/MusicName.h"

#include <array>

namespace {
constexpr std::array<std::string_view, MusicNameCount> kNames{MC_MUSIC_NAMES(MC_ENUM_TEXT)};
}  // namespace

std::string_view MusicNameText(MusicName name) {
    auto i = static_cast<int>(name);
    return i >= 0 && i < MusicNameCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}
