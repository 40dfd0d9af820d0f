/*
 * Collects input events and turns them once a frame into state that can be queried. Push only
 * queues; BeginFrame moves the queue into the frame list and applies it in order, updating the
 * held, down and up tables behind the queries. Everything lives in one shared state without a
 * lock, so pushing and asking must not overlap across threads. ScriptedInput feeds the same queue,
 * and its events show at the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(Key::Count);
// Guards the table indexes: Count itself is refused, while Unknown passes as index 0.
bool ValidKey(Key k) { return static_cast<int>(k) >= 0 && static_cast<int>(k) < kKeys; }
struct State {
    std::vector<InputEvent> queued, frame;
    Vec2 pointer;
    Vec2 stick;
    bool held[kButtons] = {}, down[kButtons] = {}, up[kButtons] = {};
    bool keyHeld[kKeys] = {}, keyDown[kKeys] = {}, keyUp[kKeys] = {};
    bool multiTouch = false;
};
State& S() {
    // Built on first use, so a call made during static initialisation finds it ready.
    static State s;
    return s;
}
bool ValidButton(int b) { return b >= 0 && b < kButtons; }
}  // namespace

namespace {
// Entries must follow the order of Key, since the enum value is the index. The assert below
// catches a missing name but not two swapped ones.
constexpr const char* kKeyNames[] = {"unknown", "escape", "backspace", "back",  "space",    "enter",   "f11",
                                     "left",    "right",  "up",        "down",  "a",        "d",       "s",
                                     "w",       "p",      "tab",       "shift", "ltrigger", "rtrigger"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

const char* KeyName(Key k) { return ValidKey(k) ? kKeyNames[static_cast<int>(k)] : kKeyNames[0]; }

Key KeyFromName(const std::string& name) {
    for (int i = 1; i < kKeys; ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::Unknown;
}

Vec2 Input::mousePosition() { return S().pointer; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
bool Input::GetKey(Key k) { return ValidKey(k) && S().keyHeld[static_cast<int>(k)]; }
bool Input::GetKeyDown(Key k) { return ValidKey(k) && S().keyDown[static_cast<int>(k)]; }
bool Input::GetKeyUp(Key k) { return ValidKey(k) && S().keyUp[static_cast<int>(k)]; }
bool Input::backKeyDown() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Backspace) || GetKeyDown(Key::Back); }
Vec2 Input::stick() { return S().stick; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::setMultiTouchEnabled(bool on) { S().multiTouch = on; }

void Input::Push(const InputEvent& e) { S().queued.push_back(e); }
const std::vector<InputEvent>& Input::frameEvents() { return S().frame; }

void Input::BeginFrame() {
    State& s = S();
    // Down and up last one frame; held carries over.
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
    std::fill(std::begin(s.keyUp), std::end(s.keyUp), false);
    s.frame.clear();
    // After the swap, queued is the emptied old list, so an event pushed from now on waits for the
    // next frame.
    s.frame.swap(s.queued);
    for (const auto& e : s.frame) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                s.pointer = e.position;
                // Only a change of state sets the flag. A press and release in one frame leave
                // held false but down and up both true, so a quick tap is not lost.
                if (ValidButton(e.button) && !s.held[e.button]) {
                    s.held[e.button] = true;
                    s.down[e.button] = true;
                }
                break;
            case InputEvent::Type::PointerUp:
                s.pointer = e.position;
                if (ValidButton(e.button) && s.held[e.button]) {
                    s.held[e.button] = false;
                    s.up[e.button] = true;
                }
                break;
            case InputEvent::Type::PointerMove:
            case InputEvent::Type::Scroll:
                s.pointer = e.position;
                break;
            case InputEvent::Type::Stick:
                s.stick = {std::clamp(e.stick.x, -1.0f, 1.0f), std::clamp(e.stick.y, -1.0f, 1.0f)};
                break;
            case InputEvent::Type::KeyDown: {
                if (!ValidKey(e.key)) break;
                int k = static_cast<int>(e.key);
                // A KeyDown repeated while the key is held gives no second keyDown.
                if (!s.keyHeld[k]) s.keyDown[k] = true;
                s.keyHeld[k] = true;
                break;
            }
            case InputEvent::Type::KeyUp: {
                if (!ValidKey(e.key)) break;
                int k = static_cast<int>(e.key);
                if (s.keyHeld[k]) s.keyUp[k] = true;
                s.keyHeld[k] = false;
                break;
            }
        }
    }
}

void Input::ResetForTests() { S() = State{}; }

void ScriptedInput::Feed(std::int64_t frame) {
    // Scans the whole script and removes nothing: events for one frame go out in the order added,
    // and feeding a frame twice pushes them twice.
    for (const auto& it : script_)
        if (it.frame == frame) Input::Push(it.e);
}

}  // namespace engine
