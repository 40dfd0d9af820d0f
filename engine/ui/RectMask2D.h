#pragma once
// Clips this object's children to its rect, for drawing and for the pointer (scroll viewports).
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
