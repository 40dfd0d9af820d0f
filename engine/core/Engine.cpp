#include "engine/core/Engine.h"

#include <algorithm>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

// What each component class leaves empty of the per-frame callbacks (a fact about the class, so it holds for
// every engine). Map nodes never move, so components keep a pointer to their class's entry; the map is never
// freed, since components may be torn down after static destruction has begun.
std::uint8_t* EmptyFrameCallbacksOf(const std::type_info& type) {
    static auto* byType = new std::unordered_map<std::type_index, std::uint8_t>();
    return &(*byType)[std::type_index(type)];
}
}  // namespace

Engine::Engine() {
    instance_ = this;
    Time::Reset();
    activeScene_ = CreateScene("Untitled");
}

Engine::~Engine() {
    Shutdown();
    CoroutineScheduler::Reset();
    systems_.clear();
    instance_ = nullptr;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> s) { systems_.push_back(std::move(s)); }

// ---- creation and waking ----

Engine::BuildScope::BuildScope() { ++Engine::get().buildDepth_; }
Engine::BuildScope::~BuildScope() { --Engine::get().buildDepth_; }

void Engine::registerObject(GameObject* go) {
    go->creationSeq_ = ++seq_;
    objects_.emplace_back(go);
}

void Engine::registerComponent(Component* c) {
    c->creationSeq_ = ++seq_;
    components_.push_back(c);
    c->emptyFrameCallbacks_ = EmptyFrameCallbacksOf(typeid(*c));
}

void Engine::listForFrames(Component* c) {
    // Per-frame callbacks reach only started components, so a component joins the lists when it starts (one
    // disabled before it ever starts costs the frame loops nothing), in its creation place.
    auto earlier = [](const Component* a, const Component* b) { return a->creationSeq_ < b->creationSeq_; };
    for (int k = 0; k < kFrameCallbacks; ++k) {
        if (*c->emptyFrameCallbacks_ & (1u << k)) continue;
        std::vector<Component*>& list = frameLists_[k];
        if (list.empty() || earlier(list.back(), c))
            list.push_back(c);
        else
            list.insert(std::upper_bound(list.begin(), list.end(), c, earlier), c);
    }
}

void Engine::wakeComponent(Component* c) {
    if (c->destroyPending()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have deactivated the object or disabled the component.
        if (c->destroyPending() || !c->go_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        pendingStartsDue_ = true;
        c->OnEnable();
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(c);
        }
    }
}

void Engine::Wake(GameObject* root) {
    if (!root) return;
    // The tree and its components go on stacks kept between calls (an Awake may instantiate, and its call pushes
    // above this one's part and takes it off again), so waking what was instantiated allocates nothing once they
    // have grown. Indices, not iterators: a nested call may move the stacks.
    const std::size_t objectBase = wakeObjects_.size();
    auto collect = [&](auto& self, GameObject* go) -> void {
        wakeObjects_.push_back(go);
        for (auto* ch : go->transform()->children()) self(self, ch->gameObject());
    };
    collect(collect, root);
    const std::size_t objectEnd = wakeObjects_.size();
    const std::size_t componentBase = wakeComponents_.size();
    for (std::size_t k = objectBase; k < objectEnd; ++k) {
        GameObject* go = wakeObjects_[k];
        go->held_ = false;
        for (auto& c : go->components_) wakeComponents_.push_back(c.get());
    }
    wakeObjects_.resize(objectBase);
    // Components in creation order, whichever object they sit on.
    std::sort(wakeComponents_.begin() + static_cast<std::ptrdiff_t>(componentBase), wakeComponents_.end(),
              [](Component* a, Component* b) { return a->creationSeq_ < b->creationSeq_; });
    const std::size_t componentEnd = wakeComponents_.size();
    for (std::size_t k = componentBase; k < componentEnd; ++k) {
        Component* c = wakeComponents_[k];
        if (c->go_->activeInHierarchy() && !c->go_->held_) wakeComponent(c);
    }
    wakeComponents_.resize(componentBase);
}

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* root = nullptr;
    {
        BuildScope scope;
        root = prefab(parent);
    }
    if (root && !holding()) Wake(root);
    return root;
}

