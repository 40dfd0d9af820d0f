#pragma once
// Lets the pointer hit the graphics of the canvas it sits on. A canvas without an enabled raycaster is never hit,
// so a screen can switch its own off while a transition plays.
#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {};

}  // namespace engine
