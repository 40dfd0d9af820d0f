// The save's key table: every row is found by its own keys, and a stored number outside its range is clamped when
// read, with one log line and the stored value kept aside.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/SaveKeys.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/game/GameTestFixture.h"

using engine::PlayerPrefs;

namespace {

class SaveKeysTest : public game_test::GameTestFixture {};

TEST_F(SaveKeysTest, EveryRowIsFoundByItsOwnKeysAndHasARange) {
    for (const SaveKey& row : SaveKeys::All()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_LE(row.min, row.max);
        // Members expands a row into the keys it covers, and Find must lead each of them back to
        // that same row. Addresses are compared, so a copy or a neighbour with equal limits would
        // fail.
        const auto members = SaveKeys::Members(row);
        EXPECT_FALSE(members.empty());
        for (const std::string& key : members) EXPECT_EQ(SaveKeys::Find(key), &row) << key;
    }
    EXPECT_EQ(SaveKeys::Find("guidePropIndex")->name, "guidePropIndex") << "not taken for a guidePropId member";
    // A number behind the family name leads to the family row, even an index beyond the seven
    // props the game keeps.
    EXPECT_EQ(SaveKeys::Find("playerProp12")->name, "playerProp");
    EXPECT_EQ(SaveKeys::Find("levelBean"), nullptr) << "text entries are not in the number table";
}

TEST_F(SaveKeysTest, ANumberOutsideItsRangeIsClampedOnceAndKeptAside) {
    struct Case {
        const char* key;
        int stored;
        int read;
        bool logged;
    };
    // Numbers out of range go to the nearer limit: pigLv runs from 0 to 99, so INT_MIN reads as 0
    // and INT_MAX as 99. For playDayTime -1 is still in range and -2 is raised to it. A key
    // without a row passes through unchanged, even at INT_MIN.
    const Case cases[] = {
        {"pigLv", -5, 0, true},
        {"pigLv", INT_MIN, 0, true},
        {"pigLv", INT_MAX, 99, true},
        {"pigLv", 2, 2, false},
        {"playerGolds", INT_MAX, SaveKeys::kCoinsMax, true},
        {"playerGolds", -1, 0, true},
        {"playerProp3", -7, 0, true},
        {"endlessStarCollect1", 9, 5, true},
        {"playDayTime", -1, -1, false},
        {"playDayTime", -2, -1, true},
        {"gameLanguage", 9, 8, true},
        {"isSignToDay", 2, 2, false},  // a doubled sign-in claim
        {"isSignToDay", 3, 2, true},
        {"notATableKey", INT_MIN, INT_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // A new store per row keeps a refused copy from an earlier pigLv row out of the check
        // below.
        PlayerPrefs::UseInMemory();
        errors.clear();
        PlayerPrefs::SetInt(c.key, c.stored);
        // No row expects 42, so a value replaced by the default instead of clamped shows up at
        // once.
        EXPECT_EQ(SaveKeys::GetInt(c.key, 42), c.read);
        EXPECT_EQ(errors.size(), c.logged ? 1u : 0u);
        EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::RefusedKey(c.key)), c.logged ? std::to_string(c.stored) : "");
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored) << "the stored value stays until its group is saved";
    }
    PlayerPrefs::UseInMemory();
    EXPECT_EQ(SaveKeys::GetInt("pigLv", 42), 42) << "an absent key reads as its default";
}

TEST_F(SaveKeysTest, TheLoadClampsEveryReadNumber) {
    PlayerPrefs::SetInt("isFristInGame", 1);
    PlayerPrefs::SetInt("isOpenPropGuide", 1);
    PlayerPrefs::SetInt("pigLv", -5);
    PlayerPrefs::SetInt("playerKeyNum", INT_MAX);
    PlayerPrefs::SetInt("skin_state_p1", 7);
    PlayerPrefs::SetInt("newGiftsProgress", INT_MAX);
    PlayerPrefs::SetInt("newGiftsAdsAddNum", INT_MAX);
    GameBean::instance();
    EXPECT_EQ(GameBean::pigLv, 0);
    EXPECT_EQ(GameBean::playerKeyNum, SaveKeys::kStockMax);
    EXPECT_EQ(GameBean::skin_state_p[1], 0) << "a skin state is a choice: outside 0-2 it reads as not owned";
    // Both counters were stored as INT_MAX and would overflow when added; clamped as they are
    // read, they give kCountMax each.
    EXPECT_EQ(GameBean::GetNewGiftsProgress(), 2 * SaveKeys::kCountMax) << "the sum of two counters never wraps";
}

// Skill levels, the equipped skill and skin states read from a damaged save: each bad value falls back alone.
TEST_F(SaveKeysTest, SkillAndSkinChoicesFallBackAloneWhenRead) {
    PlayerPrefs::SetInt("skillLv0", 3);
    PlayerPrefs::SetInt("skillLv1", 50);
    PlayerPrefs::SetInt("skillLv2", -4);
    // Skill levels go to the nearest limit, but a choice has no nearest value, so 7 falls back to
    // 0 for the equipped skill.
    PlayerPrefs::SetInt("skill_select_index", 7);
    PlayerPrefs::SetInt("skin_state_p0", 9);
    PlayerPrefs::SetInt("skin_state_p2", 1);
    PlayerPrefs::SetInt("skin_state_d1", -1);
    PlayerPrefs::SetInt("skin_state_d2", 2);
    GameBean::instance();
    const int top = GameBean::highestSkillLevel(1);
    ASSERT_GT(top, 3);
    EXPECT_EQ(GameBean::skillLv, (std::vector<int>{3, top, 0}));
    EXPECT_EQ(GameBean::skill_select_index, 0);
    EXPECT_EQ(GameBean::skin_state_p, (std::vector<int>{2, 0, 1})) << "entry 0 still reads as equipped";
    EXPECT_EQ(GameBean::skin_state_d, (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::RefusedKey("skill_select_index")), "7");
    // The skill screen and a level played read the same clamped level.
    GameBean::skill_select_index = 1;
    // The table holds a percentage, so a starting value of 100 makes the gain equal to the table
    // entry. Skill 1 was stored at level 50, and the value must follow the clamped level instead.
    const float per = GameData::instance().yangchengData[1].additionPer[static_cast<std::size_t>(top)];
    EXPECT_FLOAT_EQ(GameBean::getSkillValue(100.0f, true), 100.0f + per);
}

}  // namespace
