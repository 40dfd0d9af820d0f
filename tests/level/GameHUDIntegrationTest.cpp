// The in-level interface over a built game scene: star marks, endless difficulty steps, the timed-play clock, the
// remaining-marble text and the energy meter arming the super bomb.
#include <gtest/gtest.h>

#include "data/TaskProgress.h"

#include <string>

#include "app/Scenes.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::GameObject;

constexpr int kSecond = 60;  // frames
// Level 17 is played against the clock.
constexpr int kTimedLevel = 17;   // level 18, against the clock
constexpr int kScarabLevel = 13;  // level 14, scarab collection

// Tests build a scene through Play, then alternate direct calls on the HUD with counted frames.
// Checks made right after a call cover state that changes at once, and checks after RunFrames
// cover what an animation, flight or clock brings later.
class GameHUD : public game_test::GameTestFixture {
protected:
    // Builds the game scene for a level (mode 0) or an endless stage (mode 1) and runs it to its first frame.
    GameHUDControl* Play(int mode, int level) {
        // Play takes the mode first and StartLevel takes the level first. Both are ints, so
        // swapping them still compiles and builds the wrong scene.
        StartLevel(level, mode);
        RunUntil([&] { return GameHUDControl::instance.get() != nullptr; }, 10);
        eng->RunFrames(2);
        GameHUDControl* hud = GameHUDControl::instance.get();
        // EXPECT is used because an ASSERT needs a void function. A HUD that never appeared within
        // the 10 frames comes back as null, which each caller must assert on before using it.
        if (hud) {
            EXPECT_TRUE(hud->hudBound()) << "the interface did not bind";
        }
        return hud;
    }
    // The mark is a zero-based index, so mark 0 is the first star.
    static bool Shown(const GameHUDControl& hud, int mark) { return hud.hudView->i_stars[mark]->activeSelf(); }
    // A clock of 0 s ends timed play as soon as it starts: with a star the level is won, without one lost.
    void ClockOfZero(bool star) {
        GameHUDControl* hud = Play(0, kTimedLevel);
        ASSERT_TRUE(hud);
        ASSERT_EQ(GameHUDControl::gamePlayMode, 2);
        EXPECT_TRUE(hud->hudView->clockView->activeSelf());
        EXPECT_TRUE(hud->hudView->playModeBanner->activeSelf());
        // This has to follow Play, since building the level sets the clock from its own countdown.
        // The banner is still up here, so no second has been taken off yet.
        GameHUDControl::dt_gamePlayMode2Time = 0;
        // Reaching star1 is the least that earns a star. The other case leaves the score untouched
        // and so ends without one.
        if (star) hud->setScores(hud->levelData.star1);
        eng->RunFrames(2 * kSecond + 10);  // the banner closes and starts the clock
        EXPECT_FALSE(hud->hudView->playModeBanner->activeSelf());
        EXPECT_TRUE(hud->hudView->timeModeEnd->activeSelf()) << "time-up view";
        EXPECT_TRUE(GameHUDControl::isGamePause);
        // The result is read only after the time-up view has had two more seconds to close.
        eng->RunFrames(2 * kSecond);
        EXPECT_FALSE(hud->hudView->timeModeEnd->activeSelf());
        EXPECT_EQ(hud->result, star ? GameHUDControl::Result::Won : GameHUDControl::Result::Lost);
    }
    // The camera is looked up on each call and not checked for null, so call this only once Play
    // has returned a HUD.
    static ControlOfPl* Shooter() { return GameObject::Find("Main Camera")->GetComponent<ControlOfPl>(); }
};

