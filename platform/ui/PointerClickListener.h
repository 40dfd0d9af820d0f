#pragma once
// Raises onClick on a pointer click and onTouchDown on a pointer-down on its object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

class PointerClickListener : public engine::Component,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler {
public:
    engine::Event<> onClick;
    engine::Event<> onTouchDown;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
};
