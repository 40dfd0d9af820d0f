#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/render/Camera.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/AimGuide.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/shooter/ThrowBall.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::InputEvent;

// The first level's game scene, run until firing opens.
class ShooterTest : public game_test::GameTestFixture {
protected:
    ControlOfPl* shooter = nullptr;

    void LoadLevel(int levelIndex = 0) {
        // The in-level guides' overlay would take the touches these tests aim at the field.
        shooter = PlayUntilFiring(levelIndex, 0, [] { FrameworkInit::instance->isShowGuide = false; });
        ASSERT_TRUE(shooter) << "firing never opened";
    }
    engine::Vec2 Screen(engine::Vec3 world) const {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vec2 Cannon() const { return Screen(shooter->Player->transform()->position()); }
    engine::Vec3 Base() const { return shooter->transPlayerBase->transform()->position(); }
    // A point of the play area well away from the cannon.
    engine::Vec2 Field() const { return Screen(shooter->Player->transform()->position() + engine::Vec3{0, 3, 0}); }
    void Press(engine::Vec2 p) { engine::Input::Push({InputEvent::Type::PointerDown, p, 0, engine::Key::Unknown}); }
    void Move(engine::Vec2 p) { engine::Input::Push({InputEvent::Type::PointerMove, p, 0, engine::Key::Unknown}); }
    void Release(engine::Vec2 p) { engine::Input::Push({InputEvent::Type::PointerUp, p, 0, engine::Key::Unknown}); }
    void Frames(int n) { eng->RunFrames(n); }
    void KeyDown(engine::Key k) { engine::Input::Push({InputEvent::Type::KeyDown, {}, 0, k}); }
    void KeyUp(engine::Key k) { engine::Input::Push({InputEvent::Type::KeyUp, {}, 0, k}); }
    void Tap(engine::Key k) {
        KeyDown(k);
        Frames(1);
        KeyUp(k);
        Frames(1);
    }
    float Aim() const { return shooter->Player->transform()->eulerAngles().z; }
    const AimGuide* Guide() const {
        engine::GameObject* g = engine::GameObject::Find("AimGuide");
        return g ? g->GetComponent<AimGuide>() : nullptr;
    }
};

// Keys turn the cannon (left counter-clockwise, right back, Shift finer), Tab swaps, Space fires along the aim
// once per press, P pauses; the faint guide shows while the keys aim and goes once the pointer moves.
TEST_F(ShooterTest, KeysAimSwapFireAndPauseAndTheGuideFollowsThem) {
    LoadLevel();
    ASSERT_TRUE(Guide());
    EXPECT_FALSE(Guide()->shown());
    const float a0 = Aim();
    KeyDown(engine::Key::Left);
    Frames(30);
    KeyUp(engine::Key::Left);
    Frames(1);
    const float turned = Aim() - a0;
    EXPECT_GT(turned, 30 * engine::KeyAim::kRate / 60 * 0.9f);
    EXPECT_LT(turned, 30 * engine::KeyAim::kFastRate / 60);
    EXPECT_TRUE(Guide()->shown());
    const float a1 = Aim();
    KeyDown(engine::Key::Shift);
    KeyDown(engine::Key::D);
    Frames(30);
    KeyUp(engine::Key::D);
    KeyUp(engine::Key::Shift);
    Frames(1);
    EXPECT_NEAR(a1 - Aim(), 30 * engine::KeyAim::kFineRate / 60, 0.5f) << "Shift turns finely, D turns right";

    engine::GameObject* loaded = shooter->currentMoveBall.get();
    engine::GameObject* next = shooter->MoveBall2.get();
    Tap(engine::Key::Tab);
    EXPECT_EQ(shooter->currentMoveBall.get(), next);
    EXPECT_EQ(shooter->MoveBall2.get(), loaded);
    EXPECT_EQ(shooter->shootBallCount, 0) << "a swap fired";

    const float aim = Aim();
    KeyDown(engine::Key::Space);
    Frames(40);
    EXPECT_EQ(shooter->shootBallCount, 1) << "one press, one shot";
    KeyUp(engine::Key::Space);
    Frames(1);
    ASSERT_TRUE(shooter->LastBall);
    EXPECT_NEAR(shooter->LastBall->transform()->eulerAngles().z, aim - 90, 0.01f) << "the shot left along the aim";
    Tap(engine::Key::Enter);
    EXPECT_EQ(shooter->shootBallCount, 2);

    Move(Field());
    Frames(1);
    EXPECT_FALSE(Guide()->shown()) << "the pointer took the aim back";

    // A pad's stick aims where it points; centred (in its dead zone) it leaves the aim as it is.
    for (const auto& [stick, degrees] : {std::pair{engine::Vec2{-0.7f, 0.7f}, 135.0f},
                                         {engine::Vec2{0.1f, 0.1f}, 135.0f},
                                         {engine::Vec2{0.0f, 1.0f}, 90.0f}}) {
        InputEvent e;
        e.type = InputEvent::Type::Stick;
        e.stick = stick;
        engine::Input::Push(e);
        Frames(1);
        EXPECT_NEAR(Aim(), degrees, 0.01f) << stick.x << "," << stick.y;
    }
    EXPECT_TRUE(Guide()->shown());

    GameHUDControl* hud = GameHUDControl::instance.get();
    ASSERT_TRUE(hud);
    Tap(engine::Key::P);
    EXPECT_TRUE(hud->pausePanelShown());
    const float paused = Aim();
    KeyDown(engine::Key::Left);
    Frames(10);
    KeyUp(engine::Key::Left);
    EXPECT_FLOAT_EQ(Aim(), paused) << "the keys aimed under the pause panel";
}

// Holding after a shot keeps aiming but never fires again; a new touch fires once the 0.45 s cadence has passed.
TEST_F(ShooterTest, OneTouchFiresOneShotAtTheCadence) {
    LoadLevel();
    Press(Field());
    Frames(1);
    EXPECT_EQ(shooter->shootBallCount, 1);
    Frames(60);
    EXPECT_EQ(shooter->shootBallCount, 1) << "a held touch fired again";
    Release(Field());
    Frames(1);
    Press(Field());
    Frames(1);
    EXPECT_EQ(shooter->shootBallCount, 2);
    Release(Field());
    Frames(2);
    Press(Field());
    Frames(3);
    EXPECT_EQ(shooter->shootBallCount, 2) << "fired inside the cadence";
    Frames(30);
    EXPECT_EQ(shooter->shootBallCount, 3) << "the held touch fires once the cadence is over";
}

// The shot flies along the aim and is gone once it leaves the field.
TEST_F(ShooterTest, TheShotFliesOutOfTheField) {
    LoadLevel();
    Press(Field());
    Frames(2);
    Release(Field());
    engine::GameObject* shot = shooter->LastBall.get();
    ASSERT_TRUE(shot);
    const float y0 = shot->transform()->position().y;
    Frames(3);
    ASSERT_TRUE(shooter->LastBall);
    EXPECT_GT(shot->transform()->position().y, y0);
    Frames(120);
    EXPECT_FALSE(shooter->LastBall) << "the shot never left the field";
}

// A touch that starts on the cannon swaps and never fires, even dragged onto the play area.
TEST_F(ShooterTest, ATouchOnTheCannonSwapsAndNeverFires) {
    LoadLevel();
    engine::GameObject* loaded = shooter->currentMoveBall.get();
    engine::GameObject* next = shooter->MoveBall2.get();
    ASSERT_TRUE(loaded && next);
    Press(Cannon());
    Frames(1);
    EXPECT_EQ(shooter->currentMoveBall.get(), next);
    EXPECT_EQ(shooter->MoveBall2.get(), loaded);
    Move(Field());
    Frames(30);
    EXPECT_EQ(shooter->shootBallCount, 0);
    Release(Field());
    Frames(1);
}

TEST_F(ShooterTest, FiringWaitsForEveryChainsEntry) {
    LoadLevel();
    shooter->CanThrow.z = 1;
    shooter->EndOfStartSpeed = static_cast<int>(shooter->SetOfLines.size());
    shooter->SetOfLines.push_back(shooter->SetOfLines.front());
    shooter->AccessToThrow();
    EXPECT_EQ(shooter->CanThrow.z, 1) << "opened with one chain still entering";
    shooter->EndOfStartSpeed += 1;
    shooter->AccessToThrow();
    EXPECT_EQ(shooter->CanThrow.z, 0);
}

// Once every marble is generated the pool holds only the colours left on the tracks, and cannon marbles of other
// colours are redrawn from it.
TEST_F(ShooterTest, ThePoolShrinksToTheColoursOnTheTracks) {
    LoadLevel();
    for (auto& line : shooter->SetOfLines) line->NumberOfBalls = 0;
    const int onlyColour = shooter->SetOfLines[0]->GeneratedBalls.back()->colorIndex;
    for (auto& line : shooter->SetOfLines)
        for (BallControl* b : line->GeneratedBalls)
            if (BallCode::IsOrdinary(b->colorIndex)) b->colorIndex = onlyColour;
    shooter->SearchAvCollors();
    EXPECT_EQ(shooter->CollorOfBallsNum, std::vector<int>{onlyColour});
    EXPECT_EQ(shooter->FullSetOfCollorsNum, shooter->CollorOfBallsNum);
    ASSERT_TRUE(shooter->SaveComponent && shooter->SaveComponent2);
    EXPECT_EQ(shooter->SaveComponent->colorIndex, onlyColour);
    EXPECT_EQ(shooter->SaveComponent2->colorIndex, onlyColour);
}

// With the multicolour prop the tenth shot reloads the cannon with a multicolour marble.
TEST_F(ShooterTest, TheMulticolourShotFollowsEveryTenth) {
    LoadLevel();
    GameHUDControl::prop_select[1] = true;
    for (int i = 0; i < 10; ++i) {
        Press(Field());
        Frames(1);
        Release(Field());
        Frames(30);
    }
    ASSERT_EQ(shooter->shootBallCount, 0);
    ASSERT_TRUE(shooter->SaveComponent);
    EXPECT_EQ(shooter->SaveComponent->colorIndex, BallCode::kMulticolour);
}

// Level 34 puts the cannon on a rail: a drag that starts on the cannon slides it along x up to paotaiX and never
// fires; a tap on it swaps; a touch on the field fires and brings the cannon under the touch.
TEST_F(ShooterTest, OnARailTheCannonIsDraggedTappedAndFired) {
    LoadLevel(33);
    ASSERT_EQ(GameHUDControl::gameMode, 1);
    const engine::Vec3 start = Base();
    const float reach = shooter->paotaiX;
    ASSERT_GT(reach, 0.5f);

    engine::GameObject* loaded = shooter->currentMoveBall.get();
    Press(Cannon());
    Frames(1);
    Release(Cannon());
    Frames(1);
    EXPECT_NE(shooter->currentMoveBall.get(), loaded) << "a tap on the cannon did not swap";

    Press(Cannon());
    Frames(1);
    Move(Screen(start + engine::Vec3{reach + 0.5f, 0, 0}));
    Frames(2);
    EXPECT_FLOAT_EQ(Base().x, reach) << "the drag passed the rail's end";
    EXPECT_FLOAT_EQ(Base().y, start.y);
    Release(Screen(start + engine::Vec3{reach + 0.5f, 0, 0}));
    Frames(1);
    EXPECT_EQ(shooter->shootBallCount, 0) << "a drag of the cannon fired";

    const engine::Vec3 target = start + engine::Vec3{-reach / 2, 3, 0};
    Press(Screen(target));
    Frames(1);
    Release(Screen(target));
    Frames(1);
    EXPECT_EQ(shooter->shootBallCount, 1);
    EXPECT_NEAR(Base().x, target.x, 0.05f);

    // The arrows slide the cannon along the rail, to its end and no further; the aim stays as it is.
    const float aim = shooter->Player->transform()->eulerAngles().z;
    KeyDown(engine::Key::Right);
    Frames(120);
    KeyUp(engine::Key::Right);
    Frames(1);
    EXPECT_FLOAT_EQ(Base().x, reach);
    EXPECT_FLOAT_EQ(shooter->Player->transform()->eulerAngles().z, aim);
    KeyDown(engine::Key::Left);
    Frames(3);
    KeyUp(engine::Key::Left);
    Frames(1);
    EXPECT_LT(Base().x, reach);
}

}  // namespace

