/*
 * Converts between a value, its place in the range and the anchors of the fill and handle. Pointer
 * input becomes a fraction of the track in SetFromPointer, then passes through SetNormalizedValue
 * to SetValue, which limits and stores it, updates the visuals and notifies. UpdateVisuals goes
 * the opposite way, from value to anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::SetValue(float v, bool notify) {
    // The bounds are sorted because std::clamp needs low before high, and minValue may exceed
    // maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The range or direction may have changed even though the value has not.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n, bool notify) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)), notify);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    SetValue(value_, false);  // into the range set before it woke
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 screenPx) {
    const GameObject* area = gameObject();
    // The parent serves as the track since the handle itself moves with the value; without a
    // handle the fill's parent is used, then this object.
    if (RectTransform* h = handleRect.get(); h && h->transform()->parent())
        area = h->transform()->parent()->gameObject();
    else if (RectTransform* f = fillRect.get(); f && f->transform()->parent())
        area = f->transform()->parent()->gameObject();
    Rect r;
    Affine2D m;
    RectTransform::Resolve(area, r, m);
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;
    Vec2 local = m.inverse().apply(Vec3{screenPx}).xy();
    bool vertical = Vertical(direction);
    float extent = vertical ? r.h : r.w;
    if (extent <= 0) return;
    float n = Mathf::Clamp01(vertical ? (local.y - r.y) / extent : (local.x - r.x) / extent);
    SetNormalizedValue(Reversed(direction) ? 1 - n : n);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = Vertical(direction), reversed = Reversed(direction);
    auto axis = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
    if (RectTransform* f = fillRect.get()) {
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        axis(f->anchorMin) = reversed ? 1 - n : 0;
        axis(f->anchorMax) = reversed ? 1 : n;
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1 - n : n;
        axis(h->anchorMin) = at;
        axis(h->anchorMax) = at;
    }
}

}  // namespace engine
