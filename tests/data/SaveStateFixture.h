#pragma once
// The game test fixture with a five-level table, three endless levels and three skills.
#include <functional>
#include <ostream>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/game/GameTestFixture.h"

inline void PrintTo(const LevelBean& b, std::ostream* os) {
    *os << "{" << b.levelId << ", " << b.levelStar << ", " << (b.isGetKey ? "key" : "no key") << "}";
}

namespace savestate_test {

using game_test::kHour;
using game_test::kMinute;

class SaveStateFixture : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        GameData& data = GameData::instance();
        data.levelData.clear();
        for (int id : {101, 102, 103, 104, 105}) data.levelData.emplace_back().levelId = id;
        data.levelEndlessData.assign(3, {});
        data.yangchengData.assign(3, YangchengData{{0, 5, 10}, {100, 200, 0}});
    }

    // A player who has started the game before, so the first-start rules stay out of the way.
    static void SeedReturningPlayer() {
        engine::PlayerPrefs::SetInt("isFristInGame", 1);
        engine::PlayerPrefs::SetInt("isOpenPropGuide", 1);
    }
    static void Load() { GameBean::instance(); }

    // The framework object with its scene settings, woken but not yet initialised (no frame runs).
    FrameworkInit& StartFramework(const std::function<void(FrameworkInit&)>& configure) {
        StartEngine();
        eng->Instantiate(FrameworkInit::MakePrefab(configure));
        return *FrameworkInit::instance.get();
    }
};

}  // namespace savestate_test