TEST_F(GameHUD, AScorePassingTwoStarsShowsBothMarks) {
    GameHUDControl* hud = Play(0, 0);
    ASSERT_TRUE(hud);
    const LevelData& row = hud->levelData;
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Shown(*hud, k)) << "mark " << k + 1 << " at the start";

    // One call crosses both the star1 and the star2 threshold, so neither mark may be skipped.
    hud->setScores(row.star2);
    EXPECT_TRUE(Shown(*hud, 0));
    EXPECT_TRUE(Shown(*hud, 1));
    EXPECT_FALSE(Shown(*hud, 2));
    EXPECT_EQ(hud->currLevelStar, 2);
    // Marks and star count are checked straight after the call, but the shown number and the bar
    // get 30 frames to reach the new score.
    eng->RunFrames(kSecond / 2);
    EXPECT_EQ(hud->hudView->scoreText->text, std::to_string(row.star2));
    // The bar is measured against star3, so it is full at three stars. The casts matter, because
    // dividing the integers would give 0 for any star2 below star3.
    EXPECT_NEAR(hud->hudView->scoreFill->fillAmount, static_cast<float>(row.star2) / static_cast<float>(row.star3),
                1e-3f);

    // A lower score later hides nothing.
    hud->setScores(0);
    EXPECT_TRUE(Shown(*hud, 1));
    EXPECT_EQ(hud->currLevelStar, 2);
    hud->setScores(row.star3);
    EXPECT_TRUE(Shown(*hud, 2));
    EXPECT_EQ(hud->currLevelStar, 3);
}

// The difficulty moves up by at most one step per setScores call, however many thresholds the
// score has passed.
TEST_F(GameHUD, EndlessAppliesOneDifficultyStepPerScoreChange) {
    GameHUDControl* hud = Play(1, 0);
    ASSERT_TRUE(hud);
    const auto& steps = GameData::instance().endlessLevelDiffData;
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(hud->endlessDiffLv, 0) << "the step of score 0 applies at the start";
    EXPECT_TRUE(hud->hudView->i_stars[4]->transform()->parent()->gameObject()->activeSelf())
        << "mark 5 serves endless play";

    const int jump = steps[3].score;  // past steps 1, 2 and 3 at once
    struct Case {
        int score;
        int step;
    };
    // The first call lands on step 3's score yet moves only from step 0 to 1; one more point each
    // time brings steps 2 and 3. The fourth call finds nothing further due and stays at 3, which
    // relies on the table having no later step already due at jump + 3.
    for (Case c : {Case{jump, 1}, Case{jump + 1, 2}, Case{jump + 2, 3}, Case{jump + 3, 3}}) {
        hud->setScores(c.score);
        EXPECT_EQ(hud->endlessDiffLv, c.step) << "score " << c.score;
        // A step must reach the play objects too: the chain takes its speed and colour number, and
        // the bonus component beside the shooter takes its spawn time. Only the first chain is
        // inspected.
        const MainStart& chain = *Shooter()->SetOfLines[0];
        EXPECT_FLOAT_EQ(chain.saveBaseSpeed, steps[static_cast<std::size_t>(c.step)].baseSpeed);
        EXPECT_EQ(chain.SetOfColorNum, steps[static_cast<std::size_t>(c.step)].levelColorList1);
        const BonuseCenter* bonus = Shooter()->GetComponent<BonuseCenter>();
        EXPECT_FLOAT_EQ(bonus->bonuseSpawnTime, steps[static_cast<std::size_t>(c.step)].bonuseSpawnTime);
    }
    // The expected star count is worked out from the five endless thresholds, so it follows the
    // data. If two of them are at or below jump + 3, two stars are expected.
    int reached = 0;
    for (int k = 0; k < 5; ++k) reached += hud->hudView->winEndlessScores[k] <= jump + 3 ? 1 : 0;
    EXPECT_EQ(hud->currLevelStar, reached);
}

TEST_F(GameHUD, AClockOfZeroEndsTimedPlayAtOnceAndWithoutStarsLoses) { ClockOfZero(false); }
TEST_F(GameHUD, AClockOfZeroEndsTimedPlayAtOnceAndWithAStarWins) { ClockOfZero(true); }

