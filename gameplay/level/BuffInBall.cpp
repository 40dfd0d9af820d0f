/*
 * Keeps a popup over a moving point of the play field: physics steps shift worldPosition, and each
 * late update projects it onto the canvas. The alpha written by the animation doubles as its
 * lifetime.
 */
#include "gameplay/level/BuffInBall.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "gameplay/level/FloatingText.h"

void BuffInBall::setData(const std::string& text, engine::Vec3 position) {
    if (engine::Text* t = t_socres.get()) t->text = text;
    worldPosition = position;
    FloatingText::PlaceOver(gameObject(), worldPosition);
}

void BuffInBall::Start() {
    SpeedX = engine::VisualRandom::Range(-FloatingText::kMaxDrift, FloatingText::kMaxDrift);
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(FloatingText::ClipName(FloatingText::Kind::Buff));
}

void BuffInBall::FixedUpdate() {
    const engine::Text* t = t_socres.get();
    // A missing text could never report zero alpha, so it ends the popup as well.
    if (!t || t->color.a <= 0) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    worldPosition.x += SpeedX;
}

void BuffInBall::LateUpdate() { FloatingText::PlaceOver(gameObject(), worldPosition); }
