#pragma once
// The pointer as the handlers see it: where it is, where it went down, and which objects it pressed and drags.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position;       // window pixels, y down
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // since the previous pointer event
    Vec2 scrollDelta;    // a wheel's steps (InputEvent::scroll)
    int button = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    Handle<GameObject> pointerCurrentRaycast;  // top-most object under the pointer at the last event
    Handle<GameObject> pointerPressRaycast;    // top-most object under the pointer when it went down
    Handle<GameObject> pointerPress;           // the object that took the press (or would take the click)
    Handle<GameObject> pointerDrag;            // the object that takes a drag
};

}  // namespace engine
