/*
 * Answers point, ray and circle queries by a linear scan over the physics system's collider list,
 * and holds the layer matrix that the physics step reads when it gathers bodies. Each query drops
 * colliders that do not participate or whose layer is outside the mask before it tests the shape.
 * Both picks share one depth-aware helper. The list is in creation order, which settles ties and
 * the order of results.
 */
#include "engine/physics/Physics2D.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Bit y of entry x is set while layers x and y collide; every write goes to both halves, so either
// entry can be asked.
std::array<std::uint32_t, Physics2D::kLayerCount> g_collides = [] {
    std::array<std::uint32_t, Physics2D::kLayerCount> m{};
    m.fill(Physics2D::kAllLayers);
    return m;
}();

bool ValidLayer(int l) { return l >= 0 && l < Physics2D::kLayerCount; }

// The range check comes first because shifting by a negative count or by 32 and more is undefined;
// a collider on such a layer matches no mask.
bool InMask(const Collider2D* c, std::uint32_t mask) {
    int l = c->layer();
    return ValidLayer(l) && (mask >> l & 1u);
}

// Null means no system is installed, and callers then return an empty result. The error is logged
// once, not on every query.
const std::vector<Collider2D*>* Colliders() {
    if (auto* ps = PhysicsSystem::current()) return &ps->colliders();
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Error("Physics2D query without a PhysicsSystem in the engine: nothing is hit");
    }
    return nullptr;
}

// Colliders whose depth lies in [fromZ, fromZ + maxDepth] (every depth when fromZ is not finite).
RaycastHit2D PickAt(Vec2 p, std::uint32_t mask, float fromZ, float maxDepth) {
    RaycastHit2D best;
    const auto* all = Colliders();
    if (!all) return best;
    float bestZ = 0;
    const bool limited = std::isfinite(fromZ);
    for (Collider2D* c : *all) {
        if (!c->participates() || !InMask(c, mask) || !c->OverlapPoint(p)) continue;
        float z = c->transform()->position().z;
        // Written as a negated test so that a NaN depth is rejected too. With fromZ -10 and
        // maxDepth 15, z 3 passes and is reported at distance 13, while z 6 is 16 away and
        // skipped.
        if (limited && !(z >= fromZ && z - fromZ <= maxDepth)) continue;
        // Later colliders win ties: the list is in creation order.
        if (!best || z <= bestZ) {
            best.collider = c;
            bestZ = z;
        }
    }
    if (best) {
        best.point = p;
        best.distance = limited ? bestZ - fromZ : 0.0f;
    }
    return best;
}

}  // namespace

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("IgnoreLayerCollision: layers must be 0-31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    auto set = [ignore](int x, int y) {
        if (ignore)
            g_collides[x] &= ~(1u << y);
        else
            g_collides[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // Invalid layers count as ignored, in line with the empty mask GetLayerCollisionMask gives
    // them.
    if (!ValidLayer(a) || !ValidLayer(b)) return true;
    return !(g_collides[a] >> b & 1u);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) { return ValidLayer(layer) ? g_collides[layer] : 0; }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    RaycastHit2D best;
    Vec2 dir = direction.normalized();
    // A zero direction has no ray to follow. NaN must be caught here, since std::max below would
    // pass it on as the limit.
    if (dir.sqrLength() == 0 || std::isnan(distance)) return best;
    const auto* all = Colliders();
    if (!all) return best;
    // A negative distance becomes 0, which still lets a collider around the origin be hit.
    float limit = std::max(distance, 0.0f);
    for (Collider2D* c : *all) {
        if (!c->participates() || !InMask(c, layerMask)) continue;
        float d;
        Vec2 n;
        // Strictly nearer only, so equal distances keep the collider created first.
        if (c->worldShape().raycast(origin, dir, limit, d, n) && (!best || d < best.distance)) {
            best.collider = c;
            best.distance = d;
            best.normal = n;
        }
    }
    if (best) best.point = origin + dir * best.distance;
    return best;
}

RaycastHit2D Physics2D::Pick(Vec2 worldPoint, std::uint32_t layerMask) {
    // The infinite start depth switches off PickAt's depth filter, so the reported distance is 0.
    return PickAt(worldPoint, layerMask, -kInfinity, kInfinity);
}

RaycastHit2D Physics2D::PickFromScreen(Vec2 windowPixelsYDown, std::uint32_t layerMask, float maxDepth) {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("PickFromScreen: no main camera");
        return {};
    }
    Vec3 w = cam->ScreenToWorldPoint({windowPixelsYDown.x, windowPixelsYDown.y, 0});
    // A NaN maxDepth becomes 0, leaving only colliders exactly at the starting depth.
    return PickAt(w.xy(), layerMask, w.z, std::isnan(maxDepth) ? 0.0f : maxDepth);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    const auto* all = Colliders();
    if (!all) return nullptr;
    for (Collider2D* c : *all)
        if (c->participates() && InMask(c, layerMask) && c->OverlapPoint(point)) return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask) {
    std::vector<Collider2D*> out;
    const auto* all = Colliders();
    if (!all) return out;
    Shape2D probe = Shape2D::Circle(center, radius);
    for (Collider2D* c : *all)
        if (c->participates() && InMask(c, layerMask) && c->worldShape().overlaps(probe)) out.push_back(c);
    return out;
}

void Physics2D::ResetForTests() { g_collides.fill(kAllLayers); }

}  // namespace engine
