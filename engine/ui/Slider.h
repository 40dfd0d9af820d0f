#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the slider. fillRect stretches from
// the start to the value and handleRect sits at the value (both by their anchors); the pointer maps to a value
// inside the handle's parent rect (or the fill's parent, or the slider's own rect).
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Handle<RectTransform> fillRect, handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers); notify false sets it silently.
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float n, bool notify = true);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPx);
    float value_ = 0;
};

}  // namespace engine
