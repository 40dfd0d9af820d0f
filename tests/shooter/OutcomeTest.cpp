#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "economy/TipsControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/FloatingText.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/ScoreInBall.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/ComboControl.h"
#include "gameplay/track/ComboPrefab.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarblePrefab.h"
#include "gameplay/track/PooledEffect.h"
#include "support/game/ChainScene.h"
#include "support/game/GameTestFixture.h"
#include "support/game/LevelFixture.h"

using engine::GameObject;
using game_test::ExpectPanel;
using Result = GameHUDControl::Result;

namespace {

constexpr int kPoints = 300;
constexpr float kInterval = 0.1f;  // one marble width is 7 spacings and a bit

// Score popups alive now, by object.
std::vector<ScoreInBall*> Popups() {
    std::vector<ScoreInBall*> out;
    if (GameObject* layer = GameObject::Find(FloatingText::kLayerName))
        for (engine::Transform* ch : layer->transform()->children())
            if (auto* p = ch->gameObject()->GetComponent<ScoreInBall>()) out.push_back(p);
    return out;
}

// A level controller with the floating score text, a shooter and chains on straight 300-point tracks whose own
// timed sequences are stopped: the test sets the chain up and drives what it checks.
class OutcomeChainTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        engine::Random::InitState(3);
        hud = GameHUDControl::AddTo(GameObject::Create("GameHUD"));
        MarblePrefab::SetChainTemplates(*hud);
        hud->scoresText = FloatingText::Template(FloatingText::Kind::Score);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->setPosition({15, 0, -10});
        cam->AddComponent<engine::Camera>();
        shooter = cam->AddComponent<ControlOfPl>();
        bonus = cam->AddComponent<BonuseCenter>();
        GameObject::Create("Will Create");
    }
    MainStart* Chain() {
        MainStart* chain =
            game_test::HeldChain(game_test::StraightTrack(kPoints, kInterval), shooter, bonus, [](MainStart& ms) {
                ms.SetOfColorNum = {0, 1, 2};
            });
        eng->Wake(chain->gameObject());
        eng->RunFrames(1);
        chain->EndStopAllCoroutunes();
        for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
        chain->GeneratedBalls.clear();
        return chain;
    }
    BallControl* Put(MainStart* chain, int code, int c) {
        MarblePrefab::Settings settings;
        settings.colorIndex = code;
        auto* ball = eng->Instantiate(MarblePrefab::Create(settings))->GetComponent<BallControl>();
        ball->ccObject = chain->track();
        ball->msScript = chain;
        ball->c = c;
        ball->transform()->setPosition(chain->track()->PositionAt(c, 0));
        chain->GeneratedBalls.push_back(ball);
        return ball;
    }
    // Half a minute of play unless told otherwise.
    bool RunUntil(const std::function<bool()>& done, int frames = 60 * 30) {
        return GameTestFixture::RunUntil(done, frames);
    }

    GameHUDControl* hud = nullptr;
    ControlOfPl* shooter = nullptr;
    BonuseCenter* bonus = nullptr;
};

// From a head at point 100 the sweep pays one Score_OneBall popup per marble width, p = 108, 116, ... 292, none of
// them into the energy meter, and the win follows 1 s after the last one.
TEST_F(OutcomeChainTest, TheEndSweepPaysTheRestOfTheTrackThenWins) {
    MainStart* chain = Chain();
    ASSERT_EQ(chain->ConvertTo.x, 7);
    shooter->SetOfLines = {chain};
    chain->SaveFirstBall = 100;
    chain->AddWinScore();
    chain->AddWinScore();  // a second request while sweeping is ignored

    std::set<const ScoreInBall*> seen;
    std::vector<float> xs;
    float lastPopup = 0;
    ASSERT_TRUE(RunUntil([&] {
        for (ScoreInBall* p : Popups())
            if (seen.insert(p).second) {
                xs.push_back(p->worldPosition.x);
                EXPECT_EQ(p->t_socres->text, "12");
                lastPopup = engine::Time::time();
            }
        return hud->result != Result::None;
    }));
    const float winAt = engine::Time::time();

    ASSERT_EQ(xs.size(), 24u);
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], kInterval * (108.01f + 8.0f * static_cast<float>(i)), 0.1f) << "popup " << i;
    EXPECT_EQ(shooter->Score, 24 * 12);
    EXPECT_EQ(hud->hudView->shownScore, 24 * 12);
    EXPECT_EQ(hud->result, Result::Won);
    EXPECT_NEAR(winAt - lastPopup, 1.0f, 0.05f);
    EXPECT_FALSE(chain->Active);
    EXPECT_EQ(shooter->CanThrow, (engine::Vec3{1, 1, 1})) << "the cannon stays on after the win";
    ExpectPanel("WinPanel", "level_result_win", 24 * 12);
}

// With two tracks the level is won only once both chains have finished; the second one is cleared by its own motion
// step (the end marker alone, the budget spent), which shows the marker breaking and removes it.
TEST_F(OutcomeChainTest, TwoTracksWinOnlyWhenBothSweepsAreDone) {
    MainStart* first = Chain();
    MainStart* second = Chain();
    shooter->SetOfLines = {first, second};
    first->SaveFirstBall = 280;
    first->AddWinScore();
    ASSERT_TRUE(RunUntil([&] { return !first->Active; }));
    eng->RunFrames(30);
    EXPECT_EQ(hud->result, Result::None) << "won with a chain still in play";

    engine::Handle<BallControl> marker = Put(second, BallCode::kBallEnd, 270);
    second->NumberOfBalls = -1;
    second->OnlineStep();
    EXPECT_TRUE(second->GeneratedBalls.empty());
    EXPECT_EQ(second->SaveFirstBall, 270);
    EXPECT_TRUE(RunUntil([&] { return hud->result == Result::Won; }));
    EXPECT_FALSE(marker);
}

