/*
 * Keeps scene builders by name and a queue of load and unload requests. The load and unload calls
 * only queue; ApplySceneChanges takes the queue, counts background loads down and runs what is
 * due, in order. Loads go through BuildNow, which runs the builder and then wakes the new objects;
 * called directly, it bypasses the queue. Registry, queue and events are shared statics without a
 * lock, so the calls belong on one thread.
 */
#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

int SceneManager::asyncLoadFrames = 3;

namespace {
struct Registry {
    std::map<std::string, SceneBuilder> builders;
};
Registry& R() {
    static Registry r;
    return r;
}
struct Pending {
    int kind;  // 0 load, 1 add, 2 unload
    std::string name;
    AsyncOperationPtr op;
    int framesLeft = 0;
};
std::vector<Pending>& Queue() {
    static std::vector<Pending> q;
    return q;
}
Event<Scene*>& LoadedEvent() {
    static Event<Scene*> e;
    return e;
}
Event<const std::string&>& UnloadedEvent() {
    static Event<const std::string&> e;
    return e;
}

bool Known(const std::string& name) {
    if (R().builders.count(name)) return true;
    Log::Error("Scene '" + name + "' is not registered");
    return false;
}

void UnloadAllButPersistent() {
    Engine& e = Engine::get();
    std::vector<Scene*> old;
    // Collected first, so the engine's list is not walked while scenes are being unloaded.
    for (auto& s : e.scenes())
        if (!s->persistent) old.push_back(s.get());
    for (auto* s : old) {
        std::string name = s->name;
        e.UnloadSceneNow(s);
        UnloadedEvent().Invoke(name);
    }
}
}  // namespace

void SceneManager::Register(const std::string& name, SceneBuilder builder) { R().builders[name] = std::move(builder); }
bool SceneManager::Exists(const std::string& name) { return R().builders.count(name) > 0; }
void SceneManager::Unregister(const std::string& name) { R().builders.erase(name); }

Scene* SceneManager::BuildNow(const std::string& name, bool additive) {
    // Checked again for queued loads, whose builder may have been unregistered since. It comes
    // before the unload, so an unknown name leaves the loaded scenes in place.
    if (!Known(name)) return nullptr;
    Engine& e = Engine::get();
    if (!additive) UnloadAllButPersistent();
    Scene* scene = e.CreateScene(name);
    if (!additive || !e.activeScene()) e.SetActiveScene(scene);
    SceneBuildContext ctx;
    ctx.scene = scene;
    {
        // The scope ends before the wake calls below, which run once the builder has made the
        // whole scene. The previous building scene is put back for a build started inside another.
        Engine::BuildScope hold;
        Scene* prev = e.buildingScene();
        e.SetBuildingScene(scene);
        R().builders[name](ctx);
        e.SetBuildingScene(prev);
    }
    for (auto* go : ctx.wakeFirst) e.Wake(go);
    for (auto* go : scene->GetRootGameObjects())
        if (go->held()) e.Wake(go);
    LoadedEvent().Invoke(scene);
    return scene;
}

void SceneManager::LoadScene(const std::string& name) {
    if (Known(name)) Queue().push_back({0, name, nullptr, 0});
}

void SceneManager::LoadSceneAdditive(const std::string& name) {
    if (Known(name)) Queue().push_back({1, name, nullptr, 0});
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, bool additive) {
    auto op = std::make_shared<AsyncOperation>();
    // An unknown name gives an operation that is already done, so a caller waiting on isDone does
    // not hang; it is not queued.
    if (!Known(name)) {
        op->isDone = true;
        return op;
    }
    Queue().push_back({additive ? 1 : 0, name, op, asyncLoadFrames});
    return op;
}

// The name is looked up when the request is applied, so a scene whose load is still queued ahead
// can be unloaded too.
AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Queue().push_back({2, name, op, 0});
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::get().activeScene(); }

bool SceneManager::SetActiveScene(Scene* s) {
    if (!s || !s->isLoaded) return false;
    Engine::get().SetActiveScene(s);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Engine::get().scenes())
        if (s->name == name && !s->persistent) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Engine::get().scenes())
        if (!s->persistent) ++n;
    return n;
}

Event<Scene*>& SceneManager::sceneLoaded() { return LoadedEvent(); }
Event<const std::string&>& SceneManager::sceneUnloaded() { return UnloadedEvent(); }

void SceneManager::ResetForTests() {
    R().builders.clear();
    Queue().clear();
    LoadedEvent().Clear();
    UnloadedEvent().Clear();
    asyncLoadFrames = 3;
}

void SceneManager::ApplySceneChanges() {
    auto& q = Queue();
    // Requests made while applying (by new scenes' Awake) wait for the next frame.
    std::vector<Pending> now;
    now.swap(q);
    std::vector<Pending> later;
    bool blocked = false;  // a held background load keeps later requests in order behind it
    for (auto& p : now) {
        if (blocked) {
            later.push_back(std::move(p));
            continue;
        }
        // With three frames, successive calls give 0.3, 0.6 and 0.9, and the third builds the
        // scene in the same pass if activation is allowed. A held load stays at 0 frames left and
        // tests the flag again on each call. Unloads have no countdown.
        if (p.op && p.kind != 2) {
            if (p.framesLeft > 0) --p.framesLeft;
            float steps = static_cast<float>(std::max(1, asyncLoadFrames));
            // Exactly 0.9 once loaded: callers wait for "progress < 0.9" to end.
            p.op->progress = p.framesLeft == 0 ? 0.9f : 0.9f * (steps - static_cast<float>(p.framesLeft)) / steps;
            if (p.framesLeft > 0 || !p.op->allowSceneActivation) {
                later.push_back(std::move(p));
                blocked = true;
                continue;
            }
        }
        if (p.kind == 2) {
            if (Scene* s = GetSceneByName(p.name)) {
                Engine::get().UnloadSceneNow(s);
                UnloadedEvent().Invoke(p.name);
            } else {
                Log::Warning("UnloadSceneAsync: scene '" + p.name + "' is not loaded");
            }
        } else {
            BuildNow(p.name, p.kind == 1);
        }
        // Reached also when the build or unload found no such scene, so waiting callers are
        // released either way.
        if (p.op) {
            p.op->progress = 1;
            p.op->isDone = true;
            p.op->completed.Invoke();
        }
    }
    // By now q holds just what was requested during the loop; it goes behind the requests held
    // back.
    later.insert(later.end(), std::make_move_iterator(q.begin()), std::make_move_iterator(q.end()));
    q.swap(later);
}

}  // namespace engine
