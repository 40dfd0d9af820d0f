#pragma once
// The runtime: owns every object, runs the frame loop and the systems (input, scenes, physics, animation, render,
// audio) at their fixed places in it.
//
// Frame order:
//  1. input and platform messages delivered
//  2. scene changes requested last frame applied
//  3. physics steps while accumulated game time >= step (at most 5): pending Starts, FixedUpdate, trigger detection
//     and callbacks, coroutines waiting for the step, removal of objects destroyed during the step
//  4. pending Starts, Update, coroutines due, Invokes due, tweens and animations, removal
//  5. LateUpdate, OnGUI, render, end-of-frame coroutines, removal
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A subsystem with hooks at fixed places of the frame. Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void DeliverInput() {}       // phase 1
    virtual void ApplySceneChanges() {}  // phase 2
    virtual void PhysicsStep() {}        // phase 3, after FixedUpdate
    virtual void FrameUpdate() {}        // phase 4, after Invokes: tweens, animations, audio
    virtual void Render() {}             // phase 5, after LateUpdate and OnGUI
    virtual void EndFrame() {}           // phase 5, after end-of-frame coroutines and removal
    virtual void OnObjectRemoved(GameObject* /*go*/) {}
};

// Builds a fresh object tree: a copy of the template.
using Prefab = std::function<GameObject*(Transform* parent)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: transforms ask on every change.
    static Engine& get() { return *instance_; }
    static bool exists() { return instance_ != nullptr; }

    // The per-frame component callbacks, in frame order.
    enum FrameCallback { kFixedUpdate, kUpdate, kLateUpdate, kOnGUI, kFrameCallbacks };

    // One frame of realDelta ticks (clamped to Time::kMaxFrameTicks, scaled by the time scale).
    void Frame(Ticks realDelta);
    void RunFrames(int n, Ticks delta = kTicksPerSecond / 60);

    void AddSystem(std::unique_ptr<EngineSystem> s);
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Objects created while a build scope is open are held: they wake only through Wake (or when the outermost
    // scope of Instantiate ends).
    struct BuildScope {
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    // Releases a held tree and runs Awake and OnEnable of its active components, in creation order.
    void Wake(GameObject* root);
    // Builds the prefab's tree, then wakes it: Awake and OnEnable run before this returns.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // Objects in creation order (including those marked for destruction until removed).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t componentCount() const { return components_.size(); }

    // Scenes.
    Scene* CreateScene(const std::string& name);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    Scene* persistentScene();
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Destroys the scene's objects now (their OnDisable/OnDestroy run) and forgets the scene.
    void UnloadSceneNow(Scene* s);
    // The scene new root objects join while a scene builder runs (null: the active scene).
    void SetBuildingScene(Scene* s) { buildingScene_ = s; }
    Scene* buildingScene() const { return buildingScene_; }
    // The building scene, else the active one (made when none is loaded).
    Scene* sceneForNewObjects();

    // Removal of objects marked for destruction (the engine does this at the end of each step or phase).
    void FlushDestroyed();

    // Platform messages: queued, delivered at the start of the next frame.
    void QueueMessage(std::string objectName, std::string method, std::string text);

    // Application state.
    void SetFocus(bool focused);
    bool focused() const { return focused_; }
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Orderly end: every OnDisable/OnDestroy runs, then onQuitCommit (pending preference writes), once.
    void Shutdown();
    Event<>& onQuitCommit() { return onQuitCommit_; }
    Event<bool>& onFocusChanged() { return onFocusChanged_; }

    std::int64_t physicsStepIndex() const { return stepIndex_; }
    bool inPhysicsStep() const { return Time::state().inFixed; }
    // Interpolation factor between the last two physics poses for drawing.
    float renderAlpha() const;

    // Called by the core on object/component life events.
    void registerObject(GameObject* go);
    void registerComponent(Component* c);
    void markDestroyed(GameObject* go);
    void markDestroyed(Component* c);
    void onHierarchyActiveChanged(GameObject* go, bool wasActive);
    void wakeComponent(Component* c);
    bool holding() const { return buildDepth_ > 0; }

    // Invokes (used by Component).
    void AddInvoke(Component* c, std::string name, Ticks delay, Ticks rate, std::function<void()> fn);
    void CancelInvokes(Component* c, std::string_view name, bool all);
    bool HasInvoke(const Component* c, std::string_view name, bool any) const;

private:
    void runPendingStarts();
    void listForFrames(Component* c);
    template <class Call>
    void runFrameCallback(FrameCallback k, Call call);
    void runInvokes();
    void deliverMessages();
    void disableAndDestroy(GameObject* go);
    void setComponentActive(Component* c, bool on);

    static inline Engine* instance_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStarts_;
    // Set when a component becomes enabled: only then can a queued Start become due.
    bool pendingStartsDue_ = false;
    // Per frame callback, the started components (in creation order) whose class may override it. A class is
    // dropped from a list once its default body has run (most components, renderers and colliders say, have
    // nothing to do each frame), so the frame loops walk only the components that do.
    std::vector<Component*> frameLists_[kFrameCallbacks];
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<GameObject*> activeChanges_;    // onHierarchyActiveChanged's objects, nested calls on top
    std::vector<GameObject*> wakeObjects_;      // Wake's tree, nested calls on top
    std::vector<Component*> wakeComponents_;    // Wake's components, nested calls on top
    std::vector<Component*> markedComponents_;  // marked for destruction since the last FlushDestroyed pass
    std::vector<GameObject*> markedObjects_;
    std::vector<Component*> dyingScratch_;  // FlushDestroyed's lists, kept for their capacity
    std::vector<GameObject*> deadScratch_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    int nextSceneHandle_ = 1;
    int buildDepth_ = 0;
    bool hasDestroyed_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    std::int64_t stepIndex_ = 0;
    std::uint64_t seq_ = 0;
    Event<> onQuitCommit_;
    Event<bool> onFocusChanged_;

    struct InvokeEntry {
        Handle<Component> target;
        Component* raw;
        std::string name;
        Ticks due;
        Ticks rate;  // 0: once
        std::uint64_t seq;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;
    struct Message {
        std::string object, method, text;
    };
    std::vector<Message> messages_;
};

}  // namespace engine
