/*
 * Carries a bullet in a straight line once setFire has given it a direction and a shooter; before
 * that, physics steps and contacts are ignored.
 */
#include "gameplay/shooter/BossBulletControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/LevelLayout.h"

void BossBulletControl::setFire(engine::Vec3 direction, ControlOfPl* shooter) {
    targetPos = direction;
    cop = shooter;
    flying_ = true;
}

void BossBulletControl::FixedUpdate() {
    if (!flying_) return;
    const float length = std::sqrt(targetPos.x * targetPos.x + targetPos.y * targetPos.y + targetPos.z * targetPos.z);
    if (length <= 0) return;  // a zero direction stays put
    // Dividing by the length keeps the pace independent of the target's distance: direction (3, 4,
    // 0) has length 5, so at speed 5 the bullet covers 5 units per second, not 25.
    const float step = speed * engine::Time::deltaTime() / length;
    transform()->Translate({targetPos.x * step, targetPos.y * step, targetPos.z * step});
}

void BossBulletControl::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !flying_) return;
    const std::string& name = other->gameObject()->name;
    if (name == LevelLayout::kDestroyCollidersName) {
        flying_ = false;
        engine::GameObject::Destroy(gameObject());
    } else if (name == kTriggerPlayer) {
        if (ControlOfPl* shooter = cop.get()) shooter->setPaotaiHit();
    }
}
