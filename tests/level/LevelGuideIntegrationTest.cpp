// The level guide sequence: once the first chain has released its start marbles, level 7 explains the energy meter,
// and the first level played once the first skill is unlocked explains the three skills (after the energy meter
// when both are due), each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Scenes.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/level/GuideGameMananger.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/MainStart.h"
#include "support/game/GameTestFixture.h"

namespace {

class LevelGuide : public game_test::GameTestFixture {
protected:
    // Level index levelIndex with the levels before `won` won.
    void Play(int levelIndex, int frames, int won = 0) {
        FrameworkInit::action_enableStart.Add([won] {
            for (int i = 0; i < won; ++i) GameBean::levelBeanList[static_cast<std::size_t>(i)].levelStar = 3;
        });
        StartLevel(levelIndex);
        eng->RunFrames(frames);
    }
    bool Asked(int guide) const {
        const std::string line = "guide " + std::to_string(guide) + " is due";
        return std::any_of(infos.begin(), infos.end(), [&](const std::string& l) { return l.find(line) != l.npos; });
    }
};

TEST_F(LevelGuide, TheSkillsAreExplainedOnceTheFirstSkillIsUnlocked) {
    const int unlock = GameData::propUnlockData[3];
    Play(unlock + 1, 2, unlock + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_prop345"), 0) << "shown before the start marbles were out";
    eng->RunFrames(60 * 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_prop345"), 1);
    EXPECT_TRUE(Asked(9));
}

TEST_F(LevelGuide, LevelFourDoesNotExplainTheSkillsBeforeTheyUnlock) {
    Play(3, 60 * 20, 3);
    EXPECT_FALSE(Asked(9));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_prop345"), 0);
}

TEST_F(LevelGuide, LevelSevenExplainsTheEnergyMeterThenTheSkills) {
    Play(6, 60 * 20, 6);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_nengliangchi"), 1);
    EXPECT_TRUE(Asked(13));
    EXPECT_FALSE(Asked(9)) << "while the energy meter's guide is open";
    ASSERT_TRUE(GuideGameMananger::instance);
    GuideGameMananger::instance->closeGuide();
    eng->RunFrames(60);
    EXPECT_TRUE(Asked(9));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_prop345"), 1);
}

TEST_F(LevelGuide, AShownGuideIsNotShownAgain) {
    engine::PlayerPrefs::SetInt("saveVersion", 1);  // a mark of an older save would be cleared
    engine::PlayerPrefs::SetInt("showGuide_prop345", 1);
    Play(7, 60 * 20, 7);
    EXPECT_FALSE(Asked(9));
}

}  // namespace
