/*
 * Implements scene objects on top of the engine singleton, which holds the object list, while each
 * object owns its components and embeds its transform. Creation registers the object, links it to
 * a parent or a scene, and leaves waking to attach or to the engine. Activity and scene membership
 * are worked out by walking up the parents, so nothing is cached in children. Destruction is only
 * marked here; the engine removes objects later. A process-wide table maps layer names to bits.
 */
#include "engine/core/GameObject.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(g_nextId++) {}
Object::~Object() { life_->alive = false; }

GameObject::GameObject(std::string n) : name(std::move(n)) {}
// Components being freed must not be answered from the cache.
GameObject::~GameObject() { forgetLookups(); }

bool GameObject::Live(const Component* c) { return c->gameObject() != nullptr; }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& e = Engine::get();
    auto* go = new GameObject(std::move(name));
    // Fixed at creation, because attach reads it to decide whether a new component wakes at once.
    go->held_ = e.holding();
    e.registerObject(go);
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
    } else {
        go->scene_ = e.sceneForNewObjects();
    }
    go->transform_.Teleport();
    return go;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Must be read before the flag flips, since activeInHierarchy reads activeSelf_. Under an
    // inactive parent it is false both before and after.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    Engine::get().onHierarchyActiveChanged(this, was);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    // A cached "none" for this type would otherwise hide the new component.
    forgetLookups();
    Engine& e = Engine::get();
    e.registerComponent(raw);
    if (!held_ && activeInHierarchy()) e.wakeComponent(raw);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (!Engine::exists()) return nullptr;
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& go : Engine::get().objects()) {
        if (go->name != first || !go->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return go.get();
        // For "a/b", a child named "a" is passed over and the search goes on to later objects.
        if (go->transform_.parent()) continue;  // a path starts at a root
        if (Transform* t = go->transform_.Find(nameOrPath.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

void GameObject::Destroy(GameObject* go) {
    if (go && Engine::exists()) Engine::get().markDestroyed(go);
}

void GameObject::Destroy(Component* c) {
    if (c && Engine::exists()) Engine::get().markDestroyed(c);
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform()->root();
    if (root != go->transform()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + go->name);
        return;
    }
    // Only a root's scene_ is ever read by scene(), so children follow without being touched.
    go->scene_ = Engine::get().persistentScene();
}

namespace {
struct LayerTable {
    std::map<int, std::string> byIndex{
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
};
LayerTable& Layers() {
    static LayerTable t;
    return t;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& t = Layers();
    for (auto& [i, n] : t.byIndex)
        if (n == name) return i;
    // An unknown name is registered as a side effect, so asking again returns the same index.
    // Indices 8 to 31 fit a 32-bit mask.
    for (int i = 8; i < 32; ++i)
        if (!t.byIndex.count(i)) {
            t.byIndex[i] = std::string(name);
            return i;
        }
    Log::Error("LayerMask: no free layer for " + std::string(name));
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    auto& t = Layers();
    auto it = t.byIndex.find(layer);
    return it == t.byIndex.end() ? std::string{} : it->second;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Default" and "UI" give 1 | 32 = 33; a name that got no layer (-1) adds no bit.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

void LayerMask::ResetForTests() { Layers() = LayerTable{}; }

}  // namespace engine
