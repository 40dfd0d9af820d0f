#pragma once
// What the player means, whatever the device: the keys (and the pads that feed the same keys) map to actions, so
// the game asks for "fire" rather than for a key, and recordings of the keys replay the actions exactly.
#include "engine/input/Input.h"

namespace engine {

enum class Action { AimLeft, AimRight, AimFine, Fire, Swap, Pause };

class InputActions {
public:
    static bool Held(Action a);
    static bool Pressed(Action a);  // went down this frame
};

// Keyboard aim: a steady turn that speeds up while the key is held, slower with the fine modifier.
struct KeyAim {
    static constexpr float kRate = 90.0f;       // degrees a second at the press
    static constexpr float kFastRate = 200.0f;  // after kRampSeconds held
    static constexpr float kRampSeconds = 0.6f;
    static constexpr float kFineRate = 20.0f;
    // Degrees a second after the key has been held heldSeconds.
    static float Rate(float heldSeconds, bool fine);
    // One frame of turning: the degrees turned in dt, counting the frame into heldSeconds.
    static float Advance(float& heldSeconds, float dt, bool fine);
};

// Stick aim: the stick's direction is the aim, in degrees (0 right, 90 up); none inside the dead zone.
struct StickAim {
    static constexpr float kDeadZone = 0.3f;
    static bool Angle(Vec2 stick, float& degrees);
};

}  // namespace engine
