#pragma once
// A box trigger that turns and scales with its object (an oriented box).
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    Shape2D shapeIn(const Affine2D& localToWorld, Vec2 lossyScale) const override;
};

}  // namespace engine
