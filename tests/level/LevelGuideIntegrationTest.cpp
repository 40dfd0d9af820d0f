// The level guide sequence: once the first chain has released its start marbles, level 4 explains the three skills
// and level 7 the energy meter, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Scenes.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"

namespace {

class LevelGuide : public game_test::GameTestFixture {
protected:
    void Play(int levelIndex, int frames) {
        StartLevel(levelIndex);
        eng->RunFrames(frames);
    }
    bool Asked(int guide) const {
        const std::string line = "guide " + std::to_string(guide) + " is due";
        return std::any_of(infos.begin(), infos.end(), [&](const std::string& l) { return l.find(line) != l.npos; });
    }
};

TEST_F(LevelGuide, LevelFourExplainsTheSkillsOnceItsStartMarblesAreOut) {
    Play(3, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_prop345"), 0) << "shown before the start marbles were out";
    eng->RunFrames(60 * 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_prop345"), 1);
    EXPECT_TRUE(Asked(9));
    EXPECT_FALSE(Asked(13));
}

TEST_F(LevelGuide, LevelSevenExplainsTheEnergyMeter) {
    Play(6, 60 * 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_nengliangchi"), 1);
    EXPECT_TRUE(Asked(13));
    EXPECT_FALSE(Asked(9));
}

TEST_F(LevelGuide, AShownGuideIsNotShownAgain) {
    engine::PlayerPrefs::SetInt("saveVersion", 1);  // a mark of an older save would be cleared
    engine::PlayerPrefs::SetInt("showGuide_prop345", 1);
    Play(3, 60 * 20);
    EXPECT_FALSE(Asked(9));
}

}  // namespace
