// The wallet: a staged change is checked whole, applied whole with one commit and one updateHUD, or refused with
// nothing changed; gains saturate at the declared maximum.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/GameBean.h"
#include "data/SaveKeys.h"
#include "data/Wallet.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "support/game/GameTestFixture.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

// Shared by the commit hook and the tests. It sits outside the fixture because CountCommits is a
// free function with no fixture object to reach.
int g_commits = 0;
void CountCommits(PreferenceStore::CommitPoint p) {
    // Other commit points are ignored, so one save counts as one however many points the store
    // reports.
    if (p == PreferenceStore::CommitPoint::Committed) ++g_commits;
}

class WalletTest : public game_test::GameTestFixture {
protected:
    // The order matters: the starting balances are saved before the hook goes in, so that save is
    // not counted and each test begins at zero commits.
    void SetUp() override {
        GameTestFixture::SetUp();
        GameBean::playerGolds = 100;
        GameBean::playerKeyNum = 10;
        GameBean::playerEnergy = 3;
        GameBean::endlessEnterTicket = 2;
        GameBean::endlessGetEnterTicket = 1;
        // Each prop's stock equals its index, so prop 6 plus 3 gives 9, and prop 0 has nothing to
        // spend.
        GameBean::playerProp = {0, 1, 2, 3, 4, 5, 6};
        PlayerPrefs::Save();
        huds = 0;
        // The table test calls SetUp again for each row; a listener left from the previous call
        // would count every refresh twice.
        GameBean::updateHUD.Clear();
        GameBean::updateHUD.Add([this] { ++huds; });
        g_commits = 0;
        PreferenceStore::SetCommitHook(&CountCommits);
    }
    void TearDown() override {
        // The hook is static state that outlives the fixture, so it is taken out before the base
        // class tears down.
        PreferenceStore::SetCommitHook(nullptr);
        GameTestFixture::TearDown();
    }
    int huds = 0;
};

struct Case {
    const char* name;
    Balance balance;
    // Matters only for Balance::Prop; the other rows pass 0.
    int prop;
    int add;    // ≥ 0 gains
    int spend;  // ≥ 0 spends
    bool applies;
    // Expected balance afterwards. For an applied change the stored value must match it too; a
    // prop index outside 0-6 reads as 0.
    int after;
    const char* storedKey;
};

