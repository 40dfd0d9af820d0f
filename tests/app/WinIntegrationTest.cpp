// A whole level played through the pointer: a simple player aims at the chain where the loaded colour joins its
// own, fires, swaps when nothing fits, and clears level 1; the level ends won with its result shown.
#include <gtest/gtest.h>

#include <string>

#include "app/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"
#include "support/game/ShotTarget.h"

namespace {

using engine::GameObject;
using engine::InputEvent;

class WinIntegration : public game_test::GameTestFixture {
protected:
    void Push(InputEvent::Type type, engine::Vec3 world, int button = 0) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Input::Push({type, {s.x, s.y}, button, engine::Key::Unknown});
    }
};

TEST_F(WinIntegration, ASimplePlayerClearsLevelOne) {
    // The simple player clears most draws of the chain's colours, not every one: the test plays a fixed draw
    // rather than whatever the generator's state happens to be after the level start's own draws.
    engine::Random::InitState(3);
    StartLevel(0);

    ControlOfPl* shooter = nullptr;
    GameHUDControl* hud = nullptr;
    int shots = 0;
    for (int f = 0; f < 60 * 60 * 6; ++f) {
        eng->RunFrames(1);
        GameObject* cam = GameObject::Find("Main Camera");
        shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
        hud = GameHUDControl::instance.get();
        if (!shooter || !hud || hud->result != GameHUDControl::Result::None) {
            if (hud && hud->result != GameHUDControl::Result::None) break;
            continue;
        }
        if (f % 20 != 0 || shooter->CanThrow != engine::Vec3{0, 0, 0} || !shooter->SaveComponent) continue;
        MainStart* chain = shooter->SetOfLines.empty() ? nullptr : shooter->SetOfLines[0].get();
        if (!chain || chain->GeneratedBalls.empty()) continue;
        BallControl* target = game_test::ShotTarget(*chain, shooter->SaveComponent->colorIndex);
        if (!target) {
            Push(InputEvent::Type::PointerDown, shooter->Player->transform()->position(), 1);
            Push(InputEvent::Type::PointerUp, shooter->Player->transform()->position(), 1);
            continue;
        }
        Push(InputEvent::Type::PointerDown, target->transform()->position());
        eng->RunFrames(1);
        Push(InputEvent::Type::PointerUp, target->transform()->position());
        ++shots;
    }
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->result, GameHUDControl::Result::Won) << "after " << shots << " shots, score " << shooter->Score;
    EXPECT_TRUE(GameObject::Find("WinPanel")) << "no result shown";
    EXPECT_GT(shooter->Score, 50 * 12);
}

}  // namespace