void Engine::setComponentActive(Component* c, bool on) {
    if (on) {
        wakeComponent(c);
    } else if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void Engine::onHierarchyActiveChanged(GameObject* go, bool wasActive) {
    bool now = go->activeInHierarchy();
    if (now == wasActive || go->held_) return;
    // Descendants switched off by their own flag are not affected. The affected objects go on a stack shared with
    // the calls their callbacks make (which push above this call's part and take it off again), so switching an
    // object on or off allocates nothing once the stack has grown.
    const std::size_t base = activeChanges_.size();
    auto collect = [&](auto& self, GameObject* o) -> void {
        if (o != go && (!o->activeSelf_ || o->held_)) return;
        activeChanges_.push_back(o);
        for (auto* ch : o->transform()->children()) self(self, ch->gameObject());
    };
    collect(collect, go);
    const std::size_t end = activeChanges_.size();
    for (std::size_t k = base; k < end; ++k) {
        GameObject* o = activeChanges_[k];
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyPending()) continue;
            if (!now) c->StopAllCoroutines();
            setComponentActive(c, now);
        }
    }
    activeChanges_.resize(base);
}

// ---- destruction ----

void Engine::markDestroyed(GameObject* go) {
    if (go->destroyPending_) return;
    auto mark = [this](auto& self, GameObject* o) -> void {
        o->destroyPending_ = true;
        markedObjects_.push_back(o);
        for (auto& c : o->components_)
            if (!c->destroyPending_) {
                c->destroyPending_ = true;
                markedComponents_.push_back(c.get());
            }
        for (auto* ch : o->transform()->children()) self(self, ch->gameObject());
    };
    mark(mark, go);
    hasDestroyed_ = true;
}

void Engine::markDestroyed(Component* c) {
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
    markedComponents_.push_back(c);
    hasDestroyed_ = true;
}

void Engine::FlushDestroyed() {
    if (!hasDestroyed_) return;
    // The lists are kept between calls (taken here, put back below), so a removal allocates nothing once they have
    // grown; a call from inside a callback would start with fresh ones.
    std::vector<Component*> dying;
    std::vector<GameObject*> deadObjects;
    dying.swap(dyingScratch_);
    deadObjects.swap(deadScratch_);
    while (hasDestroyed_) {
        hasDestroyed_ = false;
        // Callbacks first, for every marked component in creation order: the ones marked since the last pass,
        // not a walk over every component.
        dying.clear();
        for (auto* c : markedComponents_)
            if (c->go_) dying.push_back(c);
        markedComponents_.clear();
        auto byCreation = [](const auto* a, const auto* b) { return a->creationSeq_ < b->creationSeq_; };
        std::sort(dying.begin(), dying.end(), byCreation);
        for (auto* c : dying) {
            c->StopAllCoroutines();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
        for (auto* c : dying)
            if (c->awoken_) c->OnDestroy();
        for (auto& inv : invokes_)
            if (inv.raw->destroyPending_) inv.cancelled = true;
        // Detach and free. Components of surviving objects go first.
        deadObjects.swap(markedObjects_);
        markedObjects_.clear();
        std::sort(deadObjects.begin(), deadObjects.end(), byCreation);
        // Components marked by the callbacks above go with their objects if those die now.
        std::erase_if(markedComponents_, [](Component* c) { return c->go_ && c->go_->destroyPending_; });
        for (auto* go : deadObjects)
            for (auto& s : systems_) s->OnObjectRemoved(go);
        // Unlist before freeing: a component destroyed alone is freed right below.
        auto isDead = [](Component* c) { return c->destroyPending_; };
        components_.erase(std::remove_if(components_.begin(), components_.end(), isDead), components_.end());
        pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), isDead),
                             pendingStarts_.end());
        for (auto& list : frameLists_) list.erase(std::remove_if(list.begin(), list.end(), isDead), list.end());
        for (auto* c : dying) {
            GameObject* go = c->go_;
            if (go->destroyPending_) continue;
            auto& v = go->components_;
            auto it = std::find_if(v.begin(), v.end(), [c](auto& u) { return u.get() == c; });
            if (it != v.end()) {
                go->forgetLookups();
                v.erase(it);  // deletes c
                go->forgetLookups();
            }
        }
        for (auto* go : deadObjects) {
            go->transform()->detachFromParent();
            for (auto* ch : go->transform()->children_) {
                ch->parent_ = nullptr;
                ch->changed();
            }
            go->transform()->children_.clear();
            go->life()->alive = false;
            for (auto& c : go->components_) c->life()->alive = false;
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& go) { return go->destroyPending_; }),
                       objects_.end());
        invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i.cancelled; }),
                       invokes_.end());
    }
    dying.clear();
    deadObjects.clear();
    dyingScratch_.swap(dying);
    deadScratch_.swap(deadObjects);
}

