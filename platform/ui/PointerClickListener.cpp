/*
 * Forwards pointer clicks and presses to listeners, without the pointer data.
 */
#include "platform/ui/PointerClickListener.h"

void PointerClickListener::OnPointerClick(engine::PointerEventData&) { onClick.Invoke(); }

void PointerClickListener::OnPointerDown(engine::PointerEventData&) { onTouchDown.Invoke(); }
