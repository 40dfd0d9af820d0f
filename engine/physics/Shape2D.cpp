/*
 * Answers containment, overlap and ray queries for circles and for boxes that may be
 * parallelograms. The Circle and Box factories fill a Shape2D, and its member functions pick a
 * helper by kind. Box containment and box rays go through ToBoxFrame, which turns the box into the
 * square [-1, 1]^2, while box against box compares projections in world space. Circle against box
 * combines containment with distances to the sides. The queries keep no state, and raycast writes
 * distance and normal only when it returns true.
 */
#include "engine/physics/Shape2D.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kDegenerate = 1e-12f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// Coordinates of q in the box's own frame, where the box is [-1, 1]^2. False for a box without area.
bool ToBoxFrame(const Shape2D& b, Vec2 q, Vec2& out) {
    // Cramer's rule for q = x * axisX + y * axisY. With axes (2, 0) and (0, 1), det is 2 and q =
    // (1, 1) becomes (0.5, 1), which lies on a side. A det near zero means parallel or vanishing
    // axes, where the division has no usable answer.
    float det = Cross(b.axisX, b.axisY);
    if (std::fabs(det) < kDegenerate) return false;
    out = {Cross(q, b.axisY) / det, Cross(b.axisX, q) / det};
    return true;
}

float SqrDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.sqrLength();
    // The clamp keeps the nearest point between a and b instead of on the endless line through
    // them. A segment with almost no length counts as the point a, which avoids dividing by nearly
    // zero.
    float t = len2 > kDegenerate ? Mathf::Clamp01(Vec2::dot(p - a, ab) / len2) : 0.0f;
    return (p - (a + ab * t)).sqrLength();
}

bool CircleCircle(const Shape2D& a, const Shape2D& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).sqrLength() <= r * r;
}

bool CircleBox(const Shape2D& c, const Shape2D& b) {
    // Needed for a small circle deep inside the box, which comes near none of the sides tested
    // below.
    if (b.contains(c.center)) return true;
    // Listed around the outline, so that consecutive corners share a side; the modulo below closes
    // the loop from the last to the first.
    Vec2 corners[4] = {b.center + b.axisX + b.axisY, b.center - b.axisX + b.axisY, b.center - b.axisX - b.axisY,
                       b.center + b.axisX - b.axisY};
    float r2 = c.radius * c.radius;
    for (int i = 0; i < 4; ++i)
        if (SqrDistanceToSegment(c.center, corners[i], corners[(i + 1) % 4]) <= r2) return true;
    return false;
}

// Separating axes: the side normals of both boxes.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    Vec2 axes[4] = {Perp(a.axisX), Perp(a.axisY), Perp(b.axisX), Perp(b.axisY)};
    Vec2 d = b.center - a.center;
    for (Vec2 n : axes) {
        // The sum of absolute projections is the box's half width along n. The axes need no
        // normalising, because both sides of the comparison scale with the length of n. Two boxes
        // with axes (1, 0) and (0, 1) and centres 2 apart in x give 2 <= 1 + 1 and so touch.
        float ra = std::fabs(Vec2::dot(a.axisX, n)) + std::fabs(Vec2::dot(a.axisY, n));
        float rb = std::fabs(Vec2::dot(b.axisX, n)) + std::fabs(Vec2::dot(b.axisY, n));
        if (!(std::fabs(Vec2::dot(d, n)) <= ra + rb)) return false;  // NaN separates too
    }
    return true;
}

bool RayCircle(const Shape2D& c, Vec2 o, Vec2 dir, float maxDistance, float& distance, Vec2& normal) {
    Vec2 m = o - c.center;
    // Negative inside the circle and zero on its rim.
    float cc = m.sqrLength() - c.radius * c.radius;
    if (cc <= 0) {
        distance = 0;
        normal = -dir;
        return true;
    }
    // With a unit dir, hits solve t^2 + 2bt + cc = 0. A positive b means the ray leads away from
    // the centre. From 5 units away, aimed at the centre of a circle of radius 1, b is -5, cc is
    // 24, disc is 1 and t is 4.
    float b = Vec2::dot(m, dir);
    float disc = b * b - cc;
    // Written so that a NaN anywhere misses.
    if (!(b <= 0) || !(disc >= 0)) return false;
    float t = -b - std::sqrt(disc);
    if (!(t <= maxDistance)) return false;
    // Rounding can put t just below zero when the ray starts close to the rim.
    distance = std::max(t, 0.0f);
    normal = (o + dir * distance - c.center).normalized();
    return true;
}

