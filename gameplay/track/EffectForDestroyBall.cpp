/*
 * Plays one colour's particle burst from a set of child effects and ends the effect object half a
 * second later. Play picks the child and starts the left_ countdown, Update runs it down, and
 * PooledEffect::Finish takes over the object at the end. Start covers an effect that appears
 * before Play was called on it.
 */
#include "gameplay/track/EffectForDestroyBall.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/track/PooledEffect.h"

void EffectForDestroyBall::Start() {
    if (!played_) Play(colorIndex);
}

void EffectForDestroyBall::Play(int colour) {
    played_ = true;
    colorIndex = colour;
    for (auto& h : effList)
        if (engine::GameObject* eff = h.get()) eff->SetActive(false);
    // Special codes have no colour to burst in.
    if (colour < 0 || static_cast<std::size_t>(colour) >= effList.size()) {
        // A zero countdown keeps Update from finishing the object a second time.
        left_ = 0;
        PooledEffect::Finish(gameObject());
        return;
    }
    const auto k = static_cast<std::size_t>(colour);
    // A dead handle shows nothing, but the countdown below still runs, so the object ends on time.
    if (engine::GameObject* eff = effList[k].get()) {
        // A burst played before starts again from nothing; its systems are looked up once.
        if (systems_.size() < effList.size()) systems_.resize(effList.size());
        if (systems_[k].empty())
            for (engine::ParticleSystem* ps : eff->GetComponentsInChildren<engine::ParticleSystem>(true))
                systems_[k].emplace_back(ps);
        for (const auto& ps : systems_[k])
            if (ps) ps->Stop(true);
        eff->SetActive(true);
    }
    left_ = kLifetime;
}

void EffectForDestroyBall::Update() {
    if (left_ <= 0) return;
    left_ -= engine::Time::deltaTime();
    if (left_ > 0) return;
    if (static_cast<std::size_t>(colorIndex) < effList.size())
        if (engine::GameObject* eff = effList[static_cast<std::size_t>(colorIndex)].get()) eff->SetActive(false);
    PooledEffect::Finish(gameObject());
}
