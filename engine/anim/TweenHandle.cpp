/*
 * Forwards settings and commands to a tween through a weak pointer, so holding a handle never
 * keeps a tween alive. Nearly all calls go through get, which hides a killed tween and turns the
 * call into a no-op. Setters return the handle itself, so a chain stays valid even when there is
 * no tween behind it.
 */
#include "engine/anim/TweenHandle.h"

namespace engine {

std::shared_ptr<Tween> TweenHandle::get() const {
    auto t = t_.lock();
    // A killed tween can stay in the system's list until the next cleanup, so a successful lock
    // alone does not mean it is alive.
    return t && !t->killed() ? t : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease e) {
    if (auto t = get()) t->SetEase(e);
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Elapsed time includes the delay, so changing the delay of a running tween shifts its
    // position.
    if (auto t = get()) t->SetDelay(seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto t = get()) t->SetLoops(loops, type);
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (auto t = get()) t->SetUnscaled(unscaled);
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    // Read only when the tween starts; later changes leave its end value as it is.
    if (auto t = get()) t->SetRelative(relative);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(Object* target) {
    if (auto t = get()) t->SetTarget(target);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(Transform* target) {
    if (auto t = get()) t->SetTarget(target);
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    // There is one slot per event, so a second call replaces the first callback.
    if (auto t = get()) t->onStart = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (auto t = get()) t->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    if (auto t = get()) t->onStepComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto t = get()) t->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (auto t = get()) t->onKill = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // The local shared pointer keeps the tween alive while its callbacks run.
    if (auto t = get()) t->Kill(complete);
}
void TweenHandle::Pause() {
    if (auto t = get()) t->Pause();
}
void TweenHandle::Play() {
    if (auto t = get()) t->Play();
}

bool TweenHandle::IsActive() const { return get() != nullptr; }
bool TweenHandle::IsPlaying() const {
    auto t = get();
    return t && !t->paused();
}
float TweenHandle::Elapsed(bool includeLoops) const {
    // Locks directly instead of using get, so a killed tween can still be asked for its time until
    // it is freed; after that the result is 0.
    auto t = t_.lock();
    return t ? t->Elapsed(includeLoops) : 0.0f;
}
int TweenHandle::CompletedLoops() const {
    auto t = t_.lock();
    return t ? t->CompletedLoops() : 0;
}

}  // namespace engine
