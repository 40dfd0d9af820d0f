#pragma once
// A scroll view: dragging moves the content inside the viewport (which clips it), along the enabled axes, kept
// within the viewport when clamped, and coasting with inertia after release. The content is a child of the
// viewport; normalizedPosition is (0, 0) at the bottom-left end and (1, 1) at the top-right end.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // this object when not set
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    Vec2 velocity;                    // canvas units per second
    Event<Vec2> onValueChanged;

    RectTransform* viewRect() const;
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // A wheel step moves the content this far (canvas units), within its bounds.
    static constexpr float kWheelStep = 80;
    void OnScroll(PointerEventData& e) override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    // Content and view bounds in the view's own space.
    bool GetBounds(Bounds& content, Bounds& view) const;
    // Move that brings the content back within the view (zero when it is).
    Vec2 ClampOffset() const;
    void SetContentPosition(Vec2 p);
    bool PointerInView(Vec2 screenPx, Vec2& local) const;

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
