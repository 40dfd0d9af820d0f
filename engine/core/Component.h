#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the lifecycle callbacks below in the order
// the frame loop defines; a component that does not override one pays only a virtual call (for the per-frame
// callbacks, only once: see below).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and woken. Inline: every renderer and graphic asks each frame.
    bool isActiveAndEnabled() const { return enableCalled_; }
    bool started() const { return started_; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default bodies of the four per-frame callbacks tell the engine that the class leaves them empty, so the
    // frame loops stop visiting it there; an override must not call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnGUI();
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // An engine message (from the platform) naming this object; return true when this component handles method.
    virtual bool OnMessage(std::string_view /*method*/, std::string_view /*text*/) { return false; }

    // Coroutines hosted by this component. Starting runs the body up to its first wait before returning.
    // Starting on an inactive object logs a warning and returns an empty handle.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& h);
    void StopAllCoroutines();

    // Delayed calls on the game clock (scaled). name identifies them for CancelInvoke/IsInvoking.
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delaySeconds, float rateSeconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class CoroutineScheduler;
    GameObject* go_ = nullptr;
    std::uint64_t creationSeq_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    // Shared by every component of this class (set when attached): bit i is set once the default body of
    // per-frame callback i (Engine::FrameCallback) has run, i.e. the class does not override it.
    std::uint8_t* emptyFrameCallbacks_ = nullptr;
    std::vector<CoroutineHandle> coroutines_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}
// Inline: behaviours reach their transform many times a step.
inline Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
}  // namespace engine
