#pragma once
// A clean save state over an in-memory store, a five-level table, three endless levels, three skills and a clock
// the test moves by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/sdk/HarloManager.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/sdk/VeskPlatform.h"

inline void PrintTo(const LevelBean& b, std::ostream* os) {
    *os << "{" << b.levelId << ", " << b.levelStar << ", " << (b.isGetKey ? "key" : "no key") << "}";
}

namespace savestate_test {

constexpr std::int64_t kMinute = 60 * engine::DateTime::kTicksPerSecond;
constexpr std::int64_t kHour = 60 * kMinute;

class SaveStateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetForTests();
        engine::Log::SetEnabled(true);
        engine::PlayerPrefs::UseInMemory();
        SetNow(engine::DateTime::FromParts(2024, 3, 10, 12));
        GameData& data = GameData::instance();
        data.levelData.clear();
        for (int id : {101, 102, 103, 104, 105}) data.levelData.emplace_back().levelId = id;
        data.levelEndlessData.assign(3, {});
        data.yangchengData.assign(3, YangchengData{{0, 5, 10}, {100, 200, 0}});
    }
    void TearDown() override {
        engine_.reset();
        FrameworkInit::ResetForTests();
        VeskPlatform::ResetForTests();
        HarloManager::ResetForTests();
        PlatformSdk::ResetForTests();
        GameBean::ResetForTests();
        GameData::ResetForTests();
        engine::Device::ResetForTests();
        engine::PlayerPrefs::Close();
        engine::Log::ResetForTests();
    }

    void SetNow(engine::DateTime t) {
        now = t;
        engine::Device::SetClock([this] { return now; });
    }
    void Advance(std::int64_t ticks) { now.ticks += ticks; }
    engine::DateTime Ago(std::int64_t ticks) const { return {now.ticks - ticks}; }
    engine::DateTime In(std::int64_t ticks) const { return {now.ticks + ticks}; }

    // A player who has started the game before, so the first-start rules stay out of the way.
    static void SeedReturningPlayer() {
        engine::PlayerPrefs::SetInt("isFristInGame", 1);
        engine::PlayerPrefs::SetInt("isOpenPropGuide", 1);
    }
    static void Load() { GameBean::instance(); }

    // The framework object with its scene settings, woken but not yet initialised (no frame runs).
    FrameworkInit& StartFramework(const std::function<void(FrameworkInit&)>& configure) {
        engine_.reset();  // one engine at a time
        engine_ = std::make_unique<engine::Engine>();
        engine_->Instantiate(FrameworkInit::MakePrefab(configure));
        return *FrameworkInit::instance.get();
    }

    engine::DateTime now;

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace savestate_test
