#pragma once
// A level in play: started as the game starts one and run until the cannon may fire, with the level controller and
// the shooter at hand, a button press as a tap would make it and a shot fired straight up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLoader.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "support/game/GameTestFixture.h"

namespace game_test {

// The panel a finished level shows: its title by result and the score line.
inline void ExpectPanel(const std::string& panel, const std::string& titleKey, int score) {
    engine::GameObject* root = engine::GameObject::Find(panel);
    ASSERT_TRUE(root) << "no " << panel;
    std::string title, line;
    for (auto* t : root->GetComponentsInChildren<engine::Text>()) {
        if (t->gameObject()->name == "Title") title = t->key();
        if (t->gameObject()->name.starts_with("t_scores")) line = t->text;
    }
    EXPECT_EQ(title, titleKey);
    const std::string points = std::to_string(score);
    EXPECT_TRUE(line.size() > points.size() && line.ends_with(points)) << line;  // the label, then the score
}

class LevelFixture : public GameTestFixture {
protected:
    GameHUDControl* hud = nullptr;
    ControlOfPl* shooter = nullptr;

    // Starts level (setup runs once the save has loaded) and plays until firing opens.
    void Play(int level, int mode = 0, std::function<void()> setup = {}) {
        shooter = PlayUntilFiring(level, mode, std::move(setup));
        hud = GameHUDControl::instance.get();
        ASSERT_TRUE(shooter) << "firing never opened";
        ASSERT_TRUE(hud);
    }
    void Press(const engine::UiTree& ui, const char* button) {
        auto* b = ui.Find<engine::Button>(button);
        ASSERT_TRUE(b && b->gameObject()->activeInHierarchy()) << button << " is not there to press";
        b->onClick.Invoke();
    }
    // A tap three units above the cannon; the shot is in flight after it.
    void FireUpwards() {
        const engine::Vec3 aim = shooter->Player->transform()->position() + engine::Vec3{0, 3, 0};
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(aim);
        engine::Input::Push({engine::InputEvent::Type::PointerDown, {s.x, s.y}, 0, engine::Key::Unknown});
        eng->RunFrames(2);
        engine::Input::Push({engine::InputEvent::Type::PointerUp, {s.x, s.y}, 0, engine::Key::Unknown});
        ASSERT_TRUE(shooter->LastBall) << "no shot in flight";
    }
};

}  // namespace game_test
