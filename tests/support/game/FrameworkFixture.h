#pragma once
// The game test fixture with its engine built up front, the scenes the framework loads, and the start-up framework
// built on demand with the shipped tables.
#include <functional>
#include <string>
#include <utility>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "support/game/GameTestFixture.h"

namespace framework_test {

using game_test::kHour;
using game_test::kMinute;
constexpr const char* kStartScene = "Probe";

class FrameworkFixture : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        for (const char* name : {kStartScene, "Level", "Game", "LoadingHUD"})
            engine::SceneManager::Register(name, [](engine::SceneBuildContext&) {});
    }

    // Creates the framework object; its Awake has run when this returns, init has not.
    FrameworkInit* Create(std::function<void(FrameworkInit&)> configure = {}) {
        auto user = std::move(configure);
        eng->Instantiate(FrameworkInit::MakePrefab([user](FrameworkInit& fw) {
            fw.startScene = kStartScene;
            if (user) user(fw);
        }));
        return FrameworkInit::instance.get();
    }
    // Creates the framework and runs its first frame (tables, save state, remote configuration).
    FrameworkInit* Boot(std::function<void(FrameworkInit&)> configure = {}) {
        FrameworkInit* fw = Create(std::move(configure));
        Frames(1);
        return fw;
    }
    void Frames(int n) { eng->RunFrames(n); }
    void Seconds(double s) { eng->RunFrames(static_cast<int>(s * 60 + 0.5)); }
    // Level progress p: the first p records of a 30-level list have a star.
    static void SetProgress(int p) {
        GameBean::levelBeanList.assign(30, {});
        for (int i = 0; i < p; ++i) GameBean::levelBeanList[i].levelStar = 1;
    }
    // A press and release within one frame.
    static void PressBack() {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = engine::Key::Escape;
        engine::Input::Push(e);
        e.type = engine::InputEvent::Type::KeyUp;
        engine::Input::Push(e);
    }
    // Sends a platform message to the framework object; it arrives with the next frame.
    void Message(const std::string& method, const std::string& text) {
        eng->QueueMessage(FrameworkInit::objectName, method, text);
    }
};

}  // namespace framework_test
