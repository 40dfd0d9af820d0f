/*
 * Undoes the parent's turn on chosen children and copies sorting orders to those that follow
 * another renderer. Keep files each child in one list, followers first; LateUpdate compares the
 * angle and the followed orders with the last pass and calls apply only when something differs.
 */
#include "platform/art/UprightArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

void UprightArt::Keep(engine::GameObject* child, engine::Vec2 worldOffset, engine::Renderer* orderOf) {
    if (!child) return;
    engine::Renderer* own = orderOf ? child->GetComponent<engine::Renderer>() : nullptr;
    Kept k{child, worldOffset, child->transform()->localPosition().z, orderOf, own, 0};
    if (orderOf)
        kept_.insert(kept_.begin() + static_cast<std::ptrdiff_t>(follows_++), std::move(k));
    else
        kept_.push_back(std::move(k));
    // No real angle equals this value, so the next LateUpdate places the new child even if the
    // parent has not turned.
    lastAngle_ = 1e9f;
}

bool UprightArt::ordersChanged() const {
    for (std::size_t i = 0; i < follows_; ++i)
        if (const engine::Renderer* from = kept_[i].orderOf.get(); from && from->sortingOrder != kept_[i].lastOrder)
            return true;
    return false;
}

void UprightArt::LateUpdate() {
    const float angle = transform()->eulerAngles().z;
    const bool turned = angle != lastAngle_;
    if (!turned && !ordersChanged()) return;
    lastAngle_ = angle;
    apply(angle, turned);
}

void UprightArt::apply(float angle, bool turned) {
    engine::Transform* self = transform();
    float c = 1, s = 0, sx = 1, sy = 1;
    // Turning the offset by minus the angle and dividing by the scale cancels what the parent will
    // apply. At 90 degrees and scale 2, offset (0, -10) becomes local (-5, 0), which lands at (0,
    // -10) again.
    if (turned) {
        const float rad = -angle * engine::kDeg2Rad;
        c = std::cos(rad);
        s = std::sin(rad);
        const engine::Vec3 scale = self->lossyScale();
        sx = scale.x != 0 ? scale.x : 1;
        sy = scale.y != 0 ? scale.y : 1;
    }
    bool left = false;
    for (Kept& k : kept_) {
        engine::GameObject* child = k.child.get();
        if (!child || child->transform()->parent() != self) {
            k.child = nullptr;
            left = true;
            continue;
        }
        if (const engine::Renderer* from = k.orderOf.get()) {
            k.lastOrder = from->sortingOrder;
            if (engine::Renderer* own = k.own.get()) own->sortingOrder = from->sortingOrder;
        }
        if (!turned) continue;
        engine::Transform* t = child->transform();
        t->setLocalEulerAngles({0, 0, -angle});
        t->setLocalPosition({(k.offset.x * c - k.offset.y * s) / sx, (k.offset.x * s + k.offset.y * c) / sy, k.z});
    }
    if (!left) return;
    const auto gone = [](const Kept& k) { return !k.child; };
    const auto others = kept_.begin() + static_cast<std::ptrdiff_t>(follows_);
    // Counted before the erase, while follows_ still marks the old boundary.
    follows_ -= static_cast<std::size_t>(std::count_if(kept_.begin(), others, gone));
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), gone), kept_.end());
}
