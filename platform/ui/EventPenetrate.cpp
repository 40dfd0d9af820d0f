/*
 * Cuts a touch hole into an overlay: Awake gives the graphic a hit test that passes each point to
 * IsRaycastLocationValid.
 */
#include "platform/ui/EventPenetrate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

bool EventPenetrate::IsRaycastLocationValid(engine::Vec2 screenPx) const {
    engine::Image* hole = target.get();
    if (!hole) return true;
    engine::RectTransform* rect = hole->rectTransform();
    // A target without a RectTransform makes no hole: the inner test is false, so the overlay
    // takes the touch.
    return !(rect && rect->ContainsScreenPoint(screenPx));
}

void EventPenetrate::Awake() {
    auto* graphic = GetComponent<engine::Graphic>();
    if (!graphic) {
        engine::Log::Warning("EventPenetrate on '" + gameObject()->name + "' without a graphic to filter");
        return;
    }
    engine::Handle<EventPenetrate> self(this);
    graphic->hitTest = [self](engine::Vec2 p) { return !self || self->IsRaycastLocationValid(p); };
}
