#pragma once
// Sorting layers by name, drawn in list order ("Default" first). The game names its layers where it uses them: an
// unknown name is added at the end, so declaring them once at start-up in drawing order fixes the order.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Position of the layer in the list; an unknown name is added at the end.
    static int NameToID(std::string_view name);
    static int Add(std::string_view name) { return NameToID(name); }
    static bool Has(std::string_view name);
    // Empty for an id outside the list.
    static std::string IDToName(int id);
    static const std::vector<std::string>& names();
    static void ResetForTests();
};

}  // namespace engine
