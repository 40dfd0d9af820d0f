/*
 * Gives components their enable switch, coroutines and delayed calls, handing most of the work to
 * Engine and CoroutineScheduler with this component as the owner. The default per-frame bodies
 * mark a byte shared by the class, which Engine's frame loops read to drop its components from
 * that callback's list.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

namespace {
// Bit n stands for callback n, so callback 2 ors in 4.
void MarkEmpty(std::uint8_t* empty, int callback) {
    if (empty) *empty = static_cast<std::uint8_t>(*empty | (1u << callback));
}
}  // namespace

void Component::FixedUpdate() { MarkEmpty(emptyFrameCallbacks_, Engine::kFixedUpdate); }
void Component::Update() { MarkEmpty(emptyFrameCallbacks_, Engine::kUpdate); }
void Component::LateUpdate() { MarkEmpty(emptyFrameCallbacks_, Engine::kLateUpdate); }
void Component::OnGUI() { MarkEmpty(emptyFrameCallbacks_, Engine::kOnGUI); }

const std::string& Component::name() const {
    static const std::string empty;
    return go_ ? go_->name : empty;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is kept even when this returns early: waking or activating the object later reads
    // enabled_ and calls OnEnable then.
    if (!go_ || go_->held() || !go_->activeInHierarchy() || destroyPending()) return;
    Engine& e = Engine::get();
    if (on) {
        e.wakeComponent(this);
    } else if (enableCalled_) {
        // Cleared first, so isActiveAndEnabled is already false inside OnDisable.
        enableCalled_ = false;
        OnDisable();
    }
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    // Only the object's state counts, so a disabled component may still start one.
    if (!go_ || !go_->activeInHierarchy() || destroyPending()) {
        Log::Warning("Coroutine couldn't be started because the object '" + name() + "' is inactive");
        return {};
    }
    return CoroutineScheduler::Start(this, std::move(routine));
}

void Component::StopCoroutine(const CoroutineHandle& h) { CoroutineScheduler::Stop(h); }

void Component::StopAllCoroutines() {
    // Stopping a sequence can resume others waiting on it, and those may start coroutines here, so
    // the loop walks a list of its own.
    auto list = std::move(coroutines_);
    coroutines_.clear();
    for (auto& h : list) CoroutineScheduler::Stop(h);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    Engine::get().AddInvoke(this, std::move(name), SecondsToTicks(delaySeconds), 0, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float rateSeconds, std::function<void()> fn) {
    // The engine treats a rate of 0 as a single call, so the rate is at least one tick.
    Ticks rate = std::max<Ticks>(1, SecondsToTicks(rateSeconds));
    Engine::get().AddInvoke(this, std::move(name), SecondsToTicks(delaySeconds), rate, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { Engine::get().CancelInvokes(this, name, false); }
void Component::CancelInvoke() { Engine::get().CancelInvokes(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return Engine::get().HasInvoke(this, name, false); }
bool Component::IsInvoking() const { return Engine::get().HasInvoke(this, {}, true); }

}  // namespace engine
