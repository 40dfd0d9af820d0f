#pragma once
// The pointer-down and pointer-up of one skill button, handed to the skill bar with the button's index (its click
// comes through the button's own onClick).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "gameplay/level/SkillBar.h"

class SkillButtonTouch : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    int index = 0;
    engine::Handle<SkillBar> bar;

    void OnPointerDown(engine::PointerEventData&) override {
        if (SkillBar* b = bar.get()) b->touchDown(index);
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (SkillBar* b = bar.get()) b->touchUp();
    }
};
