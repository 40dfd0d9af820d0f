#pragma once
// Placement of an interface element inside its parent's rectangle: anchors (fractions of the parent rect), a pivot
// (fraction of its own rect), the pivot's offset from the anchors and the size beyond the anchors, all in canvas
// units (y up). The object's Transform adds its local position as a further offset, and its z rotation and scale
// turn and scale the element about its pivot, so generic move and scale tweens drive widgets too.
//
// Layout is computed top-down from the root canvas whenever it is asked for, so it always follows the current
// tree. An object below a canvas without a RectTransform fills its parent.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Edges relative to the anchors (lower-left and upper-right).
    Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vec2 offsetMax() const { return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)}; }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Anchors at the parent's corners with the given edge insets (canvas units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // This element's rect in its own space (canvas units, origin at the pivot).
    Rect rect() const;
    // Bounds in window pixels (y down, x/y the top-left corner).
    Rect worldRect() const;
    // Corners in window pixels, clockwise from top-left.
    void GetScreenCorners(Vec2 out[4]) const;
    // Maps this element's own space to window pixels.
    Affine2D localToScreen() const;
    // Window pixels to this element's own space; false when the element is squashed flat.
    bool ScreenToLocal(Vec2 screenPx, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screenPx) const;

    // The root canvas this element is laid out in (null outside any canvas).
    Canvas* canvas() const;

    // A new object carrying a RectTransform.
    static RectTransform* Create(std::string name, GameObject* parent = nullptr);

    // One step of the layout: rect and local matrix (into the parent's own space) of go placed in parentRect.
    static void Place(const GameObject* go, const Rect& parentRect, Rect& rect, Affine2D& local);
    // Own-space rect and matrix to window pixels of any object below a canvas (a canvas: its full rect).
    static void Resolve(const GameObject* go, Rect& rect, Affine2D& toScreen);
};

}  // namespace engine
