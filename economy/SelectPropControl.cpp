/*
 * Marks the slot as selected and logs the prop it holds.
 */
#include "economy/SelectPropControl.h"

#include <string>

#include "engine/core/Log.h"

void SelectPropControl::click_select() {
    isSelect = true;
    engine::Log::Info("SelectPropControl: prop " + std::to_string(propID) + " selected");
}
