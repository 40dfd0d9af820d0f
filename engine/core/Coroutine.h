#pragma once
// Timed sequences as C++20 coroutines. A function returning Coroutine is a sequence body; Component::StartCoroutine
// runs it to its first wait and returns a CoroutineHandle. Inside, co_await one of the waits below, another
// Coroutine (runs nested, to completion) or a CoroutineHandle (waits until that sequence ends).
//
//   Coroutine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//
// Frames and sequence states come from pools, so a sequence that restarts itself every step allocates nothing.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

class Component;

namespace detail {
struct CoState;
void* CoFrameAlloc(std::size_t n);
void CoFrameFree(void* p, std::size_t n);
}  // namespace detail

class Coroutine {
public:
    struct promise_type {
        detail::CoState* state = nullptr;
        std::exception_ptr error;
        Coroutine get_return_object() { return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        static void* operator new(std::size_t n) { return detail::CoFrameAlloc(n); }
        static void operator delete(void* p, std::size_t n) { detail::CoFrameFree(p, n); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(handle_type h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Coroutine() { reset(); }
    bool valid() const { return static_cast<bool>(h_); }
    handle_type release() { return std::exchange(h_, {}); }

    // co_await Coroutine: run it nested inside the awaiting sequence.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(handle_type awaiting);
    void await_resume() const noexcept {}

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle_type h_;
};

// A running sequence; reads as not running once it has ended or been stopped.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    CoroutineHandle(detail::CoState* s, std::uint32_t gen) : s_(s), gen_(gen) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    bool operator==(const CoroutineHandle& o) const { return s_ == o.s_ && gen_ == o.gen_; }
    detail::CoState* state() const { return s_; }
    std::uint32_t generation() const { return gen_; }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Coroutine::handle_type awaiting) const;
    void await_resume() const noexcept {}

private:
    detail::CoState* s_ = nullptr;
    std::uint32_t gen_ = 0;
};

namespace detail {
enum class WaitKind { None, Seconds, Realtime, Frame, Fixed, EndOfFrame, Until, While, Other };
void CoWait(Coroutine::handle_type h, WaitKind kind, Ticks ticks = 0, std::function<bool()> pred = {});
}  // namespace detail

// Resumes in the Update phase of the first frame whose game time is at least s after the wait began (scaled).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::handle_type h) const {
        detail::CoWait(h, detail::WaitKind::Seconds, SecondsToTicks(seconds));
    }
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::handle_type h) const {
        detail::CoWait(h, detail::WaitKind::Realtime, SecondsToTicks(seconds));
    }
    void await_resume() const noexcept {}
};
// Resumes in the next Update phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::handle_type h) const { detail::CoWait(h, detail::WaitKind::Frame); }
    void await_resume() const noexcept {}
};
// Resumes after the next physics step's trigger callbacks.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::handle_type h) const { detail::CoWait(h, detail::WaitKind::Fixed); }
    void await_resume() const noexcept {}
};
// Resumes after this frame's render.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::handle_type h) const { detail::CoWait(h, detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};
// Checked in each Update phase, from the next one on.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::handle_type h) { detail::CoWait(h, detail::WaitKind::Until, 0, std::move(pred)); }
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> pred;
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::handle_type h) { detail::CoWait(h, detail::WaitKind::While, 0, std::move(pred)); }
    void await_resume() const noexcept {}
};

// The engine's side of the sequences: the phase lists and the runner.
class CoroutineScheduler {
public:
    static CoroutineHandle Start(Component* host, Coroutine routine);
    static void Stop(const CoroutineHandle& h);
    enum class Phase { Fixed, Update, EndOfFrame };
    static void ResumePhase(Phase p);
    static std::size_t RunningCount();
    static std::size_t PooledFrameBytes();  // frame bytes held by the pool (for benchmarks)
    static void Reset();
};

}  // namespace engine
