#include "platform/art/UprightArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"

void UprightArt::Keep(engine::GameObject* child, engine::Vec2 worldOffset, engine::Renderer* orderOf) {
    if (!child) return;
    engine::Renderer* own = orderOf ? child->GetComponent<engine::Renderer>() : nullptr;
    kept_.push_back({child, worldOffset, child->transform()->localPosition().z, orderOf, own});
    lastAngle_ = 1e9f;
}

void UprightArt::LateUpdate() {
    engine::Transform* self = transform();
    const float angle = self->eulerAngles().z;
    const bool turned = angle != lastAngle_;
    lastAngle_ = angle;
    const float rad = -angle * engine::kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const engine::Vec3 scale = self->lossyScale();
    for (Kept& k : kept_) {
        engine::GameObject* child = k.child.get();
        if (!child || child->transform()->parent() != self) {
            k.child = nullptr;
            continue;
        }
        if (engine::Renderer* own = k.own.get(); own && k.orderOf) own->sortingOrder = k.orderOf->sortingOrder;
        if (!turned) continue;
        engine::Transform* t = child->transform();
        t->setLocalEulerAngles({0, 0, -angle});
        const float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
        t->setLocalPosition({(k.offset.x * c - k.offset.y * s) / sx, (k.offset.x * s + k.offset.y * c) / sy, k.z});
    }
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [](const Kept& k) { return !k.child; }), kept_.end());
}
