/*
 * Maps the offset into world space; absolute scales keep a mirrored object's radius from turning
 * negative.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

Shape2D CircleCollider2D::shapeIn(const Affine2D& m, Vec2 s) const {
    Vec2 c = m.apply(Vec3(offset)).xy();
    return Shape2D::Circle(c, radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace engine
