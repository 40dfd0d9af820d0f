#pragma once
// Base of the 2D trigger colliders. The shape follows the object's simulation pose (never the drawn one) and is
// read afresh each physics step, as are the object's layer and the fields below.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // Trigger callbacks need at least one trigger in the pair; two solid colliders only answer queries.
    bool isTrigger = true;
    Vec2 offset;  // in the object's local space
    // Pairs of two static colliders are never tested.
    bool isStatic = false;

    int layer() const;
    // Creation order across all colliders: contact pairs and their callbacks are ordered by it.
    std::uint64_t creationIndex() const { return creationIndex_; }
    // Enabled on an active object, and neither marked for destruction.
    bool participates() const;
    Shape2D worldShape() const;
    Aabb2D bounds() const { return worldShape().bounds(); }
    bool OverlapPoint(Vec2 p) const { return worldShape().contains(p); }

    // Counts disables, so a contact can tell that its collider went away in between.
    std::uint32_t disableCount() const { return disableCount_; }
    void OnDisable() final;

protected:
    // Shape from the object's local-to-world map; offset already applied to center.
    virtual Shape2D shapeIn(const Affine2D& localToWorld, Vec2 lossyScale) const = 0;

private:
    std::uint64_t creationIndex_;
    std::uint32_t disableCount_ = 0;
};

}  // namespace engine
