#pragma once
// The game controller that plays: its buttons feed the same keys as the keyboard (so screens, the level and
// recordings see one kind of input), and losing it releases every key it held, so nothing stays pressed.
#include <vector>

#include "engine/input/Input.h"

namespace engine {

enum class PadButton {
    South,
    East,
    West,
    North,
    Start,
    Back,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger
};

class GamePad {
public:
    // The key a button stands for; Unknown for none.
    static Key KeyFor(PadButton b);
    // Pushes the button's key event; a repeat of a held state is dropped.
    void Button(PadButton b, bool down);
    // One axis of the aiming stick moved (value -1..1, y > 0 down as pads report it); pushes the stick.
    void Axis(bool vertical, float value);
    // A trigger moved (0 released .. 1 pulled): past kTriggerDown it holds its key, below kTriggerUp it lets go (the
    // gap keeps a trigger resting near half way from chattering).
    void Trigger(bool right, float value);
    static constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.35f;
    // The controller went away: releases what it held and centres the stick.
    void Disconnected();
    const std::vector<Key>& held() const { return held_; }

private:
    std::vector<Key> held_;
    Vec2 stick_;
};

}  // namespace engine
