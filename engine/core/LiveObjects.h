#pragma once
// How much the running engine holds: objects, components, running coroutines and tweens. Soak runs compare it
// between levels, at the same quiet point, to catch what a level leaves behind.
#include <cstddef>
#include <string>

namespace engine {

struct LiveObjects {
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t coroutines = 0;
    std::size_t tweens = 0;

    // All zero without a running engine.
    static LiveObjects Count();
    bool operator==(const LiveObjects&) const = default;
    std::string ToString() const;  // "objects 12, components 30, coroutines 2, tweens 0"
};

}  // namespace engine
