/*
 * Reuses effect objects instead of building new ones. The prefab from Pool keeps handles to what
 * it made and hands out the first hidden one, calling make only when none is free. Finish returns
 * an object to the pool simply by hiding it, so being inactive is what marks it as free.
 */
#include "gameplay/track/PooledEffect.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

engine::Prefab PooledEffect::Pool(engine::Prefab make) {
    auto made = std::make_shared<std::vector<engine::Handle<engine::GameObject>>>();
    return [make = std::move(make), made](engine::Transform* parent) -> engine::GameObject* {
        for (const auto& h : *made) {
            engine::GameObject* go = h.get();
            // Skips objects already gone, still showing, or due to be destroyed, which would
            // vanish soon after being handed out.
            if (!go || go->activeSelf() || go->destroyPending()) continue;
            engine::Transform* t = go->transform();
            if (parent && t->parent() != parent) t->SetParent(parent, false);
            t->SetAsLastSibling();
            // Done while the object is still hidden, so it does not appear to slide from its last
            // place.
            t->Teleport();
            go->SetActive(true);
            return go;
        }
        engine::GameObject* go = make ? make(parent) : nullptr;
        if (!go) return nullptr;
        go->AddComponent<PooledEffect>();
        // Dead handles are dropped only when the pool grows, which keeps the list no longer than
        // the objects still alive plus the new one.
        std::erase_if(*made, [](const engine::Handle<engine::GameObject>& h) { return !h; });
        made->emplace_back(go);
        return go;
    };
}

void PooledEffect::Finish(engine::GameObject* effect) {
    if (!effect) return;
    if (IsPooled(effect))
        effect->SetActive(false);
    else
        engine::GameObject::Destroy(effect);
}

bool PooledEffect::IsPooled(const engine::GameObject* effect) {
    return effect && effect->GetComponent<PooledEffect>() != nullptr;
}
