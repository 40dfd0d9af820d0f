#pragma once
// Base of everything drawn on a canvas. A graphic is hit by the pointer inside its rect when it is a raycast
// target; IsRaycastLocationValid (or a hitTest function) narrows that, e.g. a full-screen overlay with a hole.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Optional custom hit test in window pixels, asked only for points inside the rect.
    std::function<bool(Vec2 screenPx)> hitTest;

    virtual bool IsRaycastLocationValid(Vec2 screenPx) const { return hitTest ? hitTest(screenPx) : true; }

    // Colour set by a selectable's transition; multiplies color when drawn.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // Adds this graphic's items for the frame; ctx.node is this object.
    virtual void Populate(UiDrawContext& ctx) = 0;

protected:
    // color x tint x the alpha handed down by canvas groups.
    Color DrawnColor(const UiDrawContext& ctx) const;

private:
    Color tint_ = Color::white();
};

}  // namespace engine
