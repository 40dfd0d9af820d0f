// The bench binary's global operator new and delete: malloc and free, counting each allocation of the calling
// thread (in all, and inside physics steps). With MC_BENCH_ALLOC_SITES set, the call stacks of the allocations made
// inside steps are gathered too and the most frequent printed at exit (for finding what to pool).
#include "AllocCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// One copy per thread, so counting needs no lock and a benchmark sees only the allocations of the
// thread it runs on.
thread_local bench::AllocCount t_count;
// Index of the last step counted as allocating; -1 lets step 0 count as a new one.
thread_local std::int64_t t_lastStep = -1;

struct Sites {
    static constexpr int kDepth = 10;
    struct Stack {
        void* frames[kDepth];
        bool operator<(const Stack& o) const {
            return std::lexicographical_compare(frames, frames + kDepth, o.frames, o.frames + kDepth);
        }
    };
    std::map<Stack, long> counts;
    // Runs at program exit, as the one instance is a function-local static: turns the map into
    // (count, stack) pairs, sorts them by falling count and prints at most 12.
    ~Sites() {
        std::vector<std::pair<long, Stack>> top;
        for (auto& [stack, n] : counts) top.push_back({n, stack});
        std::sort(top.begin(), top.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < top.size() && i < 12; ++i) {
            std::fprintf(stderr, "%ld allocations in steps from:\n", top[i].first);
            // Leaves out the three innermost frames, nearest the counting code, and writes the
            // other seven straight to descriptor 2, stderr.
            backtrace_symbols_fd(top[i].second.frames + 3, kDepth - 3, 2);
        }
    }
};

// Inserting into the map allocates, which comes back here through operator new and Count; the
// per-thread flag ends that recursion. Such nested allocations still raise the counters.
void RecordSite() {
    static const bool on = std::getenv("MC_BENCH_ALLOC_SITES") != nullptr;
    thread_local bool inside = false;
    if (!on || inside) return;
    inside = true;
    static Sites sites;
    // Zeroed, so a stack shallower than kDepth has null tail entries and equal stacks compare
    // equal.
    Sites::Stack s{};
    backtrace(s.frames, Sites::kDepth);
    ++sites.counts[s];
    inside = false;
}

void Count() {
    ++t_count.all;
    if (!engine::Time::inFixedTimeStep()) return;
    ++t_count.inSteps;
    RecordSite();
    // A step counts once however often it allocates: three allocations in step 5 and one in step 6
    // add 4 to inSteps and 2 to stepsAllocating (with site gathering off).
    const std::int64_t step = engine::Engine::get().physicsStepIndex();
    if (step != t_lastStep) {
        t_lastStep = step;
        ++t_count.stepsAllocating;
    }
}

void* Allocate(std::size_t size) {
    Count();
    // malloc(0) may return null, which OrThrow would take for a failure, so an empty request asks
    // for one byte.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count();
    const auto a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 become 128.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

// Returns a copy of running totals that are never reset; the difference of two calls measures what
// lies between them.
bench::AllocCount bench::Allocations() { return t_count; }

void* operator new(std::size_t n) { return OrThrow(Allocate(n)); }
void* operator new[](std::size_t n) { return OrThrow(Allocate(n)); }
// The nothrow forms skip OrThrow and hand a null back to the caller.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return OrThrow(AllocateAligned(n, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return OrThrow(AllocateAligned(n, a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}

// Memory from both malloc and aligned_alloc goes back through free, so every form of delete
// ignores size and alignment.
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
