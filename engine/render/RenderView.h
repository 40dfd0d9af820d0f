#pragma once
// The main camera's mapping for one frame: world (y up) to window pixels (y down), and the visible window rect.
#include "engine/core/Math.h"

namespace engine {

struct RenderView {
    Vec2 center;                // world point at the middle of the window
    float pixelsPerUnit = 1;    // window height / (2 * orthographic size)
    int width = 0, height = 0;  // output size in pixels

    Vec2 ToScreen(Vec2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + width * 0.5f,
                height * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    Vec2 ToWorld(Vec2 screen) const {
        return {(screen.x - width * 0.5f) / pixelsPerUnit + center.x,
                (height * 0.5f - screen.y) / pixelsPerUnit + center.y};
    }
    // Overlaps the window (touching edges count as visible).
    bool Visible(const Rect& r) const { return r.x <= width && r.y <= height && r.x + r.w >= 0 && r.y + r.h >= 0; }
};

}  // namespace engine
