// The bench binary's global operator new and delete: malloc and free, counting each allocation of the calling
// thread (in all, and inside physics steps).
#include "AllocCounter.h"

#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// One per thread, so counting needs no lock and other threads' allocations stay out of the
// figures.
thread_local bench::AllocCount t_count;
thread_local std::int64_t t_lastStep = -1;

// Runs inside operator new: anything called here that itself used new would re-enter this
// function.
void Count() {
    ++t_count.all;
    if (!engine::Time::inFixedTimeStep()) return;
    ++t_count.inSteps;
    const std::int64_t step = engine::Engine::get().physicsStepIndex();
    // A step is counted once however often it allocates: three allocations in step 5 and one in
    // step 6 add 4 to inSteps but 2 to stepsAllocating.
    if (step != t_lastStep) {
        t_lastStep = step;
        ++t_count.stepsAllocating;
    }
}

void* Allocate(std::size_t size) {
    Count();
    // malloc(0) may return null, which OrThrow would take for exhausted memory, so an empty
    // request asks for one byte.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count();
    const auto a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64
    // become 128.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

// For the throwing forms of new; the nothrow forms hand the null straight to their caller.
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

// Returns a copy, so a caller can take one before and one after some work and subtract.
bench::AllocCount bench::Allocations() { return t_count; }

void* operator new(std::size_t n) { return OrThrow(Allocate(n)); }
void* operator new[](std::size_t n) { return OrThrow(Allocate(n)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return OrThrow(AllocateAligned(n, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return OrThrow(AllocateAligned(n, a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}

// free releases blocks from both malloc and aligned_alloc, so every form of delete can ignore the
// size and alignment it is given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
