/*
 * Turns the frame's input events into handler calls on interface objects, and moves a keyboard
 * focus among the controls. DeliverInput() runs the pointer events in order and the navigation
 * keys after them. Press() stores the pressed object and the drag target in data_; Move() and
 * Release() act on those until Release() clears them, and held_ marks that span. Pointer events
 * and focus candidates share the hit test in RaycastAll(), so the arrows pick only controls a tap
 * could reach.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

bool Live(const Component* c) { return c->isActiveAndEnabled() && !c->destroyPending(); }

template <class H>
bool Handles(const GameObject* go) {
    // The handler interfaces do not derive from Component, so the cast goes sideways through the
    // object's real type and has to be made at run time.
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) return true;
    return false;
}

// The first object from go up its ancestors with a live component implementing H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (Handles<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls fn on every live H of go. The list is taken first: a handler may add or remove components.
template <class H, class Fn>
void Execute(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return;
    std::vector<Handle<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) targets.emplace_back(c.get());
    // Each target is checked again just before its call, because an earlier handler may have
    // disabled or destroyed it.
    for (auto& h : targets)
        if (Component* c = h.get(); c && Live(c)) fn(*dynamic_cast<H*>(c));
}

// A nested canvas without a raycaster of its own falls back to the outermost canvas's, passing
// over any canvases in between.
GraphicRaycaster* RaycasterOf(const Canvas* c) {
    if (auto* r = c->GetComponent<GraphicRaycaster>()) return r;
    Canvas* root = c->rootCanvas();
    return root != c ? root->GetComponent<GraphicRaycaster>() : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return Engine::exists() ? Engine::get().system<EventSystem>() : nullptr; }

// Each system is looked up before it is added, so a second call adds nothing. Unlike current(),
// this does not ask whether an engine exists first.
EventSystem* EventSystem::Install() {
    Engine& e = Engine::get();
    if (!e.system<EventSystem>()) e.AddSystem(std::make_unique<EventSystem>());
    if (!e.system<UiRenderer>()) e.AddSystem(std::make_unique<UiRenderer>());
    return e.system<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 p) const {
    std::vector<RaycastResult> out;
    std::vector<Canvas*> order = Canvas::DrawOrder();
    std::vector<Rect> clips;
    // DrawOrder() is bottom first, so it is read backwards to put the top canvas's hits at the
    // front.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* canvas = *it;
        GraphicRaycaster* rc = RaycasterOf(canvas);
        if (!rc || !rc->isActiveAndEnabled()) continue;
        std::size_t first = out.size();
        // A node's clip is an index into the rects of the current walk, so the list must start
        // empty for each canvas.
        clips.clear();
        CanvasWalker::Walk(canvas, clips, [&](const UiNode& n) {
            if (!n.blocksRaycasts) return;
            // A negative index means no clip rect applies to the node.
            if (n.clip >= 0 && !clips[static_cast<std::size_t>(n.clip)].contains(p)) return;
            bool inside = false, tested = false;
            for (Graphic* g : n.go->GetComponents<Graphic>()) {
                if (!g->raycastTarget || !Live(g)) continue;
                // The rect test waits for the first graphic that needs it, and its result serves
                // the object's other graphics too.
                if (!tested) inside = n.Contains(p), tested = true;
                if (inside && g->IsRaycastLocationValid(p)) {
                    out.push_back({n.go, g, canvas, n.depth});
                    // One valid graphic is enough, so an object appears at most once per walk.
                    break;
                }
            }
        });
        // The walk adds hits in draw order, bottom first. Reversing only this canvas's part puts
        // its last drawn on top and leaves the hits of higher canvases ahead of it.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
    return out;
}

bool EventSystem::IsPointerOver(Vec2 p) const { return !RaycastAll(p).empty(); }
bool EventSystem::IsPointerOverGameObject() const { return IsPointerOver(Input::mousePosition()); }

GameObject* EventSystem::TopHit(Vec2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::DeliverInput() {
    for (const InputEvent& e : Input::frameEvents()) {
        // Keys are handled after this loop, so an arrow pressed in the same frame as a pointer
        // move starts a new focus instead of moving the old one.
        if (e.type == InputEvent::Type::PointerMove || e.type == InputEvent::Type::PointerDown) ClearFocus();
        ProcessEvent(e);
    }
    NavigationKeys();
}

namespace {

// An object counts as being within itself.
bool Within(const GameObject* go, const GameObject* root) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}
}  // namespace

// The live controls (interactable selectables and click handlers) a tap at their middle would reach: what an open
// panel covers is out of reach, so the focus stays on the top-most panel.
std::vector<EventSystem::Candidate> EventSystem::FocusCandidates() const {
    std::vector<Candidate> out;
    std::vector<Canvas*> order = Canvas::DrawOrder();
    std::vector<Rect> clips;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GraphicRaycaster* rc = RaycasterOf(*it);
        if (!rc || !rc->isActiveAndEnabled()) continue;
        clips.clear();
        CanvasWalker::Walk(*it, clips, [&](const UiNode& n) {
            if (!n.blocksRaycasts) return;
            bool control = false;
            for (auto& c : n.go->components()) {
                if (!Live(c.get())) continue;
                // A selectable that also handles clicks counts only while it is interactable; the
                // click branch below is for components that are not selectables.
                if (auto* sel = dynamic_cast<Selectable*>(c.get()))
                    control = control || sel->IsInteractable();
                else if (dynamic_cast<IPointerClickHandler*>(c.get()))
                    control = true;
            }
            if (!control) return;
            const Vec2 mid = n.ScreenCorner(n.rect.center());
            if (n.clip >= 0 && !clips[static_cast<std::size_t>(n.clip)].contains(mid)) return;
            out.push_back({n.go, mid});
        });
    }
    // A hit on a descendant counts, so a button covered by its own label stays reachable. Every
    // candidate costs a full raycast over the canvases.
    std::erase_if(out, [this](const Candidate& c) { return !Within(TopHit(c.centre), c.object); });
    return out;
}

// An inactive object reads as no focus, but the handle is kept, so the focus shows again if the
// object is reactivated before it is cleared or moved.
GameObject* EventSystem::focused() const {
    GameObject* go = focus_.get();
    return go && go->activeInHierarchy() && !go->destroyPending() ? go : nullptr;
}

void EventSystem::ClearFocus() { focus_ = nullptr; }

void EventSystem::Navigate(Direction d) {
    const std::vector<Candidate> all = FocusCandidates();
    if (all.empty()) return ClearFocus();
    GameObject* cur = focused();
    const Candidate* from = nullptr;
    // A focused control that is now covered or no longer interactable is missing from the list, so
    // it is treated as if nothing were focused.
    for (const Candidate& c : all)
        if (c.object == cur) from = &c;
    if (!from) {
        // The first key focuses the control nearest the middle of the screen: a panel's main action, as a rule.
        const Vec2 middle{static_cast<float>(Device::screenWidth()) / 2,
                          static_cast<float>(Device::screenHeight()) / 2};
        const Candidate* best = &all.front();
        for (const Candidate& c : all)
            if (Vec2::distance(c.centre, middle) < Vec2::distance(best->centre, middle)) best = &c;
        focus_ = best->object;
        return;
    }
    const Vec2 axis = d == Direction::Up     ? Vec2{0, -1}
                      : d == Direction::Down ? Vec2{0, 1}
                      : d == Direction::Left ? Vec2{-1, 0}
                                             : Vec2{1, 0};
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : all) {
        if (&c == from) continue;
        const Vec2 v = c.centre - from->centre;
        const float along = v.x * axis.x + v.y * axis.y;
        // Skips controls behind, level with or at most one pixel ahead of the current one, so
        // neighbours in a row do not answer to Up or Down.
        if (along <= 1) continue;
        // The cross product with the unit axis is the sideways offset. A control 100 ahead and 0
        // aside scores 100 and beats one 40 ahead and 40 aside, which scores 120.
        const float across = std::abs(v.x * axis.y - v.y * axis.x);
        // Straight ahead wins over nearer but far off to the side.
        const float score = along + 2 * across;
        if (!best || score < bestScore) best = &c, bestScore = score;
    }
    // With nothing ahead the focus stays where it is; it does not wrap round.
    if (best) focus_ = best->object;
}

void EventSystem::Submit() {
    GameObject* go = focused();
    // Without a focus the first press shows it, as an arrow does, and clicks nothing.
    if (!go) return Navigate(Direction::Down);
    // A separate event leaves the press held in data_ undisturbed. Only click handlers are called,
    // without a down or up.
    PointerEventData e;
    e.position = e.pressPosition = data_.position;
    e.pointerPress = go;
    Execute<IPointerClickHandler>(go, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

bool EventSystem::StepSlider(Direction d) {
    GameObject* go = focused();
    Slider* slider = go ? go->GetComponent<Slider>() : nullptr;
    // Returning false hands the arrow back to NavigationKeys(), which then moves the focus.
    if (!slider || !slider->IsInteractable()) return false;
    using SD = Slider::Direction;
    const bool horizontal = slider->direction == SD::LeftToRight || slider->direction == SD::RightToLeft;
    if (horizontal != (d == Direction::Left || d == Direction::Right)) return false;
    // Towards the slider's maximum: right on a left-to-right slider, up on a bottom-to-top one.
    const bool up = d == Direction::Right || d == Direction::Up;
    const bool reversed = slider->direction == SD::RightToLeft || slider->direction == SD::TopToBottom;
    // A slider from 0 to 50 moves by 5 a press, or by 1 with whole numbers.
    const float range = slider->maxValue - slider->minValue;
    const float step = slider->wholeNumbers ? 1.0f : range / static_cast<float>(kSliderSteps);
    // The value rises when exactly one of the two flags is set: Left on a right-to-left slider has
    // up false and reversed true, so it adds a step.
    slider->SetValue(slider->value() + (up != reversed ? step : -step));
    return true;
}

void EventSystem::NavigationKeys() {
    if (navigationSuspended) return;
    // Along a focused slider the arrows move its value; across it they move the focus on.
    const std::pair<Key, Direction> arrows[] = {{Key::Up, Direction::Up},
                                                {Key::Down, Direction::Down},
                                                {Key::Left, Direction::Left},
                                                {Key::Right, Direction::Right}};
    for (auto [key, d] : arrows)
        if (Input::GetKeyDown(key) && !StepSlider(d)) Navigate(d);
    // This follows the arrows, so a press in the same frame clicks the newly focused control. Both
    // keys together click once.
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) Submit();
}

void EventSystem::ProcessEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            if (e.button != 0) return;
            if (held_) Release(data_.position, false);  // a lost release: end the old press without a click
            Press(e.position);
            break;
        case InputEvent::Type::PointerMove:
            Move(e.position);
            break;
        case InputEvent::Type::PointerUp:
            if (e.button != 0 || !held_) return;
            // The up position is handled as a last move, so a jump past the threshold with no move
            // event before it still starts a drag.
            Move(e.position);
            Release(e.position, true);
            break;
        case InputEvent::Type::Scroll: {
            // The wheel scrolls the nearest scroll view under the pointer.
            GameObject* target = FindHandler<IScrollHandler>(TopHit(e.position));
            data_.scrollDelta = e.scroll;
            Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data_); });
            // data_ outlives this event, so the wheel's step is cleared to keep it from later
            // handlers.
            data_.scrollDelta = {};
            break;
        }
        default:
            break;
    }
}

void EventSystem::Press(Vec2 pos) {
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = pos;
    GameObject* hit = TopHit(pos);
    data_.pointerCurrentRaycast = data_.pointerPressRaycast = hit;
    held_ = true;
    data_.eligibleForClick = true;
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    // The nearest down handler takes the press; a click handler is sought only when no object up
    // the chain handles downs. Release() clicks only if the object stored here is also the nearest
    // click handler under the release point.
    if (pressed)
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    else
        pressed = FindHandler<IPointerClickHandler>(hit);
    data_.pointerPress = pressed;
    // Looked up from the hit and not from the pressed object, so a button in a list can take the
    // press while the list takes the drag.
    GameObject* drag = FindHandler<IDragHandler>(hit);
    data_.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vec2 pos) {
    // The delta must be taken before the position is overwritten. Both are updated even with no
    // press held.
    data_.delta = pos - data_.position;
    data_.position = pos;
    if (!held_) return;
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    // The distance is measured from the press point, so slow movement adds up: three moves of 4
    // pixels in one direction make 12 and pass a threshold of 10.
    if (!data_.dragging && Vec2::distance(pos, data_.pressPosition) >= dragThreshold) {
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        GameObject* press = data_.pointerPress.get();
        // When one object takes both the press and the drag, it keeps the press and can still be
        // clicked on release.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.pointerPress = nullptr;
            data_.eligibleForClick = false;
        }
    }
    // The move that starts a drag is also delivered as its first OnDrag.
    if (data_.dragging) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

// Without allowClick nothing is hit-tested, but the up and end-drag calls still go out, so
// handlers can drop their held state.
void EventSystem::Release(Vec2 pos, bool allowClick) {
    data_.position = pos;
    GameObject* hit = allowClick ? TopHit(pos) : nullptr;
    data_.pointerCurrentRaycast = hit;
    GameObject* press = data_.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The order is up, click, end drag, and dragging is still set during the first two, so those
    // handlers can tell that a drag was under way.
    if (allowClick && press && data_.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        if (GameObject* drag = data_.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared only after the handlers have run, so they still see the press and drag objects, and
    // pointerHeld() is still true for them.
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
    held_ = false;
}

}  // namespace engine
