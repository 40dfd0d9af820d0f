/*
 * Keeps a toggle's on state, its graphic and its group in step. Clicks and callers both go through
 * SetIsOn, which updates the graphic, then tells the group, then the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    isOn_ = on;
    UpdateGraphic();
    // isOn_ is already set, and members the group turns off do not notify it in turn, so this
    // ends.
    if (on && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = group_.get();
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* gr = graphic.get()) gr->setEnabled(isOn_);
}

}  // namespace engine
