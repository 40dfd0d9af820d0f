#pragma once
// A collider's shape in world space and the tests between shapes. Boxes are kept as a centre and two half axes, so
// a box under a rotated, unevenly scaled parent (a parallelogram) is still tested exactly. Touching counts as
// overlapping.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Aabb2D {
    Vec2 min, max;
    bool overlaps(const Aabb2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

struct Shape2D {
    enum class Kind : std::uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0;   // circles
    Vec2 axisX, axisY;  // boxes: from the centre to the middle of two adjacent sides

    static Shape2D Circle(Vec2 center, float radius);
    static Shape2D Box(Vec2 center, Vec2 axisX, Vec2 axisY);

    Aabb2D bounds() const;
    bool contains(Vec2 p) const;
    bool overlaps(const Shape2D& o) const;
    // First point along the ray (unit dir) within maxDistance. A ray starting inside hits at distance 0 with the
    // normal facing back along the ray.
    bool raycast(Vec2 origin, Vec2 dir, float maxDistance, float& distance, Vec2& normal) const;
};

}  // namespace engine
