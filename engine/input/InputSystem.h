#pragma once
// Applies the input queued since the last frame at the start of each frame.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    void DeliverInput() override { Input::BeginFrame(); }
};

}  // namespace engine
