#pragma once
// A named scene object with a transform, a layer and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    // Creates an active object (in the active scene, or under parent). Outside a build scope it is woken at once;
    // inside one (prefab factories, scene builders) it waits for Engine::Wake.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // First object in creation order that is active in the hierarchy and has this name (or path "a/b").
    static GameObject* Find(std::string_view nameOrPath);
    static void Destroy(GameObject* go);
    static void Destroy(Component* c);
    static void DontDestroyOnLoad(GameObject* go);

    ~GameObject() override;

    std::string name;
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    Scene* scene() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Answered from the object's lookup cache: each type is searched for once (a dynamic_cast over the components)
    // until a component is added or removed. The interface walk asks every widget for several types every frame.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(lookup<T>().found);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        return out;
    }
    // fn(T*) for each component of type T, in order, without making a list (fn must not add or remove components).
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        const Lookup& l = lookup<T>();
        if (!l.found) return;
        if (!l.several) {
            fn(static_cast<T*>(l.found));
            return;
        }
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = dynamic_cast<T*>(components_[i].get()); t && Live(components_[i].get())) fn(t);
    }
    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Attached (components marked for destruction stay visible until removed, like their objects).
    static bool Live(const Component* c);

    // Set while a build scope holds the object back from waking.
    bool held() const { return held_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject(std::string n);
    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : transform_.children()) ch->gameObject()->collectInChildren<T>(out, includeInactive);
    }

    // One type's answer: the first component of it (null: none) and whether there are more.
    struct Lookup {
        const void* type;
        void* found;
        bool several;
    };
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    template <class T>
    const Lookup& lookup() const {
        const void* key = TypeKey<T>();
        for (const Lookup& l : lookups_)
            if (l.type == key) return l;
        Lookup l{key, nullptr, false};
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && Live(c.get())) {
                if (l.found) {
                    l.several = true;
                    break;
                }
                l.found = t;
            }
        return lookups_.emplace_back(l);
    }
    // Forgotten whenever the component list changes.
    void forgetLookups() { lookups_.clear(); }

    Transform transform_{this};
    mutable std::vector<Lookup> lookups_;  // declared first: it outlives the components as they are freed
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool held_ = false;
    Scene* scene_ = nullptr;  // of root objects; children use their root's
    std::uint64_t creationSeq_ = 0;
};

// Layers by name: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; an unknown name is given
// the next free layer from 8 on, so the game can name its layers where it uses them.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void ResetForTests();
};

}  // namespace engine
