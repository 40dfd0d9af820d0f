#pragma once
// Visits the elements of one draw root in draw order (parents first, siblings in order), laying them out on the
// way down. Drawing and pointer hits both use it, so what is hit is exactly what is drawn.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Canvas;

class CanvasWalker {
public:
    // clips receives the window-pixel clip rects the nodes refer to. Inactive objects and nested draw roots are
    // skipped (the latter are walked on their own).
    static void Walk(Canvas* root, std::vector<Rect>& clips, const std::function<void(const UiNode&)>& visit);
    // Whether go clips its children: a RectMask2D, or the viewport of a scroll view.
    static bool ClipsChildren(const GameObject* go);
};

}  // namespace engine
