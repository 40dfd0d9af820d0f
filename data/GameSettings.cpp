/*
 * Builds the settings record, setting the starting gold and both colour lists over the member
 * defaults.
 */
#include "data/GameSettings.h"

GameSettings GameSettings::shipped() {
    using engine::Color;
    GameSettings s;
    s.initGoldCount = 300;
    // blue, green, yellow, red, orange, purple, violet
    s.ballColorList = {Color::rgba8(45, 125, 235), Color::rgba8(60, 190, 75),  Color::rgba8(250, 210, 40),
                       Color::rgba8(225, 50, 50),  Color::rgba8(245, 140, 30), Color::rgba8(150, 60, 200),
                       Color::rgba8(225, 95, 200)};
    // Derived in ball order, so one index fits both lists; 55% towards white.
    for (const Color& c : s.ballColorList) s.fogColorList.push_back(Color::lerp(c, Color::white(), 0.55f));
    return s;
}
