// The autoplayer at a result: it reads the endless panel only once its stars have stopped landing (its buttons show
// at once), and a press it made on the field just before a panel came up under it is let go where it clicks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "autoplay/DrawnItems.h"

namespace {

using autoplay_test::Field;
using autoplay_test::Ui;
using autoplay_test::World;
using Type = engine::InputEvent::Type;

constexpr double kFrame = 1.0 / 60;

// The field with the endless result over it: its leave buttons and `lit` stars.
engine::DrawSnapshot EndlessPanel(int lit) {
    engine::DrawSnapshot s = Field();
    s.items.push_back(Ui("overlay_dark", "Shade", {0, 0, 1280, 720}));
    s.items.push_back(Ui("panel_large", "p_winEndless", {320, 44, 640, 660}));
    for (int i = 0; i < lit; ++i) s.items.push_back(Ui("star_big_on", "On", {360.0f + 110 * i, 160, 100, 100}));
    s.items.push_back(Ui("text:Score:9672", "t_scoresEndless", {532, 296, 216, 41}));
    s.items.push_back(Ui("btn_primary", "b_endlessAgain", {500, 480, 280, 88}));
    s.items.push_back(Ui("btn_close", "bt_endlessClose", {900, 60, 56, 56}));
    return s;
}

// One frame as the run drives the bot: the frame is drawn for it when it asked to look.
std::vector<engine::InputEvent> Step(AutoPlayer& bot, const engine::DrawSnapshot& frame) {
    return bot.Frame(bot.LooksNext(kFrame) ? &frame : nullptr, kFrame);
}

TEST(AutoPlayer, TheEndlessPanelIsReadOnceItsStarsHaveLanded) {
    AutoPlayer bot(AutoPlaySettings{});
    // As the intro lights them: none for 0.3 s, then one every 0.25 s, three in all.
    int frame = 0;
    for (; frame < 120 && !bot.finished(); ++frame) {
        const double t = frame * kFrame;
        const int lit = t < 0.3 ? 0 : std::min(3, 1 + static_cast<int>((t - 0.3) / 0.25));
        Step(bot, EndlessPanel(lit));
        if (lit < 3) {
            EXPECT_FALSE(bot.finished()) << "read at " << t << " s with " << lit << " stars";
        }
    }
    ASSERT_TRUE(bot.finished());
    EXPECT_EQ(bot.result().result, "ended");
    EXPECT_EQ(bot.result().stars, 3);
    EXPECT_EQ(bot.result().score, 9672);
}

TEST(AutoPlayer, APressMadeOnTheFieldIsLetGoOffAPanelThatCameUpUnderIt) {
    AutoPlaySettings settings;
    settings.aimNoiseDegrees = 0;
    AutoPlayer bot(settings);
    // A chain of the loaded marble's colour: the bot fires at it before long.
    engine::DrawSnapshot field = Field();
    for (int i = 0; i < 8; ++i) field.items.push_back(World("ball_1_0", -3.0f + 0.72f * i, 5, 310 + i));
    bool pressed = false;
    for (int f = 0; f < 600 && !pressed; ++f)
        for (const auto& e : Step(bot, field)) pressed = pressed || e.type == Type::PointerDown;
    ASSERT_TRUE(pressed) << "the bot never fired";
    // The run ends as the press goes down: the panel is up before the release.
    const engine::DrawSnapshot panel = EndlessPanel(0);
    bool released = false;
    for (int f = 0; f < 10 && !released; ++f)
        for (const auto& e : Step(bot, panel))
            if (e.type == Type::PointerUp) {
                released = true;
                EXPECT_EQ(e.position, (engine::Vec2{1, 1})) << "let go on a button of the panel";
            }
    EXPECT_TRUE(released);
}

}  // namespace