// Slabs in the box's own frame: the ray's parameter is the same there because the map is affine.
bool RayBox(const Shape2D& b, Vec2 o, Vec2 dir, float maxDistance, float& distance, Vec2& normal) {
    Vec2 lo, ld;
    // Only the origin is taken relative to the centre; dir is a direction, so moving it would bend
    // the ray.
    if (!ToBoxFrame(b, o - b.center, lo) || !ToBoxFrame(b, dir, ld)) return false;
    if (std::fabs(lo.x) <= 1 && std::fabs(lo.y) <= 1) {
        distance = 0;
        normal = -dir;
        return true;
    }
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    const float ol[2] = {lo.x, lo.y}, dl[2] = {ld.x, ld.y};
    for (int k = 0; k < 2; ++k) {
        // A ray parallel to this pair of sides never crosses them: it misses from outside, and
        // from between them the pair sets no limit.
        if (std::fabs(dl[k]) < kDegenerate) {
            if (std::fabs(ol[k]) > 1) return false;
            continue;
        }
        // With ol = -3 and dl = 1 the ray enters at t1 = 2 and leaves at t2 = 4. A negative dl
        // reverses the two, hence the swap and the changed sign.
        float t1 = (-1 - ol[k]) / dl[k], t2 = (1 - ol[k]) / dl[k];
        float sign = -1;  // entering through the -1 side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = k;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
    }
    // Starts inside have returned already, so a negative entry means that the box lies behind. The
    // axis stays -1 when the ray is parallel to both pairs.
    if (enterAxis < 0 || !(tEnter <= tExit) || !(tEnter >= 0) || !(tEnter <= maxDistance)) return false;
    distance = tEnter;
    // The outward normal of the entered side is perpendicular to the other axis.
    Vec2 side = enterAxis == 0 ? b.axisY : b.axisX;
    Vec2 across = enterAxis == 0 ? b.axisX : b.axisY;
    Vec2 n = Perp(side);
    // Perp may point into or out of the box depending on how the axes wind, so the result is
    // turned towards the side that was entered.
    if (Vec2::dot(n, across) * enterSign < 0) n = -n;
    normal = n.normalized();
    return true;
}

}  // namespace

Shape2D Shape2D::Circle(Vec2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    // A negative radius, as from a mirrored scale, acts by its magnitude; CircleCircle adds radii
    // and relies on this.
    s.radius = std::fabs(radius);
    return s;
}

Shape2D Shape2D::Box(Vec2 center, Vec2 axisX, Vec2 axisY) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    s.axisX = axisX;
    s.axisY = axisY;
    return s;
}

Aabb2D Shape2D::bounds() const {
    // A corner is the centre plus or minus each axis, so its furthest reach per coordinate is a
    // sum of absolute values: axes (1, 1) and (-1, 1) give a half size of (2, 2).
    Vec2 half = kind == Kind::Circle
                    ? Vec2{radius, radius}
                    : Vec2{std::fabs(axisX.x) + std::fabs(axisY.x), std::fabs(axisX.y) + std::fabs(axisY.y)};
    return {center - half, center + half};
}

bool Shape2D::contains(Vec2 p) const {
    if (kind == Kind::Circle) return (p - center).sqrLength() <= radius * radius;
    Vec2 l;
    return ToBoxFrame(*this, p - center, l) && std::fabs(l.x) <= 1 && std::fabs(l.y) <= 1;
}

bool Shape2D::overlaps(const Shape2D& o) const {
    // CircleBox expects the circle first, so the arguments change places when this shape is the
    // box.
    if (kind == Kind::Circle) return o.kind == Kind::Circle ? CircleCircle(*this, o) : CircleBox(*this, o);
    return o.kind == Kind::Circle ? CircleBox(o, *this) : BoxBox(*this, o);
}

bool Shape2D::raycast(Vec2 origin, Vec2 dir, float maxDistance, float& distance, Vec2& normal) const {
    return kind == Kind::Circle ? RayCircle(*this, origin, dir, maxDistance, distance, normal)
                                : RayBox(*this, origin, dir, maxDistance, distance, normal);
}

}  // namespace engine
