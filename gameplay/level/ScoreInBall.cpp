/*
 * Shows a score number that drifts sideways until its text has faded out. setData fills it, show
 * picks the drift and starts the clip, and FixedUpdate moves it and ends it.
 */
#include "gameplay/level/ScoreInBall.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "gameplay/level/FloatingText.h"
#include "gameplay/track/PooledEffect.h"

void ScoreInBall::setData(int score, engine::Color outline, engine::Vec3 position) {
    if (engine::Text* t = t_socres.get()) t->text = std::to_string(score);
    if (engine::Text* o = co.get()) o->outlineColor = outline;
    worldPosition = position;
    FloatingText::PlaceOver(gameObject(), worldPosition);
}

void ScoreInBall::Start() { show(); }

// A pooled popup shown again starts its fade from the beginning, as a new one does in Start.
void ScoreInBall::OnEnable() {
    // The first enable comes before Start, which calls show itself. On reuse the alpha must be
    // back at 1, or FixedUpdate would finish the popup at once.
    if (!started()) return;
    if (engine::Text* t = t_socres.get()) t->color.a = 1;
    show();
}

void ScoreInBall::show() {
    SpeedX = engine::VisualRandom::Range(-FloatingText::kMaxDrift, FloatingText::kMaxDrift);
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(FloatingText::ClipName(FloatingText::Kind::Score));
}

void ScoreInBall::FixedUpdate() {
    const engine::Text* t = t_socres.get();
    if (!t || t->color.a <= 0) {
        PooledEffect::Finish(gameObject());
        return;
    }
    // SpeedX is a distance per physics step, not per second.
    worldPosition.x += SpeedX;
}

void ScoreInBall::LateUpdate() { FloatingText::PlaceOver(gameObject(), worldPosition); }
