// Interface trees are files too: any text must either build a tree or build nothing and say where it went wrong,
// without exhausting the stack on deep nesting.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* eng = [] {
        engine::Log::SetEcho(false);
        return new engine::Engine();
    }();
    if (size > 1 << 16) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::UiTree tree = engine::UiLoader::LoadFromString(text, "ui/fuzz.json");
    if (!tree.ok()) {
        if (tree.error().rfind("ui/fuzz.json", 0) != 0) __builtin_trap();
        if (tree.root()) __builtin_trap();  // a refused file builds nothing
    } else if (!tree.root()) {
        __builtin_trap();
    } else {
        engine::GameObject::Destroy(tree.root());
    }
    eng->FlushDestroyed();
    return 0;
}
