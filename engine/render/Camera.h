#pragma once
// Orthographic camera. Its drawn position is the middle of the window; orthographicSize is half the visible height
// in world units. Screen points are window pixels with y down, the same coordinates as Input::mousePosition.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderView.h"

namespace engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 6.8f;
    Color backgroundColor = Color::rgba8(49, 77, 121);

    // The active enabled camera on the object named "Main Camera", else the first active enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& all();

    // Output size of the render system (1280x720 without one).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
    float pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2 * orthographicSize); }

    // z of a screen point is the distance in front of the camera (world z - camera z), as common engines keep it.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    RenderView view(int widthPx, int heightPx) const;
    RenderView view() const { return view(pixelWidth(), pixelHeight()); }
};

}  // namespace engine
