#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Scenes.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/art/UiKitArt.h"
#include "support/LogRecorder.h"

using namespace engine;

TEST(UiKitScene, BuildsWithoutErrorsAndDrawsEveryKitPiece) {
    PlayerPrefs::UseInMemory();
    Engine e;
    InstallStandardSystems(e);
    RegisterScenes();
    SetStartScene("UiKit");
    testing_support::LogRecorder log;
    SceneManager::BuildNow(FirstSceneName(), false);
    e.RunFrames(10);
    ASSERT_NE(SceneManager::GetSceneByName("UiKit"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(log.Count(LogType::Warning), 0u);  // a missing sprite or text key warns

    std::set<std::string> drawn;
    for (auto& item : RenderSystem::instance()->lastDrawList().items) drawn.insert(item.spriteName);
    for (const UiKitSprite& s : UiKitArt::Sprites()) {
        // The loading screen's bar belongs to its own screen, the boats to the level's win-streak banner, the map and
        // its pieces to the lobby, the mini-maps to the endless screen, the wheels, lamps, glows and gift pack to the
        // wheel, event and gift screens.
        std::string name = s.name;
        if (name == "loading_bg" || name.rfind("loading_bar", 0) == 0 || name.rfind("streak_boat_", 0) == 0 ||
            name.rfind("chapter_", 0) == 0 || name.rfind("lobby_", 0) == 0 || name.rfind("endless_map_", 0) == 0 ||
            name.rfind("wheel_", 0) == 0 || name.rfind("lamp_", 0) == 0 || name == "glow_burst" || name == "gift_pack")
            continue;
        EXPECT_TRUE(drawn.count(name)) << name << " is not shown on the kit screen";
    }
    auto* on = GameObject::Find("UiKit/Content/Toggle0")->GetComponent<Toggle>();
    auto* off = GameObject::Find("UiKit/Content/Toggle1")->GetComponent<Toggle>();
    EXPECT_TRUE(on->isOn());
    EXPECT_FALSE(off->isOn());
    EXPECT_NEAR(GameObject::Find("UiKit/Content/Slider")->GetComponent<Slider>()->value(), 0.6f, 1e-4f);
}
