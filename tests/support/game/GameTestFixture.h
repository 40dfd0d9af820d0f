#pragma once
// Every class-wide game and engine state reset around each test, an in-memory save, a clock the test moves by
// hand, the log lines of the test, and a headless engine with the standard systems on demand.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "data/CgContorl.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/HarloManager.h"
#include "data/LoadScene.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "economy/TipsControl.h"
#include "engine/EngineSetup.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Sprites.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/CameraShakeEffect.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "meta/LoadingHUDControl.h"
#include "platform/audio/MusicControl.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/text/LanguageMananger.h"
#include "support/RunUntil.h"

namespace game_test {

constexpr std::int64_t kMinute = 60 * engine::DateTime::kTicksPerSecond;
constexpr std::int64_t kHour = 60 * kMinute;

class GameTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetForTests();
        engine::Log::SetEnabled(true);
        engine::Input::ResetForTests();
        engine::SceneManager::ResetForTests();
        engine::PlayerPrefs::UseInMemory();
        SetNow(engine::DateTime::FromParts(2024, 3, 10, 12));
        engine::Log::messageReceived().Add([this](const std::string& msg, const std::string&, engine::LogType type) {
            (type == engine::LogType::Log ? infos : errors).push_back(msg);
        });
    }
    void TearDown() override {
        eng.reset();  // first: its shutdown still logs and uses the state reset below
        engine::StaticReset::ResetAll();
    }

    // Replaces the engine by a new one with the standard systems (one engine at a time).
    void StartEngine() {
        eng.reset();
        eng = std::make_unique<engine::Engine>();
        engine::InstallStandardSystems(*eng);
    }

    // A fresh engine with the game's scenes, started through the start-up framework into the game scene of level
    // index levelIndex (mode 0 normal play, 1 endless).
    void StartLevel(int levelIndex, int mode = 0) {
        StartEngine();
        RegisterScenes();
        SetStartScene(GameSceneName());
        FrameworkInit::action_enableStart.Add([levelIndex, mode] {
            GameBean::selectGameMode = mode;
            GameBean::currentLevelID = levelIndex;
        });
        engine::SceneManager::BuildNow(FirstSceneName(), false);
    }

    // StartLevel, then frames until the cannon may fire (at most a minute of play); setup runs once the save has
    // loaded. The shooter, or null when firing never opened.
    ControlOfPl* PlayUntilFiring(int levelIndex, int mode = 0, std::function<void()> setup = {}) {
        if (setup) FrameworkInit::action_enableStart.Add(std::move(setup));
        StartLevel(levelIndex, mode);
        ControlOfPl* shooter = nullptr;
        const bool firing = RunUntil(
            [&] {
                engine::GameObject* cam = engine::GameObject::Find("Main Camera");
                shooter = cam ? cam->GetComponent<ControlOfPl>() : nullptr;
                return shooter && shooter->CanThrow.z == 0;
            },
            60 * 60);
        return firing ? shooter : nullptr;
    }

    // Frames of 1/60 s until done() holds, at most maxFrames; whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        return engine::testing_support::RunUntil(*eng, done, maxFrames);
    }

    void SetNow(engine::DateTime t) {
        now = t;
        engine::Device::SetClock([this] { return now; });
    }
    void Advance(std::int64_t ticks) { now.ticks += ticks; }
    engine::DateTime Ago(std::int64_t ticks) const { return {now.ticks - ticks}; }
    engine::DateTime In(std::int64_t ticks) const { return {now.ticks + ticks}; }

    std::unique_ptr<engine::Engine> eng;
    engine::DateTime now;
    std::vector<std::string> infos;   // plain log lines
    std::vector<std::string> errors;  // warnings and errors
};

}  // namespace game_test
