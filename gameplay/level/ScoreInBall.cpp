/*
 * Shows a score number over a moving world point: setData fills and places it, each physics step
 * drifts the point, and the late update places the popup over it again.
 */
#include "gameplay/level/ScoreInBall.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "gameplay/level/FloatingText.h"

void ScoreInBall::setData(int score, engine::Color outline, engine::Vec3 position) {
    if (engine::Text* t = t_socres.get()) t->text = std::to_string(score);
    if (engine::Text* o = co.get()) o->outlineColor = outline;
    worldPosition = position;
    FloatingText::PlaceOver(gameObject(), worldPosition);
}

void ScoreInBall::Start() {
    // The drift is a distance per physics step, not per second, and may go either way.
    SpeedX = engine::VisualRandom::Range(-FloatingText::kMaxDrift, FloatingText::kMaxDrift);
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(FloatingText::ClipName(FloatingText::Kind::Score));
}

void ScoreInBall::FixedUpdate() {
    const engine::Text* t = t_socres.get();
    // A missing text counts as faded out.
    if (!t || t->color.a <= 0) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    worldPosition.x += SpeedX;
}

void ScoreInBall::LateUpdate() { FloatingText::PlaceOver(gameObject(), worldPosition); }
