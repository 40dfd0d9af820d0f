/*
 * Keeps a coin popup over one unchanging world point, projected again in each late update so that
 * it follows the camera view. The popup destroys itself once the fade has brought its text's alpha
 * to zero.
 */
#include "gameplay/level/CoinView.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "gameplay/level/FloatingText.h"

void CoinView::setData(const std::string& text, engine::Vec3 position) {
    if (engine::Text* t = t_socres.get()) t->text = text;
    worldPosition = position;
    // Placed here too, without waiting for the first LateUpdate.
    FloatingText::PlaceOver(gameObject(), worldPosition);
}

void CoinView::Start() {
    SpeedX = engine::VisualRandom::Range(-FloatingText::kMaxDrift, FloatingText::kMaxDrift);
    if (engine::Animation* a = anim.get()) a->Play(FloatingText::ClipName(FloatingText::Kind::Coin));
}

void CoinView::FixedUpdate() {
    const engine::Text* t = t_socres.get();
    if (!t || t->color.a <= 0) engine::GameObject::Destroy(gameObject());
}

void CoinView::LateUpdate() { FloatingText::PlaceOver(gameObject(), worldPosition); }
