/*
 * Keeps the layer names in one process-wide list where a name's position is its id, so lookups are
 * linear searches and existing ids hold while names are appended.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int SortingLayers::NameToID(std::string_view name) {
    auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    // The size is read after the append: with only Default present, a new name gets id 1.
    names.emplace_back(name);
    return static_cast<int>(names.size()) - 1;
}

bool SortingLayers::Has(std::string_view name) {
    auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string SortingLayers::IDToName(int id) {
    auto& names = Names();
    if (id < 0 || id >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(id)];
}

const std::vector<std::string>& SortingLayers::names() { return Names(); }

void SortingLayers::ResetForTests() { Names() = {"Default"}; }

}  // namespace engine
