/*
 * Queues labels and buttons as commands during the frame, turns them into screen-space quads in
 * Draw and discards them in EndFrame. Buttons have no object behind them: the held one is
 * remembered between frames as a string key in shared static state, and each Button call replays
 * the frame's input against it. EndFrame has to come after Draw, since it clears the commands and
 * carries the held key over.
 */
#include "engine/ui/DebugGUI.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {

int DebugGUI::fontSizePx = 16;

namespace {

struct Command {
    Rect rect;
    std::string text;
    bool button;
    bool held;
};

struct State {
    std::vector<Command> commands;
    // Button reads hot and writes nextHot, so a press recorded by one call does not affect other
    // calls in the same frame.
    std::string hot, nextHot;  // the button the pointer went down on, by rect and label
};

State& S() {
    static State s;
    return s;
}

// Moving, resizing or relabelling a button changes its key and so drops a press in progress. Two
// calls with the same rect and text share one.
std::string KeyOf(const Rect& r, std::string_view text) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h) +
           ":" + std::string(text);
}

// Window-pixel rect r as a screen-space quad.
DrawItem& AddRect(DrawList& list, TextureId tex, Rect r, Color c, const std::string& name) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawItem& item = list.AddQuad(tex, corners, uvs, c);
    item.screenSpace = true;
    item.spriteName = name;
    return item;
}

}  // namespace

void DebugGUI::Label(Rect r, std::string_view text) { S().commands.push_back({r, std::string(text), false, false}); }

bool DebugGUI::Button(Rect r, std::string_view text) {
    State& s = S();
    std::string key = KeyOf(r, text);
    // Starting from last frame's state lets a press and release in different frames click; the
    // loop below also catches both within one frame.
    bool held = s.hot == key, clicked = false;
    // Replay this frame's pointer events against the button: down over it arms it, up over it while armed clicks.
    for (const InputEvent& e : Input::frameEvents()) {
        if (e.button != 0) continue;
        if (e.type == InputEvent::Type::PointerDown) {
            held = r.contains(e.position);
        } else if (e.type == InputEvent::Type::PointerUp) {
            clicked = clicked || (held && r.contains(e.position));
            held = false;
        }
    }
    // A button that is not called in a frame does not renew its key here, so its hold ends at
    // EndFrame.
    if (held) s.nextHot = key;
    s.commands.push_back({r, std::string(text), true, held});
    return clicked;
}

void DebugGUI::Draw(DrawList& list, int, int) {
    RenderSystem* rs = RenderSystem::instance();
    for (const Command& c : S().commands) {
        if (c.button) {
            Color bg = c.held ? Color{0.45f, 0.45f, 0.45f, 0.9f} : Color{0.2f, 0.2f, 0.2f, 0.85f};
            AddRect(list, 0, c.rect, bg, "debug:button:" + c.text);
        }
        if (!rs || c.text.empty()) continue;
        TextTexture t = rs->textCache().Get(c.text, fontSizePx);
        if (!t.texture) continue;
        // Text is centred on a button but starts at a label's top-left: a 40 px wide texture on a
        // 100 px button at x 10 lands at x 40.
        float x = c.button ? c.rect.x + (c.rect.w - t.w) * 0.5f : c.rect.x;
        float y = c.button ? c.rect.y + (c.rect.h - t.h) * 0.5f : c.rect.y;
        AddRect(list, t.texture, {x, y, static_cast<float>(t.w), static_cast<float>(t.h)}, Color::white(),
                "debug:text:" + c.text);
    }
}

void DebugGUI::EndFrame() {
    State& s = S();
    s.commands.clear();
    s.hot = std::move(s.nextHot);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    s.nextHot.clear();
}

void DebugGUI::ResetForTests() { S() = State{}; }

}  // namespace engine
