#pragma once
// A circle trigger; the radius scales with the larger of the object's lossy x and y scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    Shape2D shapeIn(const Affine2D& localToWorld, Vec2 lossyScale) const override;
};

}  // namespace engine
