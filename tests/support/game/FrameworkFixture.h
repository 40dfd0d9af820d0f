#pragma once
// A headless engine with the standard systems, an in-memory save, a clock the test moves by hand, a log of every
// engine log line, and the start-up framework built on demand with the shipped tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "engine/EngineSetup.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/sdk/HarloManager.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/sdk/VeskPlatform.h"

namespace framework_test {

constexpr std::int64_t kMinute = 60 * engine::DateTime::kTicksPerSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr const char* kStartScene = "Probe";

class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetForTests();
        engine::Log::SetEnabled(true);
        engine::Input::ResetForTests();
        engine::SceneManager::ResetForTests();
        engine::PlayerPrefs::UseInMemory();
        SetNow(engine::DateTime::FromParts(2024, 3, 10, 12));
        eng = std::make_unique<engine::Engine>();
        engine::InstallStandardSystems(*eng);
        for (const char* name : {kStartScene, "Level", "Game", "LoadingHUD"})
            engine::SceneManager::Register(name, [](engine::SceneBuildContext&) {});
        logId = engine::Log::messageReceived().Add(
            [this](const std::string& msg, const std::string&, engine::LogType type) {
                (type == engine::LogType::Log ? infos : errors).push_back(msg);
            });
    }
    void TearDown() override {
        eng.reset();
        FrameworkInit::ResetForTests();
        VeskPlatform::ResetForTests();
        HarloManager::ResetForTests();
        GameBean::ResetForTests();
        GameData::ResetForTests();
        LoadScene::ResetForTests();
        PlatformSdk::ResetForTests();
        engine::Device::ResetForTests();
        engine::PlayerPrefs::Close();
        engine::Log::ResetForTests();
    }

    void SetNow(engine::DateTime t) {
        now = t;
        engine::Device::SetClock([this] { return now; });
    }
    void Advance(std::int64_t ticks) { now.ticks += ticks; }
    engine::DateTime In(std::int64_t ticks) const { return {now.ticks + ticks}; }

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

    std::unique_ptr<engine::Engine> eng;
    engine::DateTime now;
    std::vector<std::string> infos, errors;
    engine::Event<const std::string&, const std::string&, engine::LogType>::Id logId = 0;
};

}  // namespace framework_test