TEST_F(WalletTest, ChangesApplyWholeOrNotAtAllWithOneCommitAndOneRefresh) {
    // Gains and spends are judged by their net result: 100 + 50 - 120 leaves 30, although 120
    // alone is more than the starting 100.
    const Case cases[] = {
        {"coins spent", Balance::Golds, 0, 0, 40, true, 60, "playerGolds"},
        {"all coins spent", Balance::Golds, 0, 0, 100, true, 0, "playerGolds"},
        {"coins short", Balance::Golds, 0, 0, 101, false, 100, "playerGolds"},
        {"coins gained", Balance::Golds, 0, 5, 0, true, 105, "playerGolds"},
        {"coins saturate", Balance::Golds, 0, INT_MAX, 0, true, SaveKeys::kCoinsMax, "playerGolds"},
        {"gain and spend net", Balance::Golds, 0, 50, 120, true, 30, "playerGolds"},
        {"negative gain", Balance::Golds, 0, -5, 0, false, 100, "playerGolds"},
        {"negative spend", Balance::Golds, 0, 0, -5, false, 100, "playerGolds"},
        {"keys spent", Balance::Keys, 0, 0, 10, true, 0, "playerKeyNum"},
        {"keys short", Balance::Keys, 0, 0, 11, false, 10, "playerKeyNum"},
        {"keys saturate", Balance::Keys, 0, INT_MAX, 0, true, SaveKeys::kStockMax, "playerKeyNum"},
        {"energy above the cap", Balance::Energy, 0, 4, 0, true, 7, "playerEnergy"},
        {"energy short", Balance::Energy, 0, 0, 4, false, 3, "playerEnergy"},
        {"tickets gained", Balance::Tickets, 0, 3, 0, true, 5, "endlessEnterTicket"},
        {"ticket adverts used up", Balance::TicketAdverts, 0, 0, 2, false, 1, "endlessGetEnterTicket"},
        {"prop bought", Balance::Prop, 6, 3, 0, true, 9, "playerProp6"},
        {"prop used", Balance::Prop, 2, 0, 2, true, 0, "playerProp2"},
        {"prop short", Balance::Prop, 0, 0, 1, false, 0, "playerProp0"},
        {"prop out of range", Balance::Prop, 7, 1, 0, false, 0, "playerProp7"},
        {"prop below 0", Balance::Prop, -1, 1, 0, false, 0, "playerProp-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once and calls TearDown again after the last row,
        // so both must bear repeating.
        SetUp();
        // The fallback of -1 lets a refused row compare equal whether or not the key was stored
        // before.
        const int storedBefore = PlayerPrefs::GetInt(c.storedKey, -1);
        Wallet::Change change;
        // Testing for non-zero rather than positive lets the negative rows reach the wallet, which
        // must refuse them.
        if (c.add != 0) change.Add(c.balance, c.add, c.prop);
        if (c.spend != 0) change.Spend(c.balance, c.spend, c.prop);
        // A second balance in the same change: a refusal of the first must leave it alone too.
        change.Add(Balance::Golds, 0);
        // The counts below cover both calls, so CanApply must neither commit nor refresh.
        EXPECT_EQ(change.CanApply(), c.applies);
        EXPECT_EQ(change.Apply(), c.applies);
        EXPECT_EQ(Wallet::Get(c.balance, c.prop), c.after);
        EXPECT_EQ(huds, c.applies ? 1 : 0);
        EXPECT_EQ(g_commits, c.applies ? 1 : 0);
        EXPECT_FALSE(PlayerPrefs::store().hasUnsavedChanges());
        EXPECT_EQ(PlayerPrefs::GetInt(c.storedKey, -1), c.applies ? c.after : storedBefore);
        TearDown();
    }
}

TEST_F(WalletTest, ARefusedChangeRunsNoneOfItsOtherWrites) {
    bool wrote = false;
    Wallet::Change change;
    // Keys come first and are affordable (5 of 10); coins are not (500 of 100). Taking balances
    // one by one would already have spent the keys.
    change.Spend(Balance::Keys, 5).Spend(Balance::Golds, 500).Also([&] { wrote = true; });
    std::string why;
    EXPECT_FALSE(change.CanApply(&why));
    EXPECT_NE(why.find("coins"), std::string::npos) << why;
    EXPECT_FALSE(change.Apply());
    EXPECT_FALSE(wrote);
    EXPECT_EQ(GameBean::playerKeyNum, 10) << "the affordable half is not taken either";
    EXPECT_EQ(GameBean::playerGolds, 100);
}

TEST_F(WalletTest, ChangesInsideOneTransactionCommitOnceAtItsEnd) {
    {
        // Holds back the commit until the closing brace, including the one from savePlayerEnergy,
        // which does not go through a Change.
        Wallet::Transaction flow;
        Wallet::Change().Add(Balance::Golds, 5).Apply();
        Wallet::Change().Spend(Balance::Keys, 1).Also(&GameBean::saveLevelData).Apply();
        GameBean::savePlayerEnergy();
        EXPECT_EQ(g_commits, 0);
        EXPECT_TRUE(PlayerPrefs::store().hasUnsavedChanges());
    }
    EXPECT_EQ(g_commits, 1);
    // Refreshes are not held back: one for each Apply, and none from savePlayerEnergy.
    EXPECT_EQ(huds, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("playerGolds"), 105);
    EXPECT_EQ(PlayerPrefs::GetInt("playerKeyNum"), 9);
}

TEST_F(WalletTest, CountersAddSaturatingAndNeverWrap) {
    EXPECT_EQ(Wallet::SaturatingAdd(INT_MAX, 1, INT_MAX), INT_MAX);
    // The sum would pass INT_MIN in plain int arithmetic; the floor is 0, as it is for 5 - 7 in
    // the next check.
    EXPECT_EQ(Wallet::SaturatingAdd(INT_MIN, -1, INT_MAX), 0);
    EXPECT_EQ(Wallet::SaturatingAdd(5, -7, 10), 0);
    EXPECT_EQ(Wallet::SaturatingAdd(5, 3, 10), 8);
    // Progress is the sum of these two counters, which would overflow an int here.
    GameBean::newGiftsProgress = INT_MAX;
    GameBean::newGiftsAdsAddNum = INT_MAX;
    EXPECT_EQ(GameBean::GetNewGiftsProgress(), INT_MAX);
    GameBean::playerGolds = INT_MAX;
    EXPECT_TRUE(GameBean::addPlayerGolds(INT_MAX, true));
    EXPECT_EQ(GameBean::playerGolds, SaveKeys::kCoinsMax);
    // A negative gain is refused, so the balance stays at the maximum set by the call before.
    EXPECT_FALSE(GameBean::addPlayerGolds(INT_MIN, true));
    EXPECT_EQ(GameBean::playerGolds, SaveKeys::kCoinsMax);
}

}  // namespace
