// The tutorial's overlay on a fresh save, pressed as a player presses it: the two lessons over the held chain of
// the tutorial's level, the win, the three prop lessons on level 1's information screen (a prop slot's press moves
// the lesson on and selects nothing), and the skip, which pays props 0, 1 and 2 once and goes to the lobby.
#include <gtest/gtest.h>

#include "data/GameBean.h"
#include "data/GuideManange.h"
#include "data/LevelRequest.h"
#include "data/LoadScene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GameHUDControl.h"
#include "meta/GuideControl.h"
#include "meta/LevelInforControl.h"
#include "meta/SelectPropControl.h"
#include "platform/text/LanguageMananger.h"
#include "platform/ui/ScreenPrefab.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::PlayerPrefs;

class Tutorial : public game_test::GameTestFixture {
protected:
    // The tutorial's level up to its first lesson.
    GuideControl* UpToLessonOne() {
        // Level -1 is the tutorial's level. A null result means that the level or the lesson did
        // not come in time, so each caller asserts on it before using the overlay.
        if (!PlayUntilFiring(-1)) return nullptr;
        GuideControl* g = GuideControl::instance.get();
        if (!g || !RunUntil([] { return GuideManange::guideIndex == 1; }, 60 * 3)) return nullptr;
        return g;
    }
    // Goes through the input queue instead of calling a handler, so whatever lies on top at the
    // widget's centre takes the press. The frame between down and up lets the two be seen as
    // separate events, and the two frames after it let the result show.
    void Tap(engine::GameObject* widget) {
        const engine::Vec2 c = widget->GetComponent<engine::RectTransform>()->worldRect().center();
        engine::Input::Push({engine::InputEvent::Type::PointerDown, c, 0, engine::Key::Unknown});
        eng->RunFrames(1);
        engine::Input::Push({engine::InputEvent::Type::PointerUp, c, 0, engine::Key::Unknown});
        eng->RunFrames(2);
    }
    // Reads the information screen's instance without a check, so it may be used only once that
    // screen exists.
    static engine::GameObject* Slot(int front) { return LevelInforControl::instance->propList[front]->gameObject(); }
    static int Step() { return GuideManange::guideIndex; }
};

TEST_F(Tutorial, ALessonPressCompletesTheTalkThenMovesOnAndTheSlotsMoveThePropLessonsOn) {
    GuideControl* g = UpToLessonOne();
    ASSERT_TRUE(g);
    ASSERT_FALSE(g->talkDone()) << "the talk is still typing";
    // 90 frames are a second and a half, enough for a button due after one second.
    ASSERT_TRUE(RunUntil([g] { return g->b_lesson1->activeSelf(); }, 90)) << "lesson 1's button shows after 1 s";
    EXPECT_FALSE(g->talkDone());
    Tap(g->b_back.get());
    EXPECT_TRUE(g->talkDone()) << "a press shows the whole talk";
    EXPECT_TRUE(g->obj_finger->activeSelf()) << "and the finger";
    EXPECT_EQ(Step(), 1);
    Tap(g->b_back.get());
    EXPECT_EQ(Step(), 2) << "a press on a complete talk moves lesson 1 on";
    EXPECT_TRUE(g->view_2->activeSelf());
    EXPECT_FALSE(g->view_1->activeSelf());
    ASSERT_TRUE(RunUntil([g] { return g->b_lesson2->activeSelf(); }, 90));
    Tap(g->b_lesson2.get());
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(g->view->activeSelf()) << "the level is played without the overlay";

    // The win is reported directly, so the chain need not be cleared; it is what takes the
    // tutorial from step 3 to step 4.
    GameHUDControl::instance->showWin();
    EXPECT_EQ(Step(), 4);
    // Both conditions are needed: the row must have been lifted before a slot is pressed, and the
    // talk must be complete, as a press in lesson 1 on an unfinished talk only completed it.
    ASSERT_TRUE(RunUntil([g] { return g->liftedTarget() && g->talkDone(); }, 60 * 10)) << "no prop lesson";
    // Kept here because liftedTarget is empty once the lessons end, while the check that the row
    // went home still needs it.
    engine::GameObject* row = g->liftedTarget();
    EXPECT_TRUE(row->transform()->IsChildOf(g->view->transform())) << "the prop row is on the guide canvas";
    EXPECT_TRUE(g->obj_finger->activeSelf());

    const std::vector<int> stock = GameBean::playerProp;
    // Steps 4, 5 and 6 show prop texts 1, 2 and 3, so step 5 reads key_guide_prop_2. The press at
    // step 6 ends the tutorial.
    for (int step = 4; step <= 6; ++step) {
        ASSERT_EQ(Step(), step);
        EXPECT_EQ(g->t_talk->text, LanguageMananger::getText("key_guide_prop_" + std::to_string(step - 3)));
        Tap(Slot(step == 5 ? 3 : 0));  // any slot moves the lesson on
        RunUntil([g] { return g->talkDone(); }, 60 * 10);
    }
    EXPECT_EQ(Step(), GuideManange::kFinished);
    EXPECT_FALSE(GuideManange::isDoGuide);
    EXPECT_EQ(PlayerPrefs::GetInt("guideIndex"), GuideManange::kFinished);
    EXPECT_FALSE(g->view->activeSelf());
    EXPECT_FALSE(g->liftedTarget());
    EXPECT_FALSE(row->transform()->IsChildOf(g->view->transform())) << "the row went back to its screen";
    // The slots pressed were the screen's real ones, so a press that also reached their usual
    // handler would leave a prop selected here.
    for (bool on : LevelRequest::prop_select) EXPECT_FALSE(on) << "the lesson presses selected a prop";
    EXPECT_EQ(GameBean::playerProp, stock) << "a finished tutorial pays no props";

    // The screen's own buttons work again: its close goes to the lobby.
    Tap(LevelInforControl::instance->ui.FindObject("b_close"));
    EXPECT_EQ(LoadScene::sceneName(), "Level");
}

