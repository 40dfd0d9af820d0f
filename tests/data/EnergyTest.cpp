/*
 * Tests the player's energy, the offer after time away and the spacing of interstitial ads against
 * in-memory preferences and a clock the test moves. A test usually seeds preferences, calls Load,
 * then changes the static GameBean fields and checks both the fields and what was saved. Times are
 * made with In and Ago relative to the current test time. Because GameBean and the preferences are
 * static, loops that need a fresh player reset both, then seed, then load, in that order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SaveStateFixture.h"
#include "platform/sdk/ScriptedPlatformSdk.h"

using engine::DateTime;
using engine::PlayerPrefs;
using savestate_test::kHour;
using savestate_test::kMinute;

namespace {

class EnergyTest : public savestate_test::SaveStateFixture {};

TEST_F(EnergyTest, StartingLevelsSpendsEnergyAndSchedulesTheNextPointOnce) {
    Load();
    ASSERT_EQ(GameBean::playerEnergy, 5);
    // Energy was full at 5, so nothing was scheduled. This first spend starts the ten-minute wait.
    GameBean::ReduceEnergy();
    EXPECT_EQ(GameBean::playerEnergy, 4);
    EXPECT_EQ(GameBean::playerAddEnergyTime, In(10 * kMinute));
    const DateTime due = GameBean::playerAddEnergyTime;

    Advance(3 * kMinute);
    // A second spend while a point is pending must leave the due time alone. Restarting the wait
    // would push the next point back with each level played.
    GameBean::ReduceEnergy();
    EXPECT_EQ(GameBean::playerEnergy, 3);
    EXPECT_EQ(GameBean::playerAddEnergyTime, due);
    EXPECT_EQ(PlayerPrefs::GetInt("playerEnergy"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("playerAddEnergyTime"), std::to_string(due.ticks));
    // Spending is flushed at once, so closing the game right after a level starts doesn't give the
    // energy back.
    EXPECT_FALSE(PlayerPrefs::store().hasUnsavedChanges());
    EXPECT_TRUE(GameBean::IsEnoughEnergy());
    EXPECT_EQ(GameBean::GetEnergy(), "3/5");
}

TEST_F(EnergyTest, TickAddsOnePointPerSecondUntilTheNextIsInTheFuture) {
    Load();
    int huds = 0;
    GameBean::updateHUD.Add([&] { ++huds; });
    GameBean::playerEnergy = 1;
    GameBean::playerAddEnergyTime = Ago(25 * kMinute);  // due at -25, -15 and -5 minutes

    // With a point each ten minutes, the three overdue ones take energy from 1 to 4. After them
    // the next due time is five minutes ahead, so the fourth tick adds nothing and doesn't notify
    // the HUD either.
    std::vector<int> energy;
    for (int i = 0; i < 4; ++i) {
        GameBean::FuncUpdateTIME();
        energy.push_back(GameBean::playerEnergy);
    }
    EXPECT_EQ(energy, (std::vector<int>{2, 3, 4, 4}));
    EXPECT_EQ(huds, 3);
    // Each point moves the schedule on from its previous due time, not from now.
    EXPECT_EQ(GameBean::playerAddEnergyTime, In(5 * kMinute));
    EXPECT_EQ(PlayerPrefs::GetInt("playerEnergy"), 4);

    // Above the cap (a purchase) nothing regenerates.
    GameBean::playerEnergy = 7;
    // An hour covers six waits, so a missing cap check would show as a changed count.
    Advance(kHour);
    GameBean::FuncUpdateTIME();
    EXPECT_EQ(GameBean::playerEnergy, 7);
}

TEST_F(EnergyTest, LoadAddsEveryDuePointAtOnce) {
    struct Case {
        int stored;
        std::int64_t dueAgo;
        int energy;
        std::optional<std::int64_t> nextIn;  // the schedule after the catch-up
    };
    // In the first case, points due 25, 15 and 5 minutes ago take 1 to 4 and leave the next one 5
    // minutes ahead. A negative dueAgo lies in the future and adds nothing. Thirty days away stop
    // at the cap of 5.
    const Case cases[] = {
        {1, 25 * kMinute, 4, 5 * kMinute},
        {2, 0, 3, 10 * kMinute},  // due exactly now counts
        {3, -kMinute, 3, kMinute},
        {0, 30 * 24 * kHour, 5, std::nullopt},
        {-100000000, now.ticks, 5, std::nullopt},  // a damaged count must not stall the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Static fields are cleared first, then the store. The case's own values must follow the
        // seeding, which could otherwise overwrite them, and Load comes last because it does the
        // catch-up.
        GameBean::ResetForTests();
        PlayerPrefs::UseInMemory();
        SeedReturningPlayer();
        PlayerPrefs::SetInt("playerEnergy", c.stored);
        GameBean::WriteTime("playerAddEnergyTime", Ago(c.dueAgo));
        Load();
        EXPECT_EQ(GameBean::playerEnergy, c.energy);
        EXPECT_EQ(PlayerPrefs::GetInt("playerEnergy"), c.energy);
        // At the cap no point is pending, so the schedule has no expected value and is not
        // compared.
        if (c.nextIn) {
            EXPECT_EQ(GameBean::playerAddEnergyTime, In(*c.nextIn));
        }
    }
}

TEST_F(EnergyTest, UnlimitedEnergy) {
    Load();
    // Zero minutes must not turn the empty end time into a real one.
    GameBean::AddInfiniteEnergyTime(0);
    EXPECT_EQ(GameBean::date_infiniteEnergy, DateTime{});

    // The end in the past: 30 minutes from now.
    GameBean::playerEnergy = 2;
    GameBean::AddInfiniteEnergyTime(30);
    EXPECT_EQ(GameBean::date_infiniteEnergy, In(30 * kMinute));
    // The grant also fills energy up to the cap, from 2 to 5.
    EXPECT_EQ(GameBean::playerEnergy, 5);
    EXPECT_EQ(PlayerPrefs::GetString("date_infiniteEnergy"), std::to_string(In(30 * kMinute).ticks));

    // Starting a level during it costs nothing.
    GameBean::ReduceEnergy();
    EXPECT_EQ(GameBean::playerEnergy, 5);

    // 10 minutes left plus 30 gives 40 left.
    Advance(20 * kMinute);
    // Time is added to the running end, not counted from now, so a player who buys early loses
    // nothing.
    GameBean::AddInfiniteEnergyTime(30);
    EXPECT_EQ(GameBean::date_infiniteEnergy, In(40 * kMinute));

    // Energy bought above the cap is kept.
    GameBean::playerEnergy = 8;
    GameBean::AddInfiniteEnergyTime(10);
    EXPECT_EQ(GameBean::playerEnergy, 8);

    // The end was 40 minutes ahead, so after 50 the unlimited time is over and a level costs a
    // point again, even above the cap: 8 becomes 7.
    Advance(50 * kMinute);
    GameBean::ReduceEnergy();
    EXPECT_EQ(GameBean::playerEnergy, 7);
}

TEST_F(EnergyTest, OfflineOfferByTimeAway) {
    struct Case {
        std::int64_t away;
        std::optional<int> hours;
    };
    // The limit is exclusive: 31 minutes bring an offer and exactly 30 do not. A logout time in
    // the future, as after the clock was set back, brings none. The offered hours are fewer than
    // the hours away, 19 for 30, while the span is passed on in full.
    const Case cases[] = {
        {31 * kMinute, 0}, {150 * kMinute, 1}, {30 * kHour, 19}, {30 * kMinute, std::nullopt}, {-kHour, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away / kMinute);
        GameBean::ResetForTests();
        PlayerPrefs::UseInMemory();
        SeedReturningPlayer();
        // One cleared level is stored before Load, since without it no offer is made however long
        // the player was away.
        PlayerPrefs::SetString("levelBean", R"([{"levelId":101,"levelStar":2}])");
        Load();
        std::vector<std::pair<int, std::int64_t>> offers;
        GameBean::offLineOffer.Add([&](int h, std::int64_t span) { offers.emplace_back(h, span); });
        // Written after Load, so the offer is worked out from the stored time at the moment of the
        // call.
        GameBean::WriteTime("logOutTime", Ago(c.away));
        GameBean::showOffLine();
        GameBean::showOffLine();  // once per run
        if (c.hours) {
            ASSERT_EQ(offers.size(), 1u);
            EXPECT_EQ(offers[0].first, *c.hours);
            EXPECT_EQ(offers[0].second, c.away);
            EXPECT_TRUE(GameBean::isShowOffLine);
        } else {
            EXPECT_TRUE(offers.empty());
            EXPECT_FALSE(GameBean::isShowOffLine);
        }
    }
}

TEST_F(EnergyTest, NoOfflineOfferBeforeTheFirstLevelIsCleared) {
    SeedReturningPlayer();
    Load();
    int offers = 0;
    GameBean::offLineOffer.Add([&](int, std::int64_t) { ++offers; });
    // Five hours would be plenty for an offer, so the missing cleared level is the only thing
    // holding it back.
    GameBean::WriteTime("logOutTime", Ago(5 * kHour));
    GameBean::showOffLine();
    EXPECT_EQ(offers, 0);
}

TEST_F(EnergyTest, InterstitialAllowanceOutsideTheUnitedStates) {
    Load();
    GameBean::levelBeanList.assign(8, LevelBean{1, 1, false});
    // A level without stars does not count as progress, so eight entries give 7, one short of the
    // required 8.
    GameBean::levelBeanList[7].levelStar = 0;  // progress 7
    EXPECT_FALSE(GameBean::getInsterstitialCdReady(""));
    GameBean::levelBeanList[7].levelStar = 1;  // progress 8
    EXPECT_TRUE(GameBean::getInsterstitialCdReady(""));
    // Asking again still succeeds, because outside the United States an answer does not use
    // anything up. The count stays 0 at the end.
    EXPECT_TRUE(GameBean::getInsterstitialCdReady(""));
    // With a key the platform's remote value is the threshold (0 off the phone).
    EXPECT_TRUE(GameBean::getInsterstitialCdReady("nextLevel"));
    EXPECT_EQ(GameBean::showInsterstitialCount, 0);
}

TEST_F(EnergyTest, InterstitialSpacingInTheUnitedStates) {
    // A store build on a phone whose SDK reports the United States.
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ScriptedPlatformSdk::Install().SetResult("getCountryZipCode", std::string("US"));
    StartFramework([](FrameworkInit& fw) { fw.isGoogleVersion = true; });
    ASSERT_TRUE(FrameworkInit::IsUSA());
    Load();
    // The country is known before Load, which picks the daily number of ad revives by it.
    EXPECT_EQ(GameBean::todayAdsReviveNum, GameBean::AdsReviveNumMax_US);

    GameBean::levelBeanList.assign(8, LevelBean{1, 1, false});
    GameBean::levelBeanList[7].levelStar = 0;
    // A refusal must not use up the allowance, or the first answer in the loop below would be
    // false.
    EXPECT_FALSE(GameBean::getInsterstitialCdReady(""));
    GameBean::levelBeanList[7].levelStar = 1;

    std::vector<bool> answers;
    // The first request is granted and blocks the second. One decrement is not enough to clear it,
    // so both requests at the next level start are refused. After the second decrement an ad is
    // allowed again, which gives one at every other level start.
    for (int levelStart = 0; levelStart < 3; ++levelStart) {
        answers.push_back(GameBean::getInsterstitialCdReady("nextLevel"));
        answers.push_back(GameBean::getInsterstitialCdReady(""));
        GameBean::showInsterstitialCount -= 1;  // what the level controller does at each level start
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, true, false}));
}

TEST_F(EnergyTest, CooldownIsOverAtItsEndTime) {
    EXPECT_TRUE(GameBean::IsCdOver(DateTime{}));
    // The end time itself counts as over, and a single tick later does not. An unset time is over
    // too, so a cooldown that never began blocks nothing.
    EXPECT_TRUE(GameBean::IsCdOver(now));
    EXPECT_FALSE(GameBean::IsCdOver(In(1)));
}

}  // namespace