// ---- scenes ----

Scene* Engine::CreateScene(const std::string& name) {
    auto s = std::make_unique<Scene>();
    s->name = name;
    s->handle = nextSceneHandle_++;
    scenes_.push_back(std::move(s));
    return scenes_.back().get();
}

Scene* Engine::persistentScene() {
    if (!persistentScene_) {
        persistentScene_ = CreateScene("DontDestroyOnLoad");
        persistentScene_->persistent = true;
    }
    return persistentScene_;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : Engine::get().objects())
        if (!go->transform()->parent() && go->scene() == this && !go->destroyPending()) out.push_back(go.get());
    return out;
}

void Engine::UnloadSceneNow(Scene* s) {
    if (!s) return;
    for (auto* go : s->GetRootGameObjects()) markDestroyed(go);
    FlushDestroyed();
    s->isLoaded = false;
    if (activeScene_ == s) activeScene_ = nullptr;
    if (buildingScene_ == s) buildingScene_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; }), scenes_.end());
    if (!activeScene_)
        for (auto& sc : scenes_)
            if (!sc->persistent) activeScene_ = sc.get();
}

Scene* Engine::sceneForNewObjects() {
    if (buildingScene_) return buildingScene_;
    if (!activeScene_) activeScene_ = CreateScene("Untitled");
    return activeScene_;
}

// ---- invokes ----

void Engine::AddInvoke(Component* c, std::string name, Ticks delay, Ticks rate, std::function<void()> fn) {
    invokes_.push_back({Handle<Component>(c), c, std::move(name), Time::timeTicks() + std::max<Ticks>(0, delay), rate,
                        ++seq_, std::move(fn)});
}

void Engine::CancelInvokes(Component* c, std::string_view name, bool all) {
    for (auto& i : invokes_)
        if (i.raw == c && (all || i.name == name)) i.cancelled = true;
}

bool Engine::HasInvoke(const Component* c, std::string_view name, bool any) const {
    for (auto& i : invokes_)
        if (!i.cancelled && i.raw == c && (any || i.name == name)) return true;
    return false;
}

void Engine::runInvokes() {
    Ticks now = Time::timeTicks();
    // Due calls in (due time, order of scheduling); calls scheduled now wait for a later frame.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
        return invokes_[a].seq < invokes_[b].seq;
    });
    std::vector<std::uint64_t> seqs;
    for (auto i : due) seqs.push_back(invokes_[i].seq);
    for (auto sq : seqs) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [sq](auto& e) { return e.seq == sq; });
        if (it == invokes_.end() || it->cancelled || !it->target || it->raw->destroyPending_) continue;
        std::function<void()> fn = it->fn;
        if (it->rate > 0) {
            it->due += it->rate;
            if (it->due <= now) it->due = now + it->rate;
        } else {
            it->cancelled = true;
        }
        if (fn) fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i.cancelled; }),
                   invokes_.end());
}

// ---- messages and focus ----

void Engine::QueueMessage(std::string objectName, std::string method, std::string text) {
    messages_.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void Engine::deliverMessages() {
    auto msgs = std::move(messages_);
    messages_.clear();
    for (auto& m : msgs) {
        GameObject* go = GameObject::Find(m.object);
        if (!go) {
            Log::Warning("Message " + m.method + " to missing object " + m.object);
            continue;
        }
        bool handled = false;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->destroyPending_ && c->OnMessage(m.method, m.text)) handled = true;
        }
        if (!handled) Log::Warning("Message " + m.method + " not handled by " + m.object);
    }
}

void Engine::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->awoken_ || c->destroyPending_) continue;
        c->OnApplicationFocus(focused);
        c->OnApplicationPause(!focused);
    }
    onFocusChanged_.Invoke(focused);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awoken_ && !components_[i]->destroyPending_) components_[i]->OnApplicationQuit();
    for (auto& go : objects_) markDestroyed(go.get());
    FlushDestroyed();
    onQuitCommit_.Invoke();
}

