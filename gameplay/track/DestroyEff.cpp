#include "gameplay/track/DestroyEff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/track/PooledEffect.h"

void DestroyEff::Start() {
    shown_ = counting_ = true;
    left_ = time;
}

// A pooled effect shown again (Start ran at its first showing).
void DestroyEff::OnEnable() {
    if (!shown_) return;
    counting_ = true;
    left_ = time;
}

// Counted here rather than with a delayed call, which would allocate at every showing.
void DestroyEff::Update() {
    if (!counting_) return;
    left_ -= engine::Time::deltaTime();
    if (left_ > 0) return;
    counting_ = false;
    PooledEffect::Finish(gameObject());
}

void DestroyEff::OnDisable() {
    if (!PooledEffect::IsPooled(gameObject())) engine::GameObject::Destroy(gameObject());
}
