#pragma once
// Marks the root of a tree UiLoader built with the file it came from, so checks over live screens can name the
// file and the widget path of what they find.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class UiFile : public Component {
public:
    std::string file;  // asset path, "ui/Market.json"
};

}  // namespace engine
