/*
 * Looks up scene names in a table generated from the enumeration's own list, which keeps both
 * aligned.
 */
#include "data/SceneName.h"

#include <array>

namespace {
constexpr std::array<std::string_view, SceneNameCount> kNames{MC_SCENE_NAMES(MC_ENUM_TEXT)};
}  // namespace

std::string ToString(SceneName name) {
    // A negative value becomes a huge index here and so fails the same bound.
    auto i = static_cast<std::size_t>(name);
    return i < kNames.size() ? std::string(kNames[i]) : std::string();
}
