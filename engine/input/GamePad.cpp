/*
 * Turns controller reports into Input events. Buttons and triggers both go through Button, which
 * maps them to a key and records in held_ what is down; that list lets repeats be dropped and
 * Disconnected release everything. The stick bypasses the keys and travels as its own event.
 */
#include "engine/input/GamePad.h"

#include <algorithm>

namespace engine {

Key GamePad::KeyFor(PadButton b) {
    switch (b) {
        case PadButton::South:
            return Key::Enter;  // fires in a level, presses on a screen
        case PadButton::East:
            return Key::Escape;  // the back key
        case PadButton::West:
            return Key::Tab;  // swaps
        case PadButton::Start:
            return Key::P;  // pauses
        case PadButton::DpadUp:
            return Key::Up;
        case PadButton::DpadDown:
            return Key::Down;
        case PadButton::DpadLeft:
            return Key::Left;
        case PadButton::DpadRight:
            return Key::Right;
        case PadButton::LeftShoulder:
        case PadButton::RightShoulder:
            return Key::Shift;  // held with the d-pad: fine aim
        case PadButton::LeftTrigger:
            return Key::TriggerLeft;  // turns left finely
        case PadButton::RightTrigger:
            return Key::TriggerRight;
        case PadButton::North:
        case PadButton::Back:
            return Key::Unknown;
    }
    return Key::Unknown;
}

void GamePad::Button(PadButton b, bool down) {
    const Key k = KeyFor(b);
    if (k == Key::Unknown) return;
    const auto it = std::find(held_.begin(), held_.end(), k);
    // Drops a press of a key already held and a release of one that is not, so erase below gets a
    // real element. The list holds keys, so both shoulders share one Shift entry.
    if (down == (it != held_.end())) return;
    if (down)
        held_.push_back(k);
    else
        held_.erase(it);
    Input::Push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, 0, k});
}

void GamePad::Axis(bool vertical, float value) {
    (vertical ? stick_.y : stick_.x) = vertical ? -value : value;
    // Each report carries one axis, so stick_ keeps the other and the event sends both.
    InputEvent e;
    e.type = InputEvent::Type::Stick;
    e.stick = stick_;
    Input::Push(e);
}

void GamePad::Trigger(bool right, float value) {
    const PadButton b = right ? PadButton::RightTrigger : PadButton::LeftTrigger;
    const bool held = std::find(held_.begin(), held_.end(), KeyFor(b)) != held_.end();
    if (!held && value >= kTriggerDown) Button(b, true);
    // Written as a negation so that NaN also releases. At 0.4 a held trigger stays held and a
    // released one stays released.
    if (held && !(value >= kTriggerUp)) Button(b, false);
}

void GamePad::Disconnected() {
    // Pushes directly, since Button would erase from held_ during this loop.
    for (Key k : held_) Input::Push({InputEvent::Type::KeyUp, {}, 0, k});
    held_.clear();
    if (stick_.x != 0 || stick_.y != 0) {
        stick_ = {};
        InputEvent e;
        e.type = InputEvent::Type::Stick;
        Input::Push(e);
    }
}

}  // namespace engine
