#pragma once
// Cache hints for loops over many scattered objects: starting the loads of an item a few steps ahead lets them
// overlap with the work on the current one. Hints only; nothing observable changes.

namespace engine {

inline void Prefetch(const void* p) {
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    // As an instruction the optimiser must keep: it counts __builtin_prefetch as no effect at all and may drop it
    // together with the inline function that gives it.
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#elif defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace engine
