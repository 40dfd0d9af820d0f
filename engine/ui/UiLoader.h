#pragma once
// Builds an interface screen from its JSON widget tree (the format is in docs/ui-format.md). The tree is built
// held, references between widgets are bound, then it is woken, unless the caller holds a build scope open (a
// scene builder), in which case the caller wakes it. Bad input (JSON syntax, unknown fields, wrong types,
// references to missing widgets, malformed clips) builds nothing and yields a tree whose error names the file and
// the widget path; a sprite that is not registered only logs a warning and draws a placeholder.
#include <string>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/ui/UiTree.h"

namespace engine {

class UiLoader {
public:
    // path is an asset path (assets/ui/lobby.json is "ui/lobby.json"); the tree's root goes under parent.
    static UiTree Load(std::string_view path, Transform* parent = nullptr);
    // file labels the messages.
    static UiTree LoadFromString(std::string_view jsonText, std::string file, Transform* parent = nullptr);
};

}  // namespace engine
