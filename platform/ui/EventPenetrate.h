#pragma once
// On a full-screen overlay graphic (the tutorial's dimming): touches hit the overlay everywhere except inside the
// target's rectangle, where they reach the control below. Without a target the overlay takes every touch.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

class EventPenetrate : public engine::Component {
public:
    engine::Handle<engine::Image> target;

    // Whether a touch at this window point hits the overlay.
    bool IsRaycastLocationValid(engine::Vec2 screenPx) const;

    // Installs the filter on the object's graphic; a destroyed filter lets the overlay take every touch again.
    void Awake() override;
};
