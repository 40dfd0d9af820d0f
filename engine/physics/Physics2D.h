#pragma once
// Queries against the 2D colliders and the layer collision matrix. Queries read each collider's current pose, so
// they see moves made since the last physics step; they hit triggers and solid colliders alike and skip colliders
// that do not take part (disabled, inactive, marked for destruction).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // All layers collide by default. Symmetric; takes effect at the next physics step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Bit l set when this layer collides with layer l.
    static std::uint32_t GetLayerCollisionMask(int layer);

    // First collider along an in-plane ray. A ray starting inside a collider hits it at distance 0. Equal
    // distances go to the collider created first.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                std::uint32_t layerMask = kDefaultRaycastLayers);
    // The collider under a world point nearest the camera (smallest z; on equal z the one created last).
    static RaycastHit2D Pick(Vec2 worldPoint, std::uint32_t layerMask = kDefaultRaycastLayers);
    // Pick through a window pixel (y down) of the main camera; only colliders from the camera up to maxDepth in
    // front of it count, and distance is the depth of the hit.
    static RaycastHit2D PickFromScreen(Vec2 windowPixelsYDown, std::uint32_t layerMask = kDefaultRaycastLayers,
                                       float maxDepth = kInfinity);
    // The first collider (creation order) containing the point.
    static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    // Colliders touching the circle, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     std::uint32_t layerMask = kDefaultRaycastLayers);

    static void ResetForTests();
};

}  // namespace engine
