#include "engine/physics/BoxCollider2D.h"

namespace engine {

// The local-to-world map carries rotation and scale of the whole chain, so the half axes need no lossy scale.
Shape2D BoxCollider2D::shapeIn(const Affine2D& m, Vec2 /*lossyScale*/) const {
    Vec2 c = m.apply(Vec3(offset)).xy();
    return Shape2D::Box(c, m.applyVector({size.x * 0.5f, 0}), m.applyVector({0, size.y * 0.5f}));
}

}  // namespace engine