TEST_F(Tutorial, SkipPaysPropsZeroOneAndTwoOnceAndGoesToTheLobby) {
    GuideControl* g = UpToLessonOne();
    ASSERT_TRUE(g);
    eng->RunFrames(2);
    ASSERT_TRUE(g->b_skip->activeSelf());
    // A copy taken before the press, since a fresh save may already hold props.
    const std::vector<int> before = GameBean::playerProp;
    Tap(g->b_skip.get());
    Tap(g->b_skip.get());  // a second press pays nothing more
    // Props 0, 1 and 2 rise by one and the other four stay as they were; a second payment would
    // show as + 2.
    for (int p = 0; p < 7; ++p) EXPECT_EQ(GameBean::playerProp[p], before[p] + (p < 3 ? 1 : 0)) << "prop " << p;
    EXPECT_EQ(PlayerPrefs::GetInt("playerProp0"), before[0] + 1) << "stored";
    EXPECT_EQ(GameBean::currentLevelID, 0);
    EXPECT_TRUE(GuideManange::isAutoOpenSelectLevel);
    EXPECT_TRUE(GuideManange::isAutoOpenLevelInfor);
    EXPECT_TRUE(TipsControl::instance->isGetResShown());
    EXPECT_TRUE(TipsControl::instance->ui.FindObject("t_newPlayer")->activeSelf()) << "with its new-player line";
    // The skip leaves the step at 1 for now, so a late nextStep must not start lesson 2 while the
    // lobby is on its way.
    GuideManange::nextStep();
    EXPECT_EQ(Step(), 1) << "a skipped tutorial moves no further";

    // The step turns to kFinished by the time isDoGuide falls, not at the press itself.
    ASSERT_TRUE(RunUntil([] { return !GuideManange::isDoGuide; }, 60 * 3));
    EXPECT_EQ(Step(), GuideManange::kFinished);
    EXPECT_NE(LoadScene::sceneName(), GameSceneName()) << "the lobby (or its stand-in) follows";

    // The skip's marker, 100, is read back whole at the next launch.
    errors.clear();
    // Load reads the stored progress again as a launch would. The errors were emptied just before,
    // so any found below come from this read.
    GuideManange::Load(true);
    EXPECT_EQ(GuideManange::guidePropIndex, 100);
    EXPECT_EQ(GuideManange::guideIndex, GuideManange::kFinished);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Tutorial, ATutorialLevelLeftBeforeItsWinEndsTheTutorial) {
    GuideControl* g = UpToLessonOne();
    ASSERT_TRUE(g);
    // Moves from lesson 1 to step 3 without presses: the lessons are over and the level is being
    // played, but not yet won.
    GuideManange::nextStep();
    GuideManange::nextStep();
    ASSERT_EQ(Step(), 3);
    // The level changes from -1 before the lobby loads, and no win was reported, so step 4 never
    // came.
    GameBean::currentLevelID = 0;  // lost, then the lobby
    LoadScene::loadLobby();
    ASSERT_TRUE(RunUntil([] { return !GuideManange::isDoGuide; }, 60));
    EXPECT_EQ(Step(), GuideManange::kFinished);
}

TEST_F(Tutorial, AnOverlayWhoseTreeDoesNotLoadLeavesTheTutorialNeverDue) {
    StartEngine();
    ScreenPrefab::Make<GuideControl>("GuideControl", "ui/NoSuchGuide.json", nullptr);
    EXPECT_FALSE(GuideManange::HasOverlay());
    // Set to the start by hand, so that the refusal below comes from the missing overlay and not
    // from a tutorial already under way or finished.
    GuideManange::guideIndex = 0;
    EXPECT_FALSE(GuideManange::IsDue(true)) << "a tutorial level with no lessons to show would hold its chain";
    EXPECT_FALSE(errors.empty()) << "the broken tree is reported";
}

TEST_F(Tutorial, AFreshSavesStoryGoesIntoTheTutorialsFirstLesson) {
    StartEngine();
    RegisterScenes();
    SetStartScene("CG");
    // Added before the first scene is built, because the flag has to be set when that scene's
    // start raises the action.
    FrameworkInit::action_enableStart.Add([] { FrameworkInit::isNewPlayer = true; });
    engine::SceneManager::BuildNow(FirstSceneName(), false);
    CgContorl* cg = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::GameObject* go = engine::GameObject::Find("CgContorl");
            cg = go ? go->GetComponent<CgContorl>() : nullptr;
            return cg != nullptr;
        },
        120));
    // The first click completes the typed story and the second goes on, so no wait for the typing
    // is needed.
    cg->click();
    cg->click();
    // The limit is generous, 30 seconds at 60 frames a second, as it spans the change of scene and
    // the level's opening up to the lesson.
    ASSERT_TRUE(RunUntil([] { return GuideManange::guideIndex == 1; }, 60 * 30)) << "no lesson 1 after the story";
    EXPECT_EQ(GameBean::currentLevelID, -1);
    EXPECT_TRUE(GuideControl::instance->view_1->activeSelf());
}

}  // namespace
