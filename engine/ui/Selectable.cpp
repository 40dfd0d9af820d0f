/*
 * Keeps a control's graphic tinted to match its state. Pointer events change pressed_, and
 * UpdateTint derives the tint again on enabling, on pointer changes and in LateUpdate, so changes
 * in canvas groups show without a notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Graphic* Selectable::tintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Combined(gameObject()).interactable; }

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = tintTarget()) g->SetTint(Color::white());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    pressed_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    // Cleared even when not interactable, so a control disabled mid-press does not stay pressed.
    pressed_ = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = tintTarget();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->SetTint(Color::white());
        return;
    }
    // Disabled wins over pressed.
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    float k = colors.colorMultiplier;
    g->SetTint({std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)});
}

}  // namespace engine
