/*
 * Resolves widget names and paths to live objects. FindObject, PathOf and RequireObject share
 * Lookup, so they agree on which widget a query means; a miss gives null, an empty string or a
 * UiBindingError respectively.
 */
#include "engine/ui/UiTree.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

const std::pair<std::string, Handle<GameObject>>* UiTree::Lookup(std::string_view q) const {
    if (q.empty()) return nullptr;
    for (const auto& w : widgets_) {
        std::string_view p = w.first;
        // A tail must start right after a slash: in "Root/Panel/Play", "Play" matches because
        // character 15 - 4 - 1 = 10 is '/', while "lay" does not.
        bool match =
            p == q || (p.size() > q.size() && p.substr(p.size() - q.size()) == q && p[p.size() - q.size() - 1] == '/');
        // A widget whose object is gone is passed over, letting a later match answer.
        if (match && w.second.get()) return &w;
    }
    return nullptr;
}

GameObject* UiTree::FindObject(std::string_view q) const {
    auto* w = Lookup(q);
    return w ? w->second.get() : nullptr;
}

std::string UiTree::PathOf(std::string_view q) const {
    auto* w = Lookup(q);
    return w ? w->first : std::string();
}

GameObject* UiTree::RequireObject(std::string_view q) const {
    if (!ok())
        throw UiBindingError(file_ + ": not loaded (" + error_ + "), so widget '" + std::string(q) + "' is missing");
    if (GameObject* go = FindObject(q)) return go;
    throw UiBindingError(file_ + ": widget '" + std::string(q) + "' not found");
}

std::string UiTree::TypeName(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : t.name();
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

}  // namespace engine
