/*
 * Start remembers the parent, and each Update sets the shadow's world position to the parent's
 * plus setOffXY.
 */
#include "gameplay/track/ShadowControl.h"

void ShadowControl::Start() {
    engine::Transform* parent = transform()->parent();
    parent_ = parent ? parent->gameObject() : nullptr;
}

void ShadowControl::Update() {
    if (engine::GameObject* parent = parent_.get())
        transform()->setPosition(parent->transform()->position() + setOffXY);
}
