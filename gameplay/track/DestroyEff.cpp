/*
 * Destroys its object after the set time or once disabled; the handle covers an object already
 * gone when the delay ends.
 */
#include "gameplay/track/DestroyEff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

void DestroyEff::Start() {
    engine::Handle<engine::GameObject> self = gameObject();
    Invoke("destroy", time, [self] {
        if (self) engine::GameObject::Destroy(self.get());
    });
}

void DestroyEff::OnDisable() { engine::GameObject::Destroy(gameObject()); }
