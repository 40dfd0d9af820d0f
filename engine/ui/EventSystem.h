#pragma once
// Routes this frame's pointer events to the interface. Each event goes to the top-most raycast-target graphic
// under the pointer across canvases (highest sortingOrder first, then the last drawn), honouring each canvas's
// GraphicRaycaster, canvas groups that stop blocking, custom hit tests and clipping. From the object hit, an
// event bubbles up to the first ancestor with an active component that handles it.
//
// Down goes to the pressed object; up goes back to it; a click needs down and up on the same object. Moving past
// dragThreshold pixels starts a drag on the first drag handler above the pressed point; if that is not the
// pressed object, the press is released without a click (dragging a list does not press its buttons).
//
// Without a pointer: the arrow keys move a focus between the interactable controls a tap could reach (those of the
// top-most panel), to the nearest in that direction; Enter or Space clicks the focused one. On a focused slider the
// arrows along it move its value a tenth of its range (one with whole numbers) instead. A pointer movement hides
// the focus until the next arrow key. The game suspends this while its keys play a level.
//
// Add it after the InputSystem so it sees the frame's events.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the draw root it was hit on
    int depth = 0;             // draw position within that canvas
};

class EventSystem : public EngineSystem {
public:
    // The event system of the running engine (null without one).
    static EventSystem* current();
    // Adds the event system and the interface renderer to the running engine unless present.
    static EventSystem* Install();

    float dragThreshold = 10;

    void DeliverInput() override;
    // Handles one pointer event now (DeliverInput does this for each of the frame's events).
    void ProcessEvent(const InputEvent& e);

    // Every raycast-target graphic under the point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPx) const;
    // Whether the pointer is over any raycast-target graphic of an enabled raycaster.
    bool IsPointerOverGameObject() const;
    bool IsPointerOver(Vec2 screenPx) const;

    // Arrow keys and Enter drive the focus unless this is set.
    bool navigationSuspended = false;
    enum class Direction { Up, Down, Left, Right };
    // Moves the focus to the nearest control in that direction (the first control when none is focused).
    void Navigate(Direction d);
    // Clicks the focused control.
    void Submit();
    // The focused control's object; null when none is (or it has gone).
    GameObject* focused() const;
    void ClearFocus();

    const PointerEventData& pointer() const { return data_; }
    bool pointerHeld() const { return held_; }

private:
    GameObject* TopHit(Vec2 screenPx) const;
    void Press(Vec2 pos);
    void Move(Vec2 pos);
    void Release(Vec2 pos, bool allowClick);

    struct Candidate {
        GameObject* object;
        Vec2 centre;  // window pixels
    };
    std::vector<Candidate> FocusCandidates() const;
    void NavigationKeys();
    // Moves the focused slider's value one step when d runs along it; false when it does not (or none is focused).
    bool StepSlider(Direction d);
    static constexpr int kSliderSteps = 10;

    PointerEventData data_;
    bool held_ = false;
    Handle<GameObject> focus_;
};

}  // namespace engine
