// The two prize wheels: what a spin costs and pays in one commit, the chip bonus, the day's spins closing the lucky
// wheel, the landings on the drawn slot, and the top-rewards level moving on to its last row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/GameBean.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "meta/AwheelControl.h"
#include "meta/TopRewardsControl.h"
#include "platform/text/LanguageMananger.h"
#include "support/game/GameTestFixture.h"

namespace {

using Rows = std::vector<std::pair<int, int>>;

class WheelsTest : public game_test::GameTestFixture {
protected:
    // GameData is touched first so that saved takes the tables it holds, and the test's own rows
    // replace them only afterwards. The tables are static, so they would otherwise carry over into
    // later tests.
    void SetUp() override {
        GameTestFixture::SetUp();
        GameData::instance();
        saved = {GameData::awheelSlotAwradType, GameData::awheelValue, GameData::topRewardsOddList};
        // Slot 0 coins, slot 1 prop 0, slot 2 prop 6, the rest coins.
        GameData::awheelSlotAwradType = {7, 0, 6, 7, 7, 7, 7, 7, 7, 7};
        GameData::awheelValue = {50, 1, 2, 10, 10, 10, 10, 10, 10, 10};
        // Three equal rows, so what a slot pays does not depend on the level while the level still
        // has somewhere to go: 0, 1 and 2. In each row, the second list is the award types and the
        // third their values.
        GameData::topRewardsOddList.assign(
            3, TopRewardsOdd{
                   {5, 10, 15, 20, 10, 15, 10, 15}, {7, 0, 1, 7, 8, 2, 3, 7}, {1000, 2, 2, 200, 90, 1, 1, 100}, 3});
        GameBean::playerGolds = 1000;
        GameBean::playerProp.assign(7, 0);
        GameBean::adsAwheelCount = 0;
        GameBean::topRewardsLv = 0;
        GameBean::topRewardsWin = 3;
    }
    // The tables go back before the fixture's own teardown.
    void TearDown() override {
        GameData::awheelSlotAwradType = saved.types;
        GameData::awheelValue = saved.values;
        GameData::topRewardsOddList = saved.top;
        GameTestFixture::TearDown();
    }
    // True when the store holds nothing that has still to be written; a payment that changed a
    // value after its commit would show here.
    bool Committed() const { return !engine::PlayerPrefs::store().hasUnsavedChanges(); }

