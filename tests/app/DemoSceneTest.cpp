/*
 * Brings up the engine, lets the framework load the demo scene, and works its panel through
 * pointer events as a user would. Results are read from the last draw list, the panel's animation
 * and its active flag.
 */
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/EngineSetup.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
constexpr Ticks kFrame = kTicksPerSecond / 60;

// Press and release each get a frame of their own, so a tap moves the engine on by two frames. The
// centre is taken once, before the press, so both events land on the same point even if the widget
// moves.
void Tap(Engine& e, GameObject* widget) {
    Rect r = widget->GetComponent<RectTransform>()->worldRect();
    Vec2 c = r.center();
    Input::Push({InputEvent::Type::PointerDown, c, 0, Key::Unknown});
    e.Frame(kFrame);
    Input::Push({InputEvent::Type::PointerUp, c, 0, Key::Unknown});
    e.Frame(kFrame);
}

bool Drawn(const std::string& sprite) {
    for (auto& item : RenderSystem::instance()->lastDrawList().items)
        if (item.spriteName == sprite) return true;
    return false;
}
}  // namespace

TEST(DemoScene, StartsThroughTheFrameworkAndOpensAndClosesThePanel) {
    PlayerPrefs::UseInMemory();
    Engine e;
    InstallStandardSystems(e);
    RegisterScenes();
    SceneManager::BuildNow(FirstSceneName(), false);
    e.RunFrames(10);
    ASSERT_NE(SceneManager::GetSceneByName("Demo"), nullptr);
    EXPECT_NE(GameObject::Find("FrameworkInit"), nullptr);  // kept across the load
    EXPECT_TRUE(Drawn("ball_0_0"));

    GameObject* open = GameObject::Find("DemoCanvas/OpenButton");
    ASSERT_NE(open, nullptr);
    Tap(e, open);
    GameObject* panel = GameObject::Find("DemoCanvas/Panel");
    ASSERT_NE(panel, nullptr);
    auto* anim = panel->GetComponent<Animation>();
    EXPECT_TRUE(anim->IsPlaying("UI Show"));
    e.RunFrames(60);
    EXPECT_TRUE(Drawn("panel_large"));

    Tap(e, GameObject::Find("DemoCanvas/Panel/CloseButton"));
    ASSERT_TRUE(anim->IsPlaying("UI Close"));
    int frames = 0;
    // The limit of 120 frames, two seconds of play, stops the loop if the clip never ends.
    while (anim->isPlaying() && frames < 120) {
        e.Frame(kFrame);
        ++frames;
        // Hidden in the very frame the closing clip ends, not before.
        EXPECT_EQ(panel->activeSelf(), anim->isPlaying());
    }
    EXPECT_FALSE(panel->activeSelf());
}
