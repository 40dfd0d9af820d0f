// Reading a drawn frame as the autoplayer does: marbles by picture, the cannon's two slot marbles, shots in
// flight, holes, and result panels with their score and lit stars.
#include <gtest/gtest.h>

#include "app/autoplay/FieldView.h"
#include "autoplay/DrawnItems.h"

namespace {

using autoplay_test::Field;
using autoplay_test::Ui;
using autoplay_test::World;
using engine::DrawSnapshot;

TEST(FieldView, MarblePicturesNameTheirColour) {
    const struct {
        const char* sprite;
        std::optional<int> colour;
    } cases[] = {{"ball_0_0", 0},
                 {"ball_6_15", 6},
                 {"ball_end", SeenMarble::kBlocker},
                 {"ball_scarab_walk_3", SeenMarble::kBlocker},
                 {"shot_bomb", SeenMarble::kSpecial},
                 {"ball_shadow", std::nullopt},
                 {"ball_gloss", std::nullopt},
                 {"ball_7_0", std::nullopt},
                 {"symbol_2", std::nullopt},
                 {"cannon_0_body", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(FieldView::MarbleColour(c.sprite), c.colour) << c.sprite;
}

TEST(FieldView, TheCannonsSmallMarblesAreLoadedAndNextTheRestTheChainOrInFlight) {
    const FieldView v = FieldView::Read(Field());
    ASSERT_TRUE(v.cannon);
    // Both are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(v.loaded && v.next);
    EXPECT_EQ(v.loaded->colour, 1) << "the loaded marble sorts first";
    EXPECT_EQ(v.next->colour, 2);
    // The lone marble at the shot's order (300) is a candidate shot in flight; the rest is chain.
    ASSERT_EQ(v.flying.size(), 1u);
    EXPECT_EQ(v.flying[0].pos, (engine::Vec2{4, 3}));
    ASSERT_EQ(v.chain.size(), 3u);
    // The chain keeps the order the marbles were drawn in: ball_0_3, ball_0_7, then ball_end,
    // which makes the blocker the third.
    EXPECT_EQ(v.chain[2].colour, SeenMarble::kBlocker);
    ASSERT_EQ(v.holes.size(), 1u);
    EXPECT_EQ(v.panel, FieldView::Panel::None);
    EXPECT_EQ(v.hudScore, 0);
    // Minus one keeps a missing result apart from a real score of 0, which the line above reads
    // from the score text.
    EXPECT_EQ(v.score, -1) << "no result panel";
    // The score panel covers x 16 to 468 and y 12 to 88, so the first point is on it. The second
    // is out in the open field, where a tap would be a shot.
    EXPECT_TRUE(v.OverInterface({100, 40}));
    EXPECT_FALSE(v.OverInterface({640, 400}));
}

TEST(FieldView, SlotMarblesAreFoundWhateverTheChainsDrawnSize) {
    // The loaded slot draws a marble at about 0.8 of a chain marble on small tracks, far less on large ones.
    const struct { float chainPx, loadedPx, nextPx; } cases[] = {{48, 25, 21}, {39, 30, 24}, {60, 30, 24}};
    for (const auto& c : cases) {
        DrawSnapshot s;
        s.view = {{0, 0}, 50, 1280, 720};
        s.items = {World("cannon_0_body", 0, 0, 297, 120), World("ball_1_4", 0, 1.4f, 300, c.loadedPx),
                   World("ball_2_0", 0, 0.3f, 302, c.nextPx)};
        for (int i = 0; i < 9; ++i) s.items.push_back(World("ball_3_1", -4.0f + 0.72f * i, 4, 301 + i, c.chainPx));
        const FieldView v = FieldView::Read(s);
        ASSERT_TRUE(v.loaded && v.next) << c.chainPx;
        EXPECT_EQ(v.loaded->colour, 1) << c.chainPx;
        EXPECT_EQ(v.next->colour, 2) << c.chainPx;
        EXPECT_EQ(v.chain.size(), 9u) << c.chainPx;
    }
}

TEST(FieldView, AResultPanelIsReadOnceItsButtonsShow) {
    const struct {
        const char* panel;
        const char* scoreWidget;
        const char* button;
        // The counts include 0 and 5, so a lost panel must report no stars and the endless panel
        // may report more than three.
        int lit;
        FieldView::Panel expect;
    } cases[] = {{"p_win", "t_scoresEnd", "b_next", 2, FieldView::Panel::Won},
                 {"p_lose", "t_scoresLose", "b_retry", 0, FieldView::Panel::Lost},
                 {"p_winEndless", "t_scoresEndless", "b_endlessAgain", 5, FieldView::Panel::EndlessOver}};
    for (const auto& c : cases) {
        DrawSnapshot s = Field();
        s.items.push_back(Ui("panel_large", c.panel, {320, 44, 640, 660}));
        // The fifth star spans x 880 to 1000, past the panel's right edge at 960, and still has to
        // count. Its centre at 940 lies inside.
        for (int i = 0; i < c.lit; ++i) s.items.push_back(Ui("star_big_on", "On", {440.0f + 110 * i, 160, 120, 120}));
        s.items.push_back(Ui("star_big_on", "On", {10, 10, 20, 20}));  // outside the panel: not its star
        s.items.push_back(Ui("text:Score:1234", c.scoreWidget, {532, 296, 216, 41}));
        // Panel, stars and score are all in the frame by now, and only the button is missing.
        // Reading the stars at this point could give too low a count.
        EXPECT_FALSE(FieldView::Read(s).panelSettled) << c.panel << ": stars may still be landing";
        s.items.push_back(Ui("btn_primary", c.button, {500, 586, 280, 88}));
        const FieldView v = FieldView::Read(s);
        EXPECT_EQ(v.panel, c.expect) << c.panel;
        EXPECT_TRUE(v.panelSettled) << c.panel;
        // The frame still holds the running score text "text:0" from Field, so the result has to
        // come from the panel's own score widget.
        EXPECT_EQ(v.score, 1234) << c.panel;
        EXPECT_EQ(v.stars, c.lit) << c.panel;
    }
}

// The revive offer's own panel draws nothing; its decline button, or the streak warning's confirm, shows it is up.
TEST(FieldView, TheReviveOfferIsSeenByItsButtons) {
    for (const char* button : {"b_cancelMoveBack", "b_loseRewardeConfirm"}) {
        DrawSnapshot s = Field();
        // This picture is the one the result panels use, so only the widget name keeps the frame
        // from being read as a result.
        s.items.push_back(Ui("panel_large", "ReviveWindow", {330, 80, 620, 580}));
        EXPECT_EQ(FieldView::Read(s).panel, FieldView::Panel::None) << button;
        s.items.push_back(Ui("btn_secondary", button, {520, 576, 236, 56}));
        const FieldView v = FieldView::Read(s);
        EXPECT_EQ(v.panel, FieldView::Panel::Revive) << button;
        // The button can also be looked up by its widget name, which is the same name that
        // revealed the offer.
        EXPECT_TRUE(v.Button(button)) << button;
    }
}

TEST(FieldView, ScoresAreTheTextsTrailingNumber) {
    EXPECT_EQ(FieldView::TrailingNumber("Score:1234"), 1234);
    // The label and its wide colon are multi-byte characters. Reading back from the end over the
    // digits makes the label's language irrelevant.
    EXPECT_EQ(FieldView::TrailingNumber("分数：987"), 987);
    EXPECT_EQ(FieldView::TrailingNumber("key_score:0"), 0);
    // Without digits the answer is -1, since 0 is a valid score, as the line above shows.
    EXPECT_EQ(FieldView::TrailingNumber("Score:"), -1);
}

}  // namespace

namespace {

// A boss level: the boss by its body picture (not its other parts, not a marble), its bullets, and the boss guide as
// a panel with its continue button once that shows.
TEST(FieldView, ABossItsBulletsAndItsGuide) {
    DrawSnapshot s = Field();
    s.items.push_back(World("boss_1_deco", 2, 4.3f, 640));
    s.items.push_back(World("boss_1_body", 2, 4.1f, 641, 130));
    s.items.push_back(World("boss_1_mouth", 2, 3.5f, 642));
    s.items.push_back(World("boss_bullet", 1, 1, 660, 40));
    s.items.push_back(World("boss_bullet", 0.5f, -2, 660, 40));
    const std::size_t chain = FieldView::Read(Field()).chain.size();
    FieldView v = FieldView::Read(s);
    ASSERT_TRUE(v.boss);
    EXPECT_EQ(*v.boss, (engine::Vec2{2, 4.1f}));
    EXPECT_EQ(v.bossBullets.size(), 2u);
    EXPECT_EQ(v.chain.size(), chain) << "boss pictures read as marbles";
    EXPECT_EQ(v.panel, FieldView::Panel::None);

    s.items.push_back(Ui("panel_large", "BossGuideWindow", {320, 140, 640, 440}));
    v = FieldView::Read(s);
    EXPECT_EQ(v.panel, FieldView::Panel::Guide);
    EXPECT_FALSE(v.Button("b_bossGudieContinue"));
    s.items.push_back(Ui("btn_primary", "b_bossGudieContinue", {490, 470, 300, 86}));
    v = FieldView::Read(s);
    ASSERT_TRUE(v.Button("b_bossGudieContinue"));
}

}  // namespace
