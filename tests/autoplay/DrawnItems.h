#pragma once
// Drawn frames made by hand for the autoplayer's tests: world items, interface items and a small field.
#include <string>

#include "engine/render/DrawSnapshot.h"

namespace autoplay_test {

inline engine::DrawnItem World(const std::string& sprite, float x, float y, int order, float px = 48) {
    engine::DrawnItem d;
    d.sprite = sprite;
    d.order = order;
    d.world = {x, y};
    d.rect = {0, 0, px, px};
    return d;
}

inline engine::DrawnItem Ui(const std::string& sprite, const std::string& widget, engine::Rect r) {
    engine::DrawnItem d;
    d.sprite = sprite;
    d.widget = widget;
    d.screenSpace = true;
    d.rect = r;
    return d;
}

// A cannon with its two slot marbles, a short chain before a hole, a marble in flight and the score counter.
inline engine::DrawSnapshot Field() {
    engine::DrawSnapshot s;
    s.view = {{0, 0}, 50, 1280, 720};
    s.items = {World("road_hole_0", -1, -2, 20),
               World("cannon_0_body", 0, 0, 297, 120),
               World("ball_1_4", 0, 1.4f, 300, 25),
               World("ball_2_0", 0, 0.3f, 302, 21),
               World("ball_0_3", -3, -4, 301),
               World("ball_0_7", -3.7f, -4, 302),
               World("ball_shadow", -3, -4.1f, 300),
               World("symbol_0", -3, -4, 302),
               World("ball_end", -5, -4, 303),
               World("ball_1_2", 4, 3, 300),
               Ui("panel_pill", "ScoreView", {16, 12, 452, 76}),
               Ui("text:0", "ScoreText", {38, 30, 20, 41})};
    return s;
}

}  // namespace autoplay_test
