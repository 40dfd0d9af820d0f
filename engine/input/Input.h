#pragma once
// One primary pointer (mouse or touch; multi-touch off) and keys. Back ends and the scripted source feed events
// in; the engine delivers them at the start of a frame, so every query below answers for the whole frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Count is no key: it sizes the state tables.
enum class Key {
    Unknown,
    Escape,
    Backspace,
    Back,
    Space,
    Enter,
    F11,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    S,
    W,
    P,
    Tab,
    Shift,
    // A pad's analogue triggers, pulled past half way (no keyboard key is these).
    TriggerLeft,
    TriggerRight,
    Count
};

// Stable names of the keys (recordings store these); Unknown for a name that is none.
const char* KeyName(Key k);
Key KeyFromName(const std::string& name);

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Scroll, Stick };
    Type type = Type::PointerMove;
    Vec2 position;   // window pixels, y down (pointer events)
    int button = 0;  // 0 left (or touch), 1 right, 2 middle
    Key key = Key::Unknown;
    Vec2 scroll{};  // Scroll: wheel steps, y > 0 away from the player (the list moves down to show what is above)
    Vec2 stick{};   // Stick: the pad's aiming stick, each axis -1..1, y > 0 up
};

class Input {
public:
    static Vec2 mousePosition();  // window pixels, y down
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    // Escape, Backspace and the Android back button.
    static bool backKeyDown();
    // The pad's aiming stick as last reported (0, 0 without a pad).
    static Vec2 stick();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);

    // Back ends push events; the engine's input system applies them at the start of the next frame.
    static void Push(const InputEvent& e);
    // Pointer events of this frame in order (the interface event system routes these).
    static const std::vector<InputEvent>& frameEvents();
    static void BeginFrame();  // called by the input system in phase 1
    static void ResetForTests();
};

// A scripted input source: events by frame number, for tests, replays and the autoplayer.
class ScriptedInput {
public:
    void At(std::int64_t frame, const InputEvent& e) { script_.push_back({frame, e}); }
    void Tap(std::int64_t frame, Vec2 pos) {
        At(frame, {InputEvent::Type::PointerDown, pos, 0, Key::Unknown});
        At(frame + 1, {InputEvent::Type::PointerUp, pos, 0, Key::Unknown});
    }
    // Pushes the events scripted for this frame; call before Engine::Frame.
    void Feed(std::int64_t frame);

private:
    struct Item {
        std::int64_t frame;
        InputEvent e;
    };
    std::vector<Item> script_;
};

}  // namespace engine
