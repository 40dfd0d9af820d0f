/*
 * Registers each collider with the running physics system for its lifetime, and works out its
 * layer, eligibility and world shape from the owning object on demand. Without a system,
 * registration is skipped.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
std::uint64_t g_nextCollider = 0;
}

// The index must be set before add(), which uses it to keep the system's lists sorted.
Collider2D::Collider2D() : creationIndex_(++g_nextCollider) {
    if (auto* ps = PhysicsSystem::current()) ps->add(this);
}

Collider2D::~Collider2D() {
    if (auto* ps = PhysicsSystem::current()) ps->remove(this);
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer : 0; }

bool Collider2D::participates() const {
    GameObject* go = gameObject();
    return go && isActiveAndEnabled() && !destroyPending() && !go->destroyPending();
}

Shape2D Collider2D::worldShape() const {
    if (!gameObject()) return shapeIn(Affine2D{}, {1, 1});
    const Transform* t = gameObject()->transform();
    return shapeIn(t->localToWorld(), t->lossyScale().xy());
}

void Collider2D::OnDisable() { ++disableCount_; }

}  // namespace engine