// Once the level is over on a chain (the drain), a match closes no gap and the lone end marker starts no win.
TEST_F(OutcomeChainTest, TheDrainClosesNoGapAndWinsNothing) {
    MainStart* chain = Chain();
    shooter->SetOfLines = {chain};
    chain->EndOfLine = true;
    shooter->Player_off = -1;
    // red | gap | red red red: the three at the back match, the front red and the marker after them would close.
    Put(chain, 3, 200);
    Put(chain, 3, 170);
    Put(chain, 3, 162);
    Put(chain, 3, 154);
    chain->FindOfColors(2, false);
    EXPECT_EQ(chain->GeneratedBalls.size(), 1u);
    EXPECT_FALSE(chain->isComeBack) << "a gap closing started during the drain";

    for (BallControl* b : chain->GeneratedBalls) GameObject::Destroy(b->gameObject());
    chain->GeneratedBalls.clear();
    Put(chain, BallCode::kBallEnd, 100);
    chain->NumberOfBalls = -1;
    const int score = shooter->Score;
    chain->OnlineStep();
    eng->RunFrames(120);
    EXPECT_EQ(chain->GeneratedBalls.size(), 1u) << "the marker was broken during the drain";
    EXPECT_EQ(shooter->Score, score);
    EXPECT_EQ(hud->result, Result::None);
}

// White pays nothing; any other colour pays and shows one popup with the number in that outline, which removes
// itself once its animation has faded it.
TEST_F(OutcomeChainTest, AddScoreGlobalPaysAndShowsAFadingPopup) {
    shooter->AddScoreGlobal(50, engine::Color::white(), {1, 1, 0}, false);
    eng->RunFrames(1);
    EXPECT_EQ(shooter->Score, 0);
    EXPECT_TRUE(Popups().empty());

    const engine::Color red = ControlOfPl::ScoreColour(3);
    shooter->AddScoreGlobal(15, red, {2, 1, 0}, false);
    eng->RunFrames(1);
    EXPECT_EQ(shooter->Score, 15);
    EXPECT_EQ(hud->hudView->shownScore, 15);
    std::vector<ScoreInBall*> popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    engine::Handle<ScoreInBall> popup = popups[0];
    EXPECT_EQ(popup->t_socres->text, "15");
    EXPECT_EQ(popup->co->outlineColor, red);
    EXPECT_LE(std::abs(popup->SpeedX), FloatingText::kMaxDrift);
    const std::vector<engine::Canvas*> drawn = engine::Canvas::DrawOrder();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), popup->GetComponent<engine::RectTransform>()->canvas()),
              drawn.end())
        << "the popup's canvas is not drawn";
    EXPECT_TRUE(RunUntil([&] { return !popup; }, 120)) << "the popup never went";
}

// The game's popups are pooled: a faded one is hidden, and the next score shows it again with its own number,
// fully opaque, fading from the start; two at once are two popups.
TEST_F(OutcomeChainTest, APooledScorePopupIsShownAgainForTheNextScore) {
    hud->scoresText = PooledEffect::Pool(FloatingText::Template(FloatingText::Kind::Score));
    const engine::Color red = ControlOfPl::ScoreColour(3), green = ControlOfPl::ScoreColour(1);
    shooter->AddScoreGlobal(15, red, {2, 1, 0}, false);
    eng->RunFrames(1);
    ASSERT_EQ(Popups().size(), 1u);
    engine::Handle<ScoreInBall> popup = Popups()[0];
    ASSERT_TRUE(RunUntil([&] { return !popup->gameObject()->activeSelf(); }, 120)) << "the popup never went";
    ASSERT_TRUE(popup) << "a pooled popup is hidden, not destroyed";

    shooter->AddScoreGlobal(30, green, {-2, 1, 0}, false);
    eng->RunFrames(1);
    ASSERT_EQ(Popups().size(), 1u) << "no second popup was made";
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->t_socres->text, "30");
    EXPECT_EQ(popup->co->outlineColor.r, green.r);
    EXPECT_GT(popup->t_socres->color.a, 0.9f);
    EXPECT_NEAR(popup->worldPosition.x, -2, 2 * FloatingText::kMaxDrift) << "shown where the new score is";
    shooter->AddScoreGlobal(45, red, {0, 1, 0}, false);
    EXPECT_EQ(Popups().size(), 2u);
    EXPECT_TRUE(RunUntil([&] { return !popup->gameObject()->activeSelf(); }, 120));
}

// The combo counter: a copy with one digit per decimal digit, gone after its animation.
TEST_F(OutcomeChainTest, TheComboCounterShowsItsDigitsAndGoes) {
    auto* tips = GameObject::Create("Tips")->AddComponent<TipsControl>();
    tips->comboTemplate = ComboPrefab::Create();
    tips->SpawnCombo(12);
    eng->RunFrames(1);
    GameObject* combo = GameObject::Find("combo");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->transform()->childCount(), 2u);
    engine::Handle<GameObject> held = combo;
    EXPECT_TRUE(RunUntil([&] { return !held; }, 120));
}

}  // namespace
