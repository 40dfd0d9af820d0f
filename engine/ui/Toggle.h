#pragma once
// An on/off control: a click flips it (a toggle in a group that forbids switching off stays on), and its graphic
// is shown only while it is on.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    Event<bool> onValueChanged;
    // Shown while on (the check mark).
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // notify false: set silently (loading a saved setting).
    void SetIsOn(bool on, bool notify = true);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void UpdateGraphic();
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
