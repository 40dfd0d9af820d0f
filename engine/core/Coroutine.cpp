/*
 * Runs coroutine sequences and resumes them phase by phase. Each sequence is a pooled CoState
 * holding a stack of coroutine frames, innermost last; Start calls Run, which resumes the top
 * frame until the sequence waits, ends or is stopped. CoWait queues an Entry in one of three lists
 * that ResumePhase goes through, while a wait on another sequence is kept by that sequence and
 * released by its Finish. The pools and lists are shared statics without locks, so all of this
 * belongs on one thread.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace detail {

struct CoState {
    // Goes up by one whenever the state is released, so handles and entries made for an earlier
    // sequence stop matching.
    std::uint32_t gen = 0;
    bool active = false;
    bool stopped = false;
    bool pushed = false;  // a nested body was pushed during the last resume
    int running = 0;      // resume depth
    Handle<Component> host;
    Component* hostRaw = nullptr;
    std::vector<Coroutine::handle_type> stack;
    WaitKind wait = WaitKind::None;
    Ticks due = 0;
    std::function<bool()> pred;
    std::vector<CoroutineHandle> waiters;  // sequences waiting for this one to end
    CoState* nextFree = nullptr;
};

namespace {

// Frame pool: size classes of 64 bytes, freelists never returned to the system.
struct FramePool {
    std::vector<std::vector<void*>> free;
    std::size_t held = 0;
    ~FramePool() {
        for (auto& l : free)
            for (void* p : l) ::operator delete(p);
    }
};
FramePool& Frames() {
    static FramePool p;
    return p;
}
// Rounds up to whole 64-byte blocks: 64 bytes give class 1, 65 give class 2.
std::size_t ClassOf(std::size_t n) { return (n + 63) / 64; }

struct StatePool {
    // Held by pointer, so a state's address survives growth of the vector; handles and entries
    // keep raw pointers and read gen even after their sequence has ended.
    std::vector<std::unique_ptr<CoState>> all;
    CoState* free = nullptr;
};
StatePool& States() {
    static StatePool p;
    return p;
}

struct Entry {
    CoState* s;
    std::uint32_t gen;
    std::uint64_t seq;
};
struct Lists {
    std::vector<Entry> fixed, update, endOfFrame;
    std::vector<Entry> passBuf, keepBuf;  // reused so a pass allocates nothing
    std::uint64_t seq = 0;
    std::size_t running = 0;
};
Lists& L() {
    static Lists l;
    return l;
}

CoState* AllocState() {
    auto& p = States();
    CoState* s = p.free;
    if (s) {
        p.free = s->nextFree;
    } else {
        p.all.push_back(std::make_unique<CoState>());
        s = p.all.back().get();
    }
    s->nextFree = nullptr;
    s->active = true;
    s->stopped = false;
    s->pushed = false;
    s->running = 0;
    s->wait = WaitKind::None;
    ++L().running;
    return s;
}

void Run(CoState* s);

void Finish(CoState* s) {
    for (auto it = s->stack.rbegin(); it != s->stack.rend(); ++it) it->destroy();
    s->stack.clear();
    s->pred = nullptr;
    s->active = false;
    s->host.reset();
    s->hostRaw = nullptr;
    ++s->gen;
    --L().running;
    // Taken out before s joins the free list, since a resumed waiter may start a sequence that
    // reuses s at once.
    auto waiters = std::move(s->waiters);
    s->waiters.clear();
    s->nextFree = States().free;
    States().free = s;
    for (auto& w : waiters)
        if (w.running() && w.state()->wait == WaitKind::Other) {
            w.state()->wait = WaitKind::None;
            Run(w.state());
        }
}

// Finish runs only when the depth is back at 0, because it destroys the frames, and a body that
// stops its own sequence is still executing in one.
void Run(CoState* s) {
    ++s->running;
    bool finished = false;
    while (!s->stopped) {
        auto h = s->stack.back();
        s->pushed = false;
        h.resume();
        if (s->stopped) break;
        if (h.done()) {
            // The promise lives in the frame, so the error has to be copied out before destroy.
            auto err = h.promise().error;
            h.destroy();
            s->stack.pop_back();
            if (err) {
                try {
                    std::rethrow_exception(err);
                } catch (const std::exception& ex) {
                    Log::Exception(std::string("Exception in coroutine: ") + ex.what());
                } catch (...) {
                    Log::Exception("Exception in coroutine");
                }
                // An exception ends the whole sequence; the bodies awaiting this one do not see
                // it.
                s->stopped = true;
                break;
            }
            if (s->stack.empty()) {
                finished = true;
                break;
            }
            continue;  // the parent resumes past its co_await
        }
        if (s->pushed) continue;  // start the nested body
        break;                    // waiting
    }
    --s->running;
    if ((s->stopped || finished) && s->running == 0) Finish(s);
}

std::vector<Entry>& ListFor(WaitKind k) {
    switch (k) {
        case WaitKind::Fixed:
            return L().fixed;
        case WaitKind::EndOfFrame:
            return L().endOfFrame;
        default:
            return L().update;
    }
}

// Frame, Fixed and EndOfFrame waits are due whenever their list is visited. An empty predicate is
// due as well, so it cannot hold a sequence forever.
bool Due(CoState* s) {
    switch (s->wait) {
        case WaitKind::Seconds:
            return Time::timeTicks() >= s->due;
        case WaitKind::Realtime:
            return Time::unscaledTimeTicks() >= s->due;
        case WaitKind::Until:
            return !s->pred || s->pred();
        case WaitKind::While:
            return !s->pred || !s->pred();
        default:
            return true;
    }
}

}  // namespace

void* CoFrameAlloc(std::size_t n) {
    auto& p = Frames();
    std::size_t c = ClassOf(n);
    if (c < p.free.size() && !p.free[c].empty()) {
        void* m = p.free[c].back();
        p.free[c].pop_back();
        p.held -= c * 64;
        return m;
    }
    return ::operator new(c * 64);
}

// n must be the size given to CoFrameAlloc, as the class is worked out from it again rather than
// stored.
void CoFrameFree(void* m, std::size_t n) {
    auto& p = Frames();
    std::size_t c = ClassOf(n);
    if (p.free.size() <= c) p.free.resize(c + 1);
    p.free[c].push_back(m);
    p.held += c * 64;
}

void CoWait(Coroutine::handle_type h, WaitKind kind, Ticks ticks, std::function<bool()> pred) {
    CoState* s = h.promise().state;
    // A stopped sequence queues nothing; Run sees the flag once the body suspends.
    if (!s || s->stopped) return;
    s->wait = kind;
    s->pred = std::move(pred);
    if (kind == WaitKind::Seconds) s->due = Time::timeTicks() + ticks;
    if (kind == WaitKind::Realtime) s->due = Time::unscaledTimeTicks() + ticks;
    ListFor(kind).push_back({s, s->gen, ++L().seq});
}

}  // namespace detail

using detail::CoState;

// Hands the child frame to the sequence instead of resuming it here; Run sees pushed and starts it
// from its own loop. After release the stack owns the frame, not this object.
void Coroutine::await_suspend(handle_type awaiting) {
    CoState* s = awaiting.promise().state;
    handle_type child = release();
    if (!s || s->stopped) {
        child.destroy();
        return;
    }
    child.promise().state = s;
    s->stack.push_back(child);
    s->pushed = true;
}

bool CoroutineHandle::running() const { return s_ && s_->gen == gen_ && s_->active && !s_->stopped; }

// No list entry is made: Finish of the awaited sequence resumes this one directly, also when that
// sequence was stopped. await_ready lets only a running handle get this far, so s_ is set.
void CoroutineHandle::await_suspend(Coroutine::handle_type awaiting) const {
    CoState* s = awaiting.promise().state;
    if (!s || s->stopped) return;
    s->wait = detail::WaitKind::Other;
    s_->waiters.push_back({s, s->gen});
}

CoroutineHandle CoroutineScheduler::Start(Component* host, Coroutine routine) {
    if (!routine.valid()) return {};
    CoState* s = detail::AllocState();
    s->host = host;
    s->hostRaw = host;
    auto h = routine.release();
    h.promise().state = s;
    s->stack.push_back(h);
    CoroutineHandle handle{s, s->gen};
    // Forget handles of sequences that have ended so the host's list stays short.
    auto& list = host->coroutines_;
    list.erase(std::remove_if(list.begin(), list.end(), [](const CoroutineHandle& c) { return !c.running(); }),
               list.end());
    // Listed before it runs, so a body that calls StopAllCoroutines before its first wait stops
    // itself too.
    list.push_back(handle);
    detail::Run(s);
    return handle.running() ? handle : CoroutineHandle{};
}

void CoroutineScheduler::Stop(const CoroutineHandle& h) {
    if (!h.running()) return;
    CoState* s = h.state();
    s->stopped = true;
    if (s->running == 0) detail::Finish(s);
}

void CoroutineScheduler::ResumePhase(Phase p) {
    using detail::Entry;
    auto& lists = detail::L();
    std::vector<Entry>& list = p == Phase::Fixed ? lists.fixed : p == Phase::Update ? lists.update : lists.endOfFrame;
    if (list.empty()) return;
    // Waits begun during this pass go to the fresh list and resume in the next pass, never this one.
    std::vector<Entry>& pass = lists.passBuf;
    std::vector<Entry>& keep = lists.keepBuf;
    pass.clear();
    keep.clear();
    pass.swap(list);
    for (std::size_t i = 0; i < pass.size(); ++i) {
        Entry e = pass[i];
        CoState* s = e.s;
        // Stop leaves entries in the lists, so a stale one is recognised here by its generation or
        // flags.
        if (s->gen != e.gen || !s->active || s->stopped) continue;
        if (s->wait == detail::WaitKind::Other || s->wait == detail::WaitKind::None) continue;
        if (!detail::Due(s)) {
            keep.push_back(e);
            continue;
        }
        s->wait = detail::WaitKind::None;
        s->pred = nullptr;
        detail::Run(s);
    }
    // Not-yet-due entries keep their earlier place ahead of waits begun during the pass.
    keep.insert(keep.end(), list.begin(), list.end());
    // If A was not due and B ran and waited again in this phase, the list now reads A, B.
    list.swap(keep);
}

std::size_t CoroutineScheduler::RunningCount() { return detail::L().running; }
std::size_t CoroutineScheduler::PooledFrameBytes() { return detail::Frames().held; }

void CoroutineScheduler::Reset() {
    auto& lists = detail::L();
    for (auto& st : detail::States().all)
        if (st->active) {
            st->stopped = true;
            if (st->running == 0) detail::Finish(st.get());
        }
    // Cleared after the loop, since Finish may resume a waiter that queues a new wait.
    lists.fixed.clear();
    lists.update.clear();
    lists.endOfFrame.clear();
}

}  // namespace engine
