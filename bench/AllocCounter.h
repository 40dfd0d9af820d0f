#pragma once
// Heap allocations made on this thread, counted by the bench binary's own global operator new: in all, and within
// physics steps (while the engine is inside one), so a benchmark can show a step allocates nothing in steady play.
#include <cstdint>

namespace bench {

struct AllocCount {
    std::uint64_t all = 0;
    std::uint64_t inSteps = 0;
    std::uint64_t stepsAllocating = 0;  // physics steps in which at least one allocation was made
};

// The counts so far on the calling thread.
AllocCount Allocations();

}  // namespace bench
