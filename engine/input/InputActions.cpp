/*
 * Answers for actions by asking Input about each key bound to them, and turns held time or stick
 * position into aim. Held and Pressed share one key table and differ only in the query passed. The
 * aim helpers keep no state: the caller owns heldSeconds.
 */
#include "engine/input/InputActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
template <typename Query>
bool Any(Action a, Query q) {
    switch (a) {
        case Action::AimLeft:
            return q(Key::Left) || q(Key::A) || q(Key::TriggerLeft);
        case Action::AimRight:
            return q(Key::Right) || q(Key::D) || q(Key::TriggerRight);
        case Action::AimFine:
            // The triggers turn finely by themselves.
            return q(Key::Shift) || q(Key::TriggerLeft) || q(Key::TriggerRight);
        case Action::Fire:
            return q(Key::Space) || q(Key::Enter);
        case Action::Swap:
            return q(Key::Tab);
        case Action::Pause:
            return q(Key::P);
    }
    return false;
}
}  // namespace

bool InputActions::Held(Action a) {
    return Any(a, [](Key k) { return Input::GetKey(k); });
}
bool InputActions::Pressed(Action a) {
    return Any(a, [](Key k) { return Input::GetKeyDown(k); });
}

float KeyAim::Rate(float heldSeconds, bool fine) {
    if (fine) return kFineRate;
    const float t = std::clamp(heldSeconds / kRampSeconds, 0.0f, 1.0f);
    // Halfway up the ramp, at 0.3 s, this gives 90 + 110 * 0.5 = 145 degrees a second.
    return kRate + (kFastRate - kRate) * t;
}

float KeyAim::Advance(float& heldSeconds, float dt, bool fine) {
    // The rate is read before dt is added, so a turn starting from 0 begins at 90. Time counts in
    // fine mode too.
    const float turned = Rate(heldSeconds, fine) * dt;
    heldSeconds += dt;
    return turned;
}

bool StickAim::Angle(Vec2 stick, float& degrees) {
    // NaN must be caught here, as it would slip past the comparison below. On false, degrees is
    // left untouched.
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) return false;
    if (stick.x * stick.x + stick.y * stick.y < kDeadZone * kDeadZone) return false;
    degrees = std::atan2(stick.y, stick.x) * 180.0f / kPi;
    return true;
}

}  // namespace engine