TEST_F(GameHUD, TheClockLosesNoTimeWhilePaused) {
    LanguageMananger::InstallTextResolver();  // the counter's word is keyed; the save's language is Chinese
    GameHUDControl* hud = Play(0, kTimedLevel);
    ASSERT_TRUE(hud);
    const float start = static_cast<float>(hud->levelData.gameCountDown);
    // The countdown must be long enough for the three seconds taken off below to stay well above
    // zero.
    ASSERT_GT(start, 10);
    EXPECT_EQ(hud->hudView->clockText->text, GameHUDControl::ClockText(start));
    // The roughly ten frames left after the first tick are less than a second, so no second tick
    // may happen. A start of 100 reads 99 here.
    eng->RunFrames(2 * kSecond + 10);  // banner over: the first second comes off at once
    EXPECT_FLOAT_EQ(GameHUDControl::dt_gamePlayMode2Time, start - 1);
    EXPECT_EQ(hud->hudView->clockText->text, GameHUDControl::ClockText(start - 1));
    hud->pauseBall();
    eng->RunFrames(3 * kSecond);
    EXPECT_FLOAT_EQ(GameHUDControl::dt_gamePlayMode2Time, start - 1);
    hud->continueBall();
    // The part of a second gathered before the pause plus these 120 frames holds exactly two more
    // ticks, so a start of 100 goes from 99 to 97.
    eng->RunFrames(2 * kSecond);
    EXPECT_FLOAT_EQ(GameHUDControl::dt_gamePlayMode2Time, start - 3);
    // Timed play shows the infinity sign in place of a marble count.
    EXPECT_EQ(hud->hudView->residueText->text, "剩余:∞");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_time"), 1) << "the timed-play guide shows once";
}

TEST_F(GameHUD, ClockTextIsMinutesAndSecondsOfTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 9 checks the zero padding, 60 the carry into minutes, and 100 splits into 1 minute and 40
    // seconds. A negative time is clamped to 00:00.
    for (Case c : {Case{0, "00:00"}, Case{9, "00:09"}, Case{60, "01:00"}, Case{100, "01:40"}, Case{-3, "00:00"}})
        EXPECT_EQ(GameHUDControl::ClockText(c.seconds), c.text) << c.seconds;
}

TEST_F(GameHUD, RemainingMarblesNeverShowBelowZero) {
    LanguageMananger::InstallTextResolver();  // the counter's word is keyed; the save's language is Chinese
    GameHUDControl* hud = Play(0, 0);
    ASSERT_TRUE(hud);
    struct Case {
        int num;
        const char* text;
    };
    // -1 is clamped to 0, while 0 and 37 pass through unchanged.
    for (Case c : {Case{-1, "剩余:0"}, Case{0, "剩余:0"}, Case{37, "剩余:37"}}) {
        hud->UpdateResidueBallNum(c.num);
        EXPECT_EQ(hud->hudView->residueText->text, c.text) << c.num;
    }
}