namespace {

// A combo reward reloads the cannon with its shot at once; a reward whose shot is armed and not yet loaded
// changes nothing.
TEST_F(ShooterTest, AComboRewardReloadsTheCannonUnlessArmedAlready) {
    LoadLevel();
    shooter->currentBc->combo2_bombBall();
    ASSERT_TRUE(shooter->currentMoveBall);
    auto* bomb = shooter->currentMoveBall->GetComponent<ThrowBall>();
    ASSERT_TRUE(bomb && bomb->This_BombBall) << "the cannon was not reloaded with the bomb";

    shooter->currentBc->Dye_ball = true;
    const engine::GameObject* loaded = shooter->currentMoveBall.get();
    shooter->currentBc->combo3_cloudBall();
    EXPECT_EQ(shooter->currentMoveBall.get(), loaded);
}

// In the real level the cannon loads an armed bomb from the scene's templates, and the bomb fired at the chain
// takes marbles and scores.
TEST_F(ShooterTest, AnArmedBombIsLoadedAndBlowsUpMarbles) {
    LoadLevel();
    shooter->currentBc->Bomb_ball = true;
    shooter->updateBonuseBall();
    ASSERT_TRUE(shooter->currentMoveBall);
    auto* bomb = shooter->currentMoveBall->GetComponent<ThrowBall>();
    ASSERT_TRUE(bomb && bomb->This_BombBall);
    const MainStart* chain = shooter->SetOfLines[0].get();
    ASSERT_FALSE(chain->GeneratedBalls.empty());
    Press(Screen(chain->GeneratedBalls.front()->transform()->position()));
    Frames(2);
    Release(Field());
    RunUntil([&] { return shooter->Score != 0; }, 120);
    EXPECT_GT(shooter->Score, 0) << "the bomb hit nothing";
}

}  // namespace
