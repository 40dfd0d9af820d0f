// A whole level played with the keys alone, through the scripted input the engine takes from every back end: a
// simple player holds Left or Right (with Shift for the last degrees) until the cannon points at a marble where the
// loaded colour joins its own, presses Space, and Tab when nothing fits; level 1 ends won with its result shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"
#include "support/game/ShotTarget.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Key;

class KeyWinIntegration : public game_test::GameTestFixture {
protected:
    void Hold(Key k, bool down) {
        bool& held = k == Key::Left ? left : k == Key::Right ? right : shift;
        if (held == down) return;
        held = down;
        engine::Input::Push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, 0, k});
    }
    void ReleaseAll() {
        Hold(Key::Left, false);
        Hold(Key::Right, false);
        Hold(Key::Shift, false);
    }
    // A press on this frame, its release on the next.
    void Tap(Key k) {
        engine::Input::Push({InputEvent::Type::KeyDown, {}, 0, k});
        eng->RunFrames(1);
        engine::Input::Push({InputEvent::Type::KeyUp, {}, 0, k});
    }
    bool left = false, right = false, shift = false;
};

TEST_F(KeyWinIntegration, ArrowsShiftSpaceAndTabClearLevelOne) {
    engine::Random::InitState(3);
    StartLevel(0);

    ControlOfPl* shooter = nullptr;
    GameHUDControl* hud = nullptr;
    int shots = 0, swaps = 0;
    for (int f = 0; f < 60 * 60 * 8; ++f) {
        eng->RunFrames(1);
        GameObject* cam = GameObject::Find("Main Camera");
        shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
        hud = GameHUDControl::instance.get();
        if (hud && hud->result != GameHUDControl::Result::None) break;
        if (!shooter || !hud || !shooter->Player || shooter->CanThrow != engine::Vec3{0, 0, 0} ||
            !shooter->SaveComponent) {
            ReleaseAll();
            continue;
        }
        MainStart* chain = shooter->SetOfLines.empty() ? nullptr : shooter->SetOfLines[0].get();
        if (!chain || chain->GeneratedBalls.empty()) continue;
        BallControl* target = game_test::ShotTarget(*chain, shooter->SaveComponent->colorIndex);
        if (!target) {
            ReleaseAll();
            if (f % 30 == 0) {
                Tap(Key::Tab);
                ++swaps;
            }
            continue;
        }
        const engine::Vec3 from = shooter->Player->transform()->position(), to = target->transform()->position();
        const float wanted = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / engine::kPi;
        float error = std::fmod(wanted - shooter->Player->transform()->eulerAngles().z, 360.0f);
        if (error > 180) error -= 360;
        if (error < -180) error += 360;
        if (std::fabs(error) <= 1.0f) {
            ReleaseAll();
            Tap(Key::Space);
            ++shots;
            continue;
        }
        // Left turns counter-clockwise (the angle grows); the last degrees go finely.
        Hold(Key::Left, error > 0);
        Hold(Key::Right, error < 0);
        Hold(Key::Shift, std::fabs(error) < 8);
    }
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->result, GameHUDControl::Result::Won)
        << "after " << shots << " shots and " << swaps << " swaps, score " << (shooter ? shooter->Score : -1);
    EXPECT_TRUE(GameObject::Find("WinPanel")) << "no result shown";
    EXPECT_GT(shots, 0);
}

}  // namespace
