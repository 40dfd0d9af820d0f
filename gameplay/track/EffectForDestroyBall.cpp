/*
 * Switches on the child effect at the marble's colour index, when the list has one there, and
 * schedules the whole object's removal for kLifetime seconds later.
 */
#include "gameplay/track/EffectForDestroyBall.h"

#include <cstddef>

#include "engine/core/GameObject.h"

void EffectForDestroyBall::Start() {
    // Special codes have no colour to burst in.
    if (colorIndex < 0) return;
    if (static_cast<std::size_t>(colorIndex) < effList.size())
        if (engine::GameObject* eff = effList[static_cast<std::size_t>(colorIndex)].get()) eff->SetActive(true);
    engine::Handle<engine::GameObject> self = gameObject();
    Invoke("destroy", kLifetime, [self] {
        if (self) engine::GameObject::Destroy(self.get());
    });
}
