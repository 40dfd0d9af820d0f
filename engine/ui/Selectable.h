#pragma once
// Base of the controls: an interactable switch (combined with every canvas group above) and a colour tint on the
// target graphic for the normal, pressed and disabled states.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor = Color::rgba8(200, 200, 200);
        Color disabledColor = Color::rgba8(200, 200, 200, 128);
        float colorMultiplier = 1;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Tinted by the transition; the graphic on this object when not set.
    Handle<Graphic> targetGraphic;

    // interactable, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* tintTarget() const;

    void OnEnable() override { UpdateTint(); }
    void OnDisable() override;
    void LateUpdate() override { UpdateTint(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void UpdateTint();

private:
    bool pressed_ = false;
};

}  // namespace engine
