#pragma once
// The root of an interface tree, drawn over the world in screen space. Its size in canvas units follows the window
// scaled from a reference resolution, blending between matching the width and the height, so layouts authored for
// 1280x720 hold on any window. Canvases draw in sortingOrder, then creation order; a canvas nested in another
// draws with its parent unless overrideSorting gives it its own place.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;   // 0: match width, 1: match height
    float constantScaleFactor = 1;  // ConstantPixelSize
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    // Window pixels per canvas unit (a nested canvas uses its root's).
    float scaleFactor() const;
    // Size of the root canvas in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Drawn as its own layer: a root canvas, or a nested one with overrideSorting.
    bool isDrawRoot() const { return isRootCanvas() || overrideSorting; }
    std::uint64_t creationOrder() const { return seq_; }

    // Window pixels (y down) to canvas units relative to the canvas centre: the anchored position of a direct child
    // anchored at the centre.
    Vec2 ScreenToCanvasPosition(Vec2 screenPx) const;
    // Where a world point shows, as such an anchored position (popups over the play field). Null camera: the main.
    Vec2 WorldToCanvasPosition(Camera* camera, Vec3 world) const;

    // The window size layout uses: the measuring size while one is set, else the render system's output, else the
    // device's screen size.
    static Vec2 screenSize();
    // Lays out for a window of this size instead of the one drawn to, to measure a layout at another size (the
    // layout check); a size of zero ends it.
    static void SetMeasureSize(Vec2 size);
    // Scale for a window of this size.
    float ScaleFor(Vec2 screenPx) const;
    // Live canvases in creation order.
    static const std::vector<Canvas*>& all();
    // Active and enabled draw roots, bottom first.
    static std::vector<Canvas*> DrawOrder();

private:
    std::uint64_t seq_;
};

}  // namespace engine
