#pragma once
// On the shadow object under the drawn road: draws the road's shape just beneath the road. Its offset and colour are
// set on the shadow object itself.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"

class RoadShadowCreator : public engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<engine::MeshRenderer> road_;
    engine::Handle<engine::MeshRenderer> own_;
};
