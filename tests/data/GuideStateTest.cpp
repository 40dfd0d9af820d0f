// The tutorial's stored step and the guide marks' save version: what a launch makes of what the save holds.
#include <gtest/gtest.h>

#include <string>

#include "data/FrameworkInit.h"
#include "data/GuideManange.h"
#include "data/GuideMarks.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/game/GameTestFixture.h"

using engine::PlayerPrefs;

namespace {

class GuideStateTest : public game_test::GameTestFixture {};

// Load combines the stored step with the guides switch and ends at either 0 or 100. With guides
// on, an absent key, 0 and 1 give 0. The other rows give 100, and with guides on a number outside
// the tutorial, such as 7, -3 or 99, also logs an error.
TEST_F(GuideStateTest, LoadingTheStepResumesOnlyATutorialLeftInItsFirstLesson) {
    struct Case {
        bool showGuide;
        int stored;  // -1000: absent
        int step;
        bool logged;
    };
    const Case cases[] = {
        {true, -1000, 0, false},                       // a new player
        {true, 0, 0, false},     {true, 1, 0, false},  // left during lesson 1: starts again
        {true, 2, 100, false},                         // left later: never again
        {true, 5, 100, false},   {true, 100, 100, false}, {false, -1000, 100, false},  // guides off: stored as finished
        {false, 1, 100, false},  {true, 7, 100, true},                                 // no tutorial step
        {true, -3, 100, true},   {true, 99, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.showGuide ? " guides on" : " guides off"));
        // Load writes the step back, so without this wipe a row with an absent key would find the
        // step left by the row before.
        PlayerPrefs::DeleteAll();
        errors.clear();
        if (c.stored != -1000) PlayerPrefs::SetInt("guideIndex", c.stored);
        GuideManange::Load(c.showGuide);
        EXPECT_EQ(GuideManange::guideIndex, c.step);
        // The fallback of -1 is no expected step, so a Load that changes memory but skips the
        // store fails here.
        EXPECT_EQ(PlayerPrefs::GetInt("guideIndex", -1), c.step) << "saved";
        EXPECT_TRUE(PlayerPrefs::HasKey("guidePropIndex"));
        EXPECT_EQ(!errors.empty(), c.logged);
    }
}

TEST_F(GuideStateTest, TheTutorialStartsOnlyWhenDueAndItsRunningFlagGuardsTheBackKey) {
    GuideManange::Load(true);
    EXPECT_FALSE(GuideManange::doGuide(true)) << "no overlay to show it";
    EXPECT_FALSE(GuideManange::isDoGuide);

    // The start value of -1 tells a start at step 0 from no start at all.
    int ran = -1, moved = 0;
    // The address of owner is the handle given to Register and matched by Unregister; its value is
    // never used.
    int owner = 0;
    GuideManange::Register({&owner, [&](int step) { ran = step; }, [&] { ++moved; }, {}});
    EXPECT_FALSE(GuideManange::doGuide(false)) << "guides off";
    ASSERT_TRUE(GuideManange::doGuide(true));
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(GuideManange::doGuide(true)) << "already running";
    ASSERT_TRUE(FrameworkInit::isGuideRunning);
    EXPECT_TRUE(FrameworkInit::isGuideRunning());

    GuideManange::nextStep();
    EXPECT_EQ(moved, 1);
    // SetStep takes effect in memory and in the store at once, and HoldsTheLevel is true for steps
    // 1 and 2 alone of the five tried.
    for (const auto& [step, holds] : {std::pair{0, false}, {1, true}, {2, true}, {3, false}, {4, false}}) {
        GuideManange::SetStep(step);
        EXPECT_EQ(GuideManange::HoldsTheLevel(), holds) << step;
        EXPECT_EQ(PlayerPrefs::GetInt("guideIndex"), step);
    }

    GuideManange::Unregister(&owner);
    GuideManange::nextStep();
    EXPECT_EQ(moved, 1) << "nothing to forward to";
}

TEST_F(GuideStateTest, AnOldSaveHasItsGuideMarksClearedOnceAndANewOneKeepsThem) {
    PlayerPrefs::SetInt("showGuide_ice", 1);
    PlayerPrefs::SetInt("guide_combo", 1);
    PlayerPrefs::SetInt("bossGuide", 1);
    EXPECT_TRUE(GuideMarks::Mend()) << "no version: made before the marks were kept honest";
    EXPECT_FALSE(PlayerPrefs::HasKey("showGuide_ice"));
    EXPECT_FALSE(PlayerPrefs::HasKey("guide_combo"));
    EXPECT_EQ(PlayerPrefs::GetInt("bossGuide"), 1) << "the boss guide really showed";
    EXPECT_EQ(PlayerPrefs::GetInt("saveVersion"), GuideMarks::kSaveVersion);

    // The first Mend stored the version, so a mark set from here on must outlive the next call,
    // which returns false and clears nothing.
    PlayerPrefs::SetInt("showGuide_ice", 1);
    EXPECT_FALSE(GuideMarks::Mend());
    EXPECT_EQ(PlayerPrefs::GetInt("showGuide_ice"), 1) << "a version-1 save keeps its marks";
}

}  // namespace