    // The pointer's distance in degrees from slot's centre, the wheel turned by -z.
    static float OffCentre(engine::RectTransform* wheel, int slot, float step) {
        // fmod keeps the sign of its first argument, so a negative angle is lifted by 360 and then
        // the shorter way round is taken. With the wheel turned by 30, slot 1 and a step of 45:
        // -15 becomes 345, and the distance is 15.
        float a = std::fmod(-wheel->transform()->localEulerAngles().z - slot * step, 360.0f);
        if (a < 0) a += 360;
        return std::min(a, 360 - a);
    }
    // Gives the first lit slot, or -1 while none is lit. It is a template because both wheels keep
    // their lights in slotLights.
    template <class Control>
    static int LitSlot(const Control& c) {
        for (std::size_t i = 0; i < c.slotLights.size(); ++i)
            if (c.slotLights[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }

    struct Saved {
        std::vector<int> types, values;
        std::vector<TopRewardsOdd> top;
    } saved;
};

TEST_F(WheelsTest, ACoinSpinPaysTheBaseAVideoSpinTwiceThatAndAChip) {
    struct Case {
        const char* what;
        int slot, rate, price;
        bool video;
        Rows rows;
        int golds, prop0, prop6, chips;
    };
    // The prize is the slot's value times the rate, after the price: 1000 - 200 + 50 = 850, or
    // 1000 + 2 x 50 = 1100 by video. The returned rows carry the type to show, not the slot's own:
    // coins, type 7, come back as 6, and prop 6 comes back as 9 with 2 x 2 = 4.
    const Case cases[] = {
        {"coins for coins", 0, 1, 200, false, {{6, 50}}, 850, 0, 0, 0},
        {"coins by video", 0, 2, 0, true, {{6, 100}}, 1100, 0, 0, 1},
        {"a prop for coins", 1, 1, 200, false, {{0, 1}}, 800, 1, 0, 0},
        {"prop 6 by video shows as 9", 2, 2, 0, true, {{9, 4}}, 1000, 0, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameBean::playerGolds = 1000;
        GameBean::playerProp.assign(7, 0);
        GameBean::adsAwheelCount = 0;
        engine::PlayerPrefs::SetInt("chipNum", 0);
        EXPECT_EQ(AwheelControl::Spin(c.slot, c.rate, c.price, c.video), c.rows);
        EXPECT_EQ(GameBean::playerGolds, c.golds);
        EXPECT_EQ(GameBean::playerProp[0], c.prop0);
        EXPECT_EQ(GameBean::playerProp[6], c.prop6);
        EXPECT_EQ(AwheelControl::ChipCount(), c.chips);
        // Read from the store and not from the static, and it is 1 in every case: coin spins and
        // video spins both use up the day's count.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("adsAwheelCount"), 1);
        EXPECT_TRUE(Committed()) << "price, prize and counts commit together";
    }
    // Short of the price: nothing changes, not even the day's count.
    GameBean::playerGolds = 150;
    GameBean::adsAwheelCount = 0;
    // An empty result is the refusal: 150 coins do not cover the price of 200.
    EXPECT_TRUE(AwheelControl::Spin(0, 1, 200, false).empty());
    EXPECT_EQ(GameBean::playerGolds, 150);
    EXPECT_EQ(GameBean::adsAwheelCount, 0);
}

TEST_F(WheelsTest, FourChipsReadClaimAndPayOneThousandCoinsAndPropsZeroAndTwo) {
    StartEngine();
    // The text for a full set of chips is translated, so the language is fixed before the wheel is
    // made.
    GameBean::gameLanguage = 0;  // Chinese
    engine::GameObject* go = eng->Instantiate(AwheelControl::MakePrefab());
    AwheelControl* wheel = go->GetComponent<AwheelControl>();
    ASSERT_TRUE(wheel && wheel->ui.ok());
    // The wheel is already open and is told nothing: chipText reads the stored count at each call.
    engine::PlayerPrefs::SetInt("chipNum", 3);
    EXPECT_EQ(wheel->chipText(), "3/4");
    EXPECT_TRUE(AwheelControl::ClaimChips(4).empty()) << "three chips pay nothing";
    engine::PlayerPrefs::SetInt("chipNum", 4);
    EXPECT_EQ(wheel->chipText(), "领取");
    // The claim takes the four chips off, 4 - 4 = 0, and its coins bring 1000 to 2000.
    EXPECT_EQ(AwheelControl::ClaimChips(4), (Rows{{6, 1000}, {0, 1}, {2, 1}}));
    EXPECT_EQ(GameBean::playerGolds, 2000);
    EXPECT_EQ(GameBean::playerProp[0], 1);
    EXPECT_EQ(GameBean::playerProp[2], 1);
    EXPECT_EQ(AwheelControl::ChipCount(), 0);
    EXPECT_TRUE(Committed());
    EXPECT_EQ(wheel->chipText(), "0/4");
}

TEST_F(WheelsTest, TheLuckyWheelLandsOnItsSlotAndTheDaysSecondSpinClosesIt) {
    StartEngine();
    // Different seeds draw different slots and landing points, so the landing is not checked for
    // one lucky angle only.
    for (std::uint64_t seed : {1u, 2u, 3u, 5u, 8u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameBean::adsAwheelCount = 0;
        GameBean::playerGolds = 1000;
        engine::GameObject* go = eng->Instantiate(AwheelControl::MakePrefab());
        AwheelControl* wheel = go->GetComponent<AwheelControl>();
        ASSERT_TRUE(wheel && wheel->ui.ok());
        // A short turn with one extra round keeps each spin well inside the 120 frames allowed
        // below.
        wheel->rotateDuration = 0.4f;
        wheel->extraSpins = 1;
        eng->RunFrames(2);
        // Seeded after the wheel has been made and run for two frames, so random numbers used
        // while it opens do not shift the draw.
        engine::Random::InitState(seed);
        for (int spin = 1; spin <= 2; ++spin) {
            const int golds = GameBean::playerGolds;
            wheel->spinGold();
            ASSERT_TRUE(wheel->isStart);
            // If this call counted, a second price would be taken and the coin sum below would be
            // 200 short.
            wheel->spinGold();  // ignored during the spin
            ASSERT_TRUE(RunUntil([&] { return !wheel->isStart; }, 120));
            const int slot = LitSlot(*wheel);
            ASSERT_GE(slot, 0);
            EXPECT_LE(OffCentre(wheel->wheel.get(), slot, AwheelControl::kSlotStep), AwheelControl::kLandSpread);
            // Slot 0 gives 50 coins and slots 3 to 9 give 10; slots 1 and 2 give props, so only
            // the price shows in the coins.
            EXPECT_EQ(GameBean::playerGolds, golds - 200 + (slot == 0 ? 50 : slot >= 3 ? 10 : 0));
            EXPECT_EQ(wheel->closing(), spin == 2) << "spin " << spin;
            eng->RunFrames(120);
        }
        EXPECT_TRUE(AwheelControl::DayIsOver());
        engine::GameObject::Destroy(go);
        eng->RunFrames(1);
    }
}

TEST_F(WheelsTest, TheTopRewardsWheelTurnsByItselfLandsWhenStoppedAndMovesItsLevelOn) {
    StartEngine();
    for (std::uint64_t seed : {1u, 4u, 9u, 16u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        // A landing sets this to 0, so it is filled again for each wheel. The level is left alone
        // on purpose: over the four seeds it goes 0, 1, 2 and then stays at 2.
        GameBean::topRewardsWin = 3;
        const int lv = GameBean::topRewardsLv;
        engine::GameObject* go = eng->Instantiate(TopRewardsControl::MakePrefab());
        TopRewardsControl* top = go->GetComponent<TopRewardsControl>();
        ASSERT_TRUE(top && top->ui.ok());
        top->rotateDuration = 0.8f;
        top->extraSpins = 1;
        // 90 frames leave half a second over the one second the wheel waits.
        ASSERT_TRUE(RunUntil([&] { return top->isStart; }, 90)) << "it starts by itself a second after opening";
        eng->RunFrames(20);
        EXPECT_TRUE(top->isStart) << "it turns until stopped";
        top->click_stop();
        ASSERT_TRUE(RunUntil([&] { return !top->isStart; }, 240));
        const int slot = LitSlot(*top);
        ASSERT_GE(slot, 0);
        // Eight slots share the circle, 360 / 8 = 45 degrees each.
        EXPECT_LE(OffCentre(top->wheel.get(), slot, 45), TopRewardsControl::kLandSpread);
        EXPECT_EQ(GameBean::topRewardsWin, 0);
        EXPECT_EQ(GameBean::topRewardsLv, std::min(lv + 1, 2)) << "the level stops at the last row";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("topRewardsLv"), GameBean::topRewardsLv);
        engine::GameObject::Destroy(go);
        eng->RunFrames(1);
    }
}

TEST_F(WheelsTest, TopRewardsPayByTypeAndASavedLevelPastTheTableIsClamped) {
    struct Case {
        int slot;
        Rows rows;
    };
    // One slot for each way of paying: slot 0 has coins, type 7, reported as 6; slot 1 has two of
    // prop 0; slot 4 has type 8, infinite energy for 90 minutes.
    for (const Case& c : {Case{0, {{6, 1000}}}, Case{1, {{0, 2}}}, Case{4, {{8, 90}}}}) {
        GameBean::topRewardsLv = 0;
        GameBean::playerGolds = 0;
        const engine::DateTime before = GameBean::date_infiniteEnergy;
        EXPECT_EQ(TopRewardsControl::Pay(c.slot), c.rows) << c.slot;
        if (c.slot == 4) {
            // 89 minutes instead of 90 leave a minute of slack for the clock.
            EXPECT_GE(GameBean::date_infiniteEnergy.ticks, now.ticks + 89 * game_test::kMinute);
        } else {
            // Coins and props must leave the energy date exactly where it was.
            EXPECT_EQ(GameBean::date_infiniteEnergy.ticks, before.ticks);
        }
        EXPECT_TRUE(Committed());
    }
    // From an hour on only whole hours show, so 90 minutes read 1h and the other 30 are dropped;
    // below that the minutes show.
    EXPECT_EQ(TopRewardsControl::SlotText(8, 90), "1h");
    EXPECT_EQ(TopRewardsControl::SlotText(8, 45), "45m");
    EXPECT_EQ(TopRewardsControl::SlotText(7, 200), "x200");
    GameBean::topRewardsLv = 40;
    errors.clear();
    // A level past the table still yields a row. The call also writes the level back as 2, the
    // last index of three rows, so later reads of GameBean::topRewardsLv are in range too.
    ASSERT_TRUE(GameData::topRewardsRow());
    EXPECT_EQ(GameBean::topRewardsLv, 2);
    EXPECT_FALSE(errors.empty()) << "the clamp is logged";
}

}  // namespace
