// The hostile save: every integer and time entry of the save's key table is set in turn to INT_MIN, -1, 0 and
// INT_MAX; the game then starts, opens every screen and every panel each screen offers, and starts a level. Nothing
// may crash (under the asan preset: no sanitizer report either) and every balance ends inside its range.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/LoadScene.h"
#include "data/SaveKeys.h"
#include "data/Wallet.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/GameHUDControl.h"
#include "platform/ui/PanelStage.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::PlayerPrefs;

const char* const kScreens[] = {"Level", "Menu", "LevelSelect", "LevelInfor", "Setting"};
constexpr int kScreenFrames = 20;
constexpr int kPanelFrames = 4;
constexpr int kLevelFrames = 90;
constexpr int kClearedLevels = 20;

// One stored key of the table (a family gives one per member).
struct Member {
    std::string key;
    SaveKey::Kind kind;
};

void PrintTo(const Member& m, std::ostream* os) { *os << m.key; }

std::vector<Member> AllMembers() {
    std::vector<Member> out;
    for (const SaveKey& row : SaveKeys::All())
        for (std::string& key : SaveKeys::Members(row)) out.push_back({std::move(key), row.kind});
    return out;
}

class HostileSaveTest : public game_test::GameTestFixture, public ::testing::WithParamInterface<Member> {
protected:
    void Set(const std::string& key, long long value) {
        if (GetParam().kind == SaveKey::Kind::Time)
            PlayerPrefs::SetString(key, std::to_string(value));
        else
            PlayerPrefs::SetInt(key, static_cast<int>(value));
    }

    // A player well into the game, so the lobby's later features (piggy bank, events, offers) are in play.
    static void SeedMidGamePlayer() {
        PlayerPrefs::SetInt("isFristInGame", 1);
        PlayerPrefs::SetInt("isOpenPropGuide", 1);
        PlayerPrefs::SetInt("guidePropIndex", 10);
        PlayerPrefs::SetInt("isFirstShowPig", 1);
        PlayerPrefs::SetInt("playDayTime", 3);
        std::string levels = "[";
        for (int i = 0; i < kClearedLevels; ++i) levels += std::string(i ? "," : "") + "{\"levelStar\":3}";
        PlayerPrefs::SetString("levelBean", levels + "]");
    }

    // The panels opened; a sweep that opens none tests nothing.
    int PlayThrough() {
        int opened = 0;
        StartEngine();
        RegisterScenes();
        SetStartScene("Level");
        engine::SceneManager::BuildNow(FirstSceneName(), false);
        eng->RunFrames(kScreenFrames);
        for (const char* screen : kScreens) {
            SCOPED_TRACE(screen);
            LoadScene::loadNewScene(screen);
            eng->RunFrames(kScreenFrames);
            for (const std::string& panel : PanelStage::Names()) {
                opened += PanelStage::Open(panel) ? 1 : 0;
                eng->RunFrames(kPanelFrames);
            }
        }
        GameBean::selectGameMode = 0;
        GameBean::currentLevelID = 0;
        LoadScene::loadNewScene(GameSceneName());
        eng->RunFrames(kLevelFrames);
        // The level's own panels, then its end: a win pays and writes with every value as stored.
        for (const std::string& panel : PanelStage::Names()) {
            opened += PanelStage::Open(panel) ? 1 : 0;
            eng->RunFrames(kPanelFrames);
        }
        GameHUDControl* hud = GameHUDControl::instance.get();
        EXPECT_TRUE(hud) << "no level started";
        if (hud) {
            hud->currLevelStar = 3;
            hud->showWin();
            eng->RunFrames(kScreenFrames);
        }
        return opened;
    }

    static void ExpectBalancesInRange(const std::string& where) {
        struct Row {
            Balance balance;
            int prop;
            const char* key;
        };
        std::vector<Row> rows = {{Balance::Golds, 0, "playerGolds"},
                                 {Balance::Keys, 0, "playerKeyNum"},
                                 {Balance::Energy, 0, "playerEnergy"},
                                 {Balance::Tickets, 0, "endlessEnterTicket"},
                                 {Balance::TicketAdverts, 0, "endlessGetEnterTicket"}};
        static const std::string props[] = {"playerProp0", "playerProp1", "playerProp2", "playerProp3",
                                            "playerProp4", "playerProp5", "playerProp6"};
        for (int p = 0; p < 7; ++p) rows.push_back({Balance::Prop, p, props[p].c_str()});
        for (const Row& r : rows) {
            const int value = Wallet::Get(r.balance, r.prop);
            EXPECT_TRUE(value >= 0 && value <= Wallet::Max(r.balance)) << where << ": " << r.key << " = " << value;
            if (PlayerPrefs::HasKey(r.key) && std::string(r.key) != where) {
                const int stored = PlayerPrefs::GetInt(r.key);
                EXPECT_TRUE(stored >= 0 && stored <= Wallet::Max(r.balance))
                    << where << ": stored " << r.key << " = " << stored;
            }
        }
    }
};

TEST_P(HostileSaveTest, EveryScreenPanelAndALevelStartSurviveTheValue) {
    const std::string& key = GetParam().key;
    for (long long value : {static_cast<long long>(INT_MIN), -1LL, 0LL, static_cast<long long>(INT_MAX)}) {
        SCOPED_TRACE(key + " = " + std::to_string(value));
        TearDown();
        SetUp();
        SeedMidGamePlayer();
        Set(key, value);
        EXPECT_GT(PlayThrough(), 20) << "the screens offered too few panels";
        ExpectBalancesInRange(key);
    }
}

std::string Name(const ::testing::TestParamInfo<Member>& info) {
    std::string name = info.param.key;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(SaveKeys, HostileSaveTest, ::testing::ValuesIn(AllMembers()), Name);

}  // namespace