TEST_F(GameHUD, FourteenPopupsOfSevenAndAHalfFillTheMeterAndArmTheSuperBomb) {
    GameHUDControl* hud = Play(0, 0);
    ASSERT_TRUE(hud);
    // Both values are set before the first popup: the meter is switched on and each popup is worth
    // a fixed 7.5.
    hud->hudView->openEnergySkill = true;
    hud->hudView->collectionEnergyCount = 7.5f;
    int fullMeters = 0;
    // The values reported for key "5" are summed, so a repeated report or one larger than 1 would
    // show up in the total.
    TaskProgress::onProgress.Add([&](const std::string& key, int v) { fullMeters += key == "5" ? v : 0; });
    const engine::Vec3 popup{1, 1, 0};
    // 13 popups give 13 x 7.5 = 97.5, just short of the full 100, so nothing may be armed yet.
    for (int i = 0; i < 13; ++i) hud->createCollectionEnergyEff(popup);
    eng->RunFrames(kSecond + 20);
    EXPECT_FLOAT_EQ(hud->hudView->collectEnergyNum, 97.5f);
    EXPECT_NEAR(hud->hudView->energyFill->fillAmount, 0.975f, 1e-3f);
    EXPECT_FALSE(GameHUDControl::isActivitySuperBall);

    // The fourteenth popup brings the sum to 105. The meter then restarts at 0 and does not carry
    // the 5 over.
    hud->createCollectionEnergyEff(popup);
    eng->RunFrames(kSecond + 20);
    EXPECT_FLOAT_EQ(hud->hudView->collectEnergyNum, 0) << "the excess is discarded";
    EXPECT_EQ(fullMeters, 1) << "task 5 rises once per full meter";
    EXPECT_NEAR(hud->hudView->energyFill->fillAmount, 0, 1e-3f);
    eng->RunFrames(kSecond);  // the combo orb reaches the cannon
    EXPECT_TRUE(GameHUDControl::isActivitySuperBall);
    EXPECT_TRUE(hud->hudView->superBallActivity->activeSelf());
    // An armed super bomb holds every chain until resetSuperBallState releases them.
    for (auto& line : Shooter()->SetOfLines) EXPECT_TRUE(line->debug_isStopBall);
    EXPECT_EQ(GameObject::Find("eff_collectionEnergy"), nullptr) << "particles are destroyed on arrival";

    // The flag and the chains are released within the call, while the icon needs further frames to
    // disappear.
    hud->resetSuperBallState(nullptr);
    EXPECT_FALSE(GameHUDControl::isActivitySuperBall);
    for (auto& line : Shooter()->SetOfLines) EXPECT_FALSE(line->debug_isStopBall);
    eng->RunFrames(kSecond);
    EXPECT_FALSE(hud->hudView->superBallActivity->activeSelf()) << "the icon fades out and hides";
}

TEST_F(GameHUD, TheScarabCounterChangesWhenTheScarabsFlightArrives) {
    GameHUDControl* hud = Play(0, kScarabLevel);
    ASSERT_TRUE(hud);
    ASSERT_EQ(GameHUDControl::gamePlayMode, 1);
    const std::string before = hud->hudView->scarabText->text;
    // The shared count is raised by hand before the flight is launched. collectedBugs follows at
    // once, but the text must keep its old value until arrival, between 60 and 90 frames later.
    GameHUDControl::special_bug_count += 1;
    hud->createScarabCollectionEff();
    EXPECT_EQ(hud->collectedBugs, 1);
    eng->RunFrames(kSecond);
    EXPECT_EQ(hud->hudView->scarabText->text, before) << "still flying";
    EXPECT_TRUE(GameObject::Find("eff_scarabCollection"));
    eng->RunFrames(kSecond / 2);
    // The counter shows how many scarabs are still to be collected: with a maximum of 10 and 1
    // collected it reads 9.
    EXPECT_EQ(hud->hudView->scarabText->text,
              std::to_string(GameHUDControl::special_bug_count_max - GameHUDControl::special_bug_count));
    EXPECT_FALSE(GameObject::Find("eff_scarabCollection"));
}

TEST_F(GameHUD, AMissingWidgetIsReportedByFileAndName) {
    StartEngine();
    GameObject* go = GameObject::Create("hud");
    auto* hud = GameHUDControl::AddTo(go);
    // The tree is valid but has no widgets, so loading succeeds and the failure comes from
    // binding. The second argument is the file name expected in the error.
    engine::UiTree ui = engine::UiLoader::LoadFromString(R"({"name": "GameHUD", "canvas": {}})", "ui/GameHUD.json");
    ASSERT_TRUE(ui.ok()) << ui.error();
    EXPECT_FALSE(hud->BindHUD(ui));
    // This must stop the test when no error was logged, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("ui/GameHUD.json"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("i_star1"), std::string::npos) << errors.back();
    hud->setScores(100);  // an unbound interface still keeps the score
    EXPECT_EQ(hud->hudView->shownScore, 100);
}

}  // namespace
