#pragma once
// What the autoplayer sees in one drawn frame, read from the draw snapshot only: the marbles on the tracks (colour
// from their picture, place, sorting order), the loaded and the next marble on the cannon (the two small marbles
// at the cannon; the loaded one sorts first), shots in flight (marbles at the shot's sorting order away from the
// cannon), the end holes, a boss and its bullets, the interface's rectangles and buttons, and a result, revive or
// guide panel with its score and lit stars.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawSnapshot.h"

struct SeenMarble {
    static constexpr int kBlocker = -1;  // end marker, guard, scarab: never matches
    static constexpr int kSpecial = -2;  // a special shot (bomb, multicolour, ...) on the cannon
    int colour = kBlocker;
    engine::Vec2 pos;
    int order = 0;
    float sizePx = 0;
};

struct SeenButton {
    std::string name;
    std::string sprite;
    engine::Rect rect;
};

class FieldView {
public:
    enum class Panel { None, Won, Lost, EndlessOver, Revive, Guide };

    static FieldView Read(const engine::DrawSnapshot& snapshot);

    // The colour of a marble picture: 0-6 ordinary, kBlocker for the special marbles, kSpecial for special shots;
    // nullopt for anything that is not a marble (shadows, gloss, symbols).
    static std::optional<int> MarbleColour(std::string_view sprite);
    // The trailing number of a text ("Score:1234" -> 1234); -1 without one.
    static int TrailingNumber(std::string_view text);

    std::vector<SeenMarble> chain;
    std::vector<SeenMarble> flying;
    std::optional<SeenMarble> loaded, next;
    std::optional<engine::Vec2> cannon;
    std::vector<engine::Vec2> holes;
    // A boss level's boss (its body picture, "boss_<look>_body") and its bullets in flight ("boss_bullet").
    std::optional<engine::Vec2> boss;
    std::vector<engine::Vec2> bossBullets;
    float marblePx = 0;  // drawn size of a chain marble (median)

    Panel panel = Panel::None;
    bool panelSettled = false;  // its leave buttons are drawn: the stars are final
    int score = -1;             // the result panel's
    int stars = 0;
    int hudScore = -1;  // the in-level score counter's
    std::vector<SeenButton> buttons;
    std::vector<engine::Rect> interfaceRects;  // what a press would land on instead of the field
    engine::RenderView view;

    struct Widget {
        std::string name;
        engine::Rect rect;
    };
    std::vector<Widget> widgets;  // every drawn interface widget, by name

    const SeenButton* Button(std::string_view name) const;
    const Widget* FindWidget(std::string_view name) const;
    // The first button drawn inside the widget's rectangle (or a button of that sprite inside it).
    const SeenButton* ButtonInside(std::string_view widget, std::string_view sprite = {}) const;
    bool OverInterface(engine::Vec2 px) const;
    bool OnScreen(engine::Vec2 px, float margin = 8) const;
};
