/*
 * Awake finds the parent's mesh renderer and its own and sorts the shadow one step below the road;
 * Start then gives the shadow the road's mesh.
 */
#include "gameplay/track/RoadShadowCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void RoadShadowCreator::Awake() {
    engine::Transform* parent = transform()->parent();
    road_ = parent ? parent->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    own_ = GetComponent<engine::MeshRenderer>();
    if (!road_ || !own_) {
        engine::Log::Warning("RoadShadowCreator: '" + gameObject()->name + "' needs a mesh and a road mesh above it");
        return;
    }
    own_->sortingLayerName = road_->sortingLayerName;
    own_->sortingOrder = road_->sortingOrder - 1;
}

void RoadShadowCreator::Start() {
    engine::MeshRenderer* road = road_.get();
    engine::MeshRenderer* own = own_.get();
    if (!road || !own) return;
    // This happens once, so the road must have its mesh by the time this Start runs.
    own->SetMesh(road->positions(), road->uvs(), {}, road->triangles());
}
