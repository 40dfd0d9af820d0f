/*
 * Looks a sound's name up in a table built from the same list as the enumeration, so both keep one
 * order.
 */
#include "platform/audio/SoundName.h"

#include <array>

namespace {
constexpr std::array<std::string_view, SoundNameCount> kNames{MC_SOUND_NAMES(MC_ENUM_TEXT)};
}  // namespace

std::string_view SoundNameText(SoundName name) {
    auto i = static_cast<int>(name);
    return i >= 0 && i < SoundNameCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}