// ---- the frame ----

float Engine::renderAlpha() const {
    const auto& t = Time::state();
    if (t.fixedStep <= 0) return 1.0f;
    double a = static_cast<double>(t.time - t.fixedTime) / static_cast<double>(t.fixedStep);
    return static_cast<float>(std::clamp(a, 0.0, 1.0));
}

void Engine::runPendingStarts() {
    // Until a component is enabled again, every queued one is still waiting (disabled before its Start), and a
    // pass would change nothing.
    if (!pendingStartsDue_) return;
    pendingStartsDue_ = false;
    // Starts queued by Starts run in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (c->destroyPending_ || c->started_) continue;
        if (!c->enableCalled_) continue;  // disabled again: starts when next enabled
        c->started_ = true;
        listForFrames(c);
        c->Start();
    }
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [](Component* c) { return c->started_ || c->destroyPending_; }),
                         pendingStarts_.end());
}

template <class Call>
void Engine::runFrameCallback(FrameCallback k, Call call) {
    std::vector<Component*>& list = frameLists_[k];
    const unsigned bit = 1u << k;
    bool dropped = false;
    // Components added meanwhile wait for the next frame; the list may grow under the calls, so it is indexed.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (*c->emptyFrameCallbacks_ & bit) {
            dropped = true;
            continue;
        }
        if (c->started_ && c->enableCalled_ && !c->destroyPending_) call(c);
    }
    if (dropped)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [bit](Component* c) { return (*c->emptyFrameCallbacks_ & bit) != 0; }),
                   list.end());
}

void Engine::Frame(Ticks realDelta) {
    auto& t = Time::state();
    realDelta = std::max<Ticks>(0, realDelta);
    Ticks clamped = std::min(realDelta, Time::kMaxFrameTicks);
    double scaled = static_cast<double>(clamped) * t.timeScale + t.scaledRemainder;
    Ticks delta = static_cast<Ticks>(scaled);
    t.scaledRemainder = scaled - static_cast<double>(delta);
    t.realDelta = realDelta;
    t.unscaledDelta = clamped;
    t.delta = delta;
    t.time += delta;
    t.unscaledTime += clamped;
    ++t.frameCount;

    // 1. input and messages
    for (auto& s : systems_) s->DeliverInput();
    deliverMessages();
    FlushDestroyed();
    // 2. scene changes
    for (auto& s : systems_) s->ApplySceneChanges();
    FlushDestroyed();
    // 3. physics steps
    int steps = 0;
    while (t.fixedTime + t.fixedStep <= t.time && steps < Time::kMaxStepsPerFrame) {
        ++steps;
        t.fixedTime += t.fixedStep;
        ++stepIndex_;
        t.inFixed = true;
        runPendingStarts();
        runFrameCallback(kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        for (auto& s : systems_) s->PhysicsStep();
        CoroutineScheduler::ResumePhase(CoroutineScheduler::Phase::Fixed);
        FlushDestroyed();
        t.inFixed = false;
    }
    // A hitch longer than the step budget drops the rest rather than spiralling.
    if (t.fixedTime + t.fixedStep <= t.time) t.fixedTime = t.time - (t.time - t.fixedTime) % t.fixedStep;
    // 4. update
    runPendingStarts();
    runFrameCallback(kUpdate, [](Component* c) { c->Update(); });
    CoroutineScheduler::ResumePhase(CoroutineScheduler::Phase::Update);
    runInvokes();
    for (auto& s : systems_) s->FrameUpdate();
    FlushDestroyed();
    // 5. late update, render, end of frame
    runFrameCallback(kLateUpdate, [](Component* c) { c->LateUpdate(); });
    runFrameCallback(kOnGUI, [](Component* c) { c->OnGUI(); });
    for (auto& s : systems_) s->Render();
    CoroutineScheduler::ResumePhase(CoroutineScheduler::Phase::EndOfFrame);
    FlushDestroyed();
    for (auto& s : systems_) s->EndFrame();
}

void Engine::RunFrames(int n, Ticks delta) {
    for (int i = 0; i < n && !quitRequested_; ++i) Frame(delta);
}

}  // namespace engine
