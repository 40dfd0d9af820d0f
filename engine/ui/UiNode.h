#pragma once
// One element as the canvas walk sees it: its laid-out rect and mapping to the window, and what its ancestors
// pass down (group alpha and switches, the clip it is drawn and hit inside).
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;
class Canvas;

struct UiNode {
    GameObject* go = nullptr;
    Canvas* canvas = nullptr;  // the draw root being walked
    Rect rect;                 // own space, canvas units, origin at the pivot
    Affine2D toScreen;         // own space to window pixels
    float alpha = 1;
    bool blocksRaycasts = true;
    int clip = -1;  // index into the walk's clip rects
    int depth = 0;  // position in draw order within the walk

    Vec2 ScreenCorner(Vec2 local) const { return toScreen.apply(Vec3{local}).xy(); }
    bool Contains(Vec2 screenPx) const;
};

}  // namespace engine
