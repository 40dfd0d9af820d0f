// The in-level guide overlay: a guide pauses the chain until its last page is closed, one guide at a time, and a
// guide's mark is set only once its overlay has opened.
#include <gtest/gtest.h>

#include "data/FrameworkInit.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "support/game/GameTestFixture.h"

namespace {

// Start plays level 0 until the cannon can fire and hands out the guide object, or null if that
// point is not reached. Tests then open guides by number and page through them with the same
// handlers the buttons use, checking text keys so that the language does not matter.
class GuideOverlay : public game_test::GameTestFixture {
protected:
    GuideGameMananger* Start() {
        if (!PlayUntilFiring(0)) return nullptr;
        return GuideGameMananger::instance.get();
    }
    // A view that does not exist counts as hidden.
    bool ViewShown(GuideGameMananger& g) const { return g.view_guide && g.view_guide->activeSelf(); }
};

TEST_F(GuideOverlay, TheComboGuidesButtonShowsComboThreeThenFourThenCloses) {
    GuideGameMananger* g = Start();
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->ShowGuide(17));
    EXPECT_TRUE(GameHUDControl::isGamePause);
    EXPECT_TRUE(ViewShown(*g));
    EXPECT_EQ(g->t_text->key(), "guide_text_17_0");
    g->click_guide_combo();
    EXPECT_EQ(g->t_text->key(), "guide_text_17_1");
    g->click_guide_combo();
    EXPECT_EQ(g->t_text->key(), "guide_text_17_2");
    EXPECT_EQ(g->t_button->key(), "guide_ok");
    // The third click, on the last page, closes the guide. The open flag and the pause clear at
    // once, but the view stays up until its closing clip has played.
    g->click_guide_combo();
    EXPECT_FALSE(g->IsShowGuide);
    EXPECT_FALSE(GameHUDControl::isGamePause) << "the chain rolls on";
    eng->RunFrames(60);
    EXPECT_FALSE(ViewShown(*g)) << "hidden once its closing clip is over";
}

TEST_F(GuideOverlay, AGuideMetWhileAnotherIsOpenWaitsForTheNextMeeting) {
    GuideGameMananger* g = Start();
    ASSERT_TRUE(g);
    GuideGameMananger::ShowOnce("guide_combo", 17);
    ASSERT_TRUE(g->IsShowGuide);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("guide_combo"), 1);

    GuideGameMananger::ShowOnce("showGuide_buff_0", 3);  // the first stop bonus, under the combo guide
    // ShowOnce may set the mark only when the guide really opened; otherwise the player would
    // never see it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_buff_0"), 0) << "not spent unseen";
    // Guide 17 has three pages, so three clicks close it and free the overlay.
    for (int i = 0; i < 3; ++i) g->click_guide_combo();

    GuideGameMananger::ShowOnce("showGuide_buff_0", 3);  // the next stop bonus
    EXPECT_TRUE(g->IsShowGuide);
    EXPECT_EQ(g->t_title->key(), "guide_title_3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_buff_0"), 1);
    // Guide 3 has a single page, so one click closes it and lifts the pause.
    g->click_guide_buff();
    EXPECT_FALSE(GameHUDControl::isGamePause);
}

TEST_F(GuideOverlay, UnknownNumbersAndSwitchedOffGuidesOpenNothing) {
    GuideGameMananger* g = Start();
    ASSERT_TRUE(g);
    // Errors from building the level are dropped, so the check below can only be met by the
    // unknown number.
    errors.clear();
    EXPECT_FALSE(g->ShowGuide(10)) << "no guide 10";
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(g->IsShowGuide);
    EXPECT_FALSE(GameHUDControl::isGamePause);

    // With guides switched off the mark must stay at 0 too, so the guide can still appear once
    // they are on again.
    FrameworkInit::instance->isShowGuide = false;  // "NewtoBoot" off
    GuideGameMananger::ShowOnce("showGuide_ice", 8);
    EXPECT_FALSE(g->IsShowGuide);
    EXPECT_FALSE(GameHUDControl::isGamePause);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_ice"), 0);
}

TEST_F(GuideOverlay, EveryGuideOfTheTableHasItsPagesAndPictures) {
    GuideGameMananger* g = Start();
    ASSERT_TRUE(g);
    errors.clear();
    for (int id : GuideGameMananger::Guides()) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(g->ShowGuide(id));
        const int pages = static_cast<int>(GuideGameMananger::PagesOf(id).size());
        EXPECT_EQ(pages, id == 9 || id == 17 ? 3 : 1);
        for (int p = 0; p < pages; ++p) {
            // The label is read before each click: three pages give next, next, ok, and a single
            // page gives ok straight away.
            EXPECT_EQ(g->t_button->key(), p + 1 < pages ? "guide_next" : "guide_ok");
            // Guides 9 and 17 are paged by their own handlers, the others by the plain close
            // handler.
            if (id == 9)
                g->click_prop();
            else if (id == 17)
                g->click_guide_combo();
            else
                g->click_close();
        }
        // Each guide must be closed before the next pass, since only one can be open at a time.
        EXPECT_FALSE(g->IsShowGuide);
    }
    // Any error logged while paging, not just a failed check, fails the test with its own text.
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
