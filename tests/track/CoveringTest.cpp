/*
 * Exercises the coverings that shield a marble: ice, vine, a perched bug and guards. SetUp hands
 * the overlay sprites to a fresh level controller before any marble exists, and Marble() then
 * clones marbles from the template. A test sets layer counts on a marble, hits it through
 * peelCoverings, a breaker or a direct destroy call, and reads back the counts, the overlay and
 * whether the marble can be destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/BonuseCenter.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/track/BallColor.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CoveringArt.h"
#include "gameplay/track/DestroySpecialBallControl.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarblePrefab.h"
#include "support/game/GameTestFixture.h"

using engine::GameObject;

namespace {

constexpr int R = 3, B = 0;

// A level controller holding the placeholder overlays and marbles made from the marble template.
class CoveringTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        // Static members such as guardList outlive a single test, so the reset comes before a new
        // controller is added.
        GameHUDControl::ResetForTests();
        hud = GameHUDControl::AddTo(GameObject::Create("GameHUD"));
        CoveringArt::Set art = CoveringArt::Sprites();
        hud->spx_iceBall = art.ice;
        hud->spx_cirrusBall = art.cirrus;
    }
    BallControl* Marble(int color) {
        MarblePrefab::Settings settings;
        settings.colorIndex = color;
        return eng->Instantiate(MarblePrefab::Create(settings))->GetComponent<BallControl>();
    }
    // Asks whether the overlay renderer is switched on, not which sprite it holds, so a leftover
    // sprite on a disabled renderer counts as hidden.
    bool OverlayShown(const BallControl* b) const { return b->sprite_special->enabled(); }

    GameHUDControl* hud = nullptr;
};

TEST_F(CoveringTest, LayerCountFollowsTheRunningSumOfTheWeights) {
    struct Case {
        float r;
        int layers;
    };
    // The running sums are 50, 80 and 100, and a roll equal to a sum already belongs to the next
    // count: 49.9 gives one layer, 50 gives two, 80 gives three.
    const std::vector<int> weights{50, 30, 20};
    for (Case k : std::vector<Case>{{0, 1}, {49.9f, 1}, {50, 2}, {79.9f, 2}, {80, 3}, {99.9f, 3}}) {
        SCOPED_TRACE(k.r);
        EXPECT_EQ(BallControl::LayersFor(weights, k.r), k.layers);
    }
    // Weights short of 100 leave a remainder with no layer count: one layer then.
    EXPECT_EQ(BallControl::LayersFor({10, 10}, 50), 1);
    EXPECT_EQ(BallControl::LayersFor({}, 50), 1);
}

TEST_F(CoveringTest, TwoLayerIceShowsItsLayersAndTakesTwoHits) {
    ASSERT_EQ(hud->spx_iceBall.size(), 3u);
    // With sums 0, 100 and 100 a roll from 0 up to just under 100 lands on two layers, which makes
    // the random pick predictable.
    hud->iceBallLvPercent = {0, 100, 0};
    BallControl* ball = Marble(R);
    ball->SetIceCountLv();
    EXPECT_EQ(ball->iceConutLv, 2);
    EXPECT_TRUE(OverlayShown(ball));
    // The sprite index is the layer count minus one: two layers show [1], and after one peel the
    // last layer shows [0].
    EXPECT_EQ(ball->sprite_special->sprite, hud->spx_iceBall[1]);
    // No guide overlay in this fixture: the ice guide stays due rather than spent unseen.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showGuide_ice"), 0);

    ball->peelCoverings();
    EXPECT_FALSE(ball->IsCanDestroy());
    EXPECT_EQ(ball->sprite_special->sprite, hud->spx_iceBall[0]);
    ball->peelCoverings();
    EXPECT_TRUE(ball->IsCanDestroy());
    EXPECT_FALSE(OverlayShown(ball));
    // Nothing left to peel: a further hit changes nothing.
    ball->destroyIce();
    EXPECT_EQ(ball->iceConutLv, 0);
}

TEST_F(CoveringTest, TheBreakerPeelsIceOfAnyColourButVineOnlyOfItsOwn) {
    struct Case {
        const char* name;
        int shotColour;
        int vineLeft;
    };
    for (Case k : std::vector<Case>{{"blue shot", B, 1}, {"red shot", R, 0}}) {
        SCOPED_TRACE(k.name);
        BallControl* ball = Marble(R);
        ball->iceConutLv = 1;
        ball->cirrusConutLv = 1;
        auto* breaker = GameObject::Create("breaker")->AddComponent<DestroySpecialBallControl>();
        // The shot colour has to be in place before Break, because the vine is peeled only when it
        // matches the marble's colour.
        breaker->setData(k.shotColour, nullptr);
        breaker->Break(ball);
        EXPECT_EQ(ball->iceConutLv, 0);
        EXPECT_EQ(ball->cirrusConutLv, k.vineLeft);
    }
}

TEST_F(CoveringTest, AKissBugOnAVineMarbleStaysPerchedWhenHit) {
    BallControl* bare = Marble(R);
    bare->SetKissCountLv();
    BallControl* vine = Marble(R);
    vine->SetKissCountLv();
    vine->cirrusConutLv = 1;
    EXPECT_FALSE(bare->IsCanDestroy());
    bare->destroyKissBug();
    vine->destroyKissBug();
    EXPECT_TRUE(bare->IsCanDestroy());
    EXPECT_TRUE(bare->destroySpecial);
    // The hit uses up the count on the vine marble too; what differs is destroySpecial, which the
    // vine keeps false.
    EXPECT_EQ(vine->kissCountLv, 0);
    EXPECT_FALSE(vine->destroySpecial);
}

TEST_F(CoveringTest, TouchingAGuardBlowsUpEveryGuardAndStopsTheChains) {
    auto* bonus = GameObject::Create("Main Camera")->AddComponent<BonuseCenter>();
    GameObject* icon = GameObject::Create("shouwei");
    icon->SetActive(false);
    hud->hudView->shouweiActivity = icon;
    auto* chain = GameObject::Create("MainStart")->AddComponent<MainStart>();
    BallControl* guard = Marble(BallCode::kGuard);
    BallControl* next = Marble(R);
    BallControl* otherGuard = Marble(BallCode::kGuard);
    guard->msScript = next->msScript = chain;
    chain->GeneratedBalls = {guard, next};
    // otherGuard is in this list but not in the chain's GeneratedBalls, so its destruction shows
    // that the list is what gets walked.
    GameHUDControl::guardList = {guard, otherGuard};
    {
        // A guard of an earlier level, long gone.
        BallControl* stale = Marble(BallCode::kGuard);
        // Placed at the front, the dead entry is met before the live guards; failing to skip it
        // would keep them from being reached.
        GameHUDControl::guardList.insert(GameHUDControl::guardList.begin(), stale);
        GameObject::Destroy(stale->gameObject());
        eng->RunFrames(1);
    }
    engine::Handle<BallControl> a = guard, b = otherGuard;
    BallControl::blowUpGuards(guard);
    // Checked before another frame runs, so the guard must leave the chain's list during the call
    // itself, not when its object finally goes.
    EXPECT_EQ(chain->GeneratedBalls, (std::vector<BallControl*>{next}));
    EXPECT_TRUE(bonus->isGuardStop);
    EXPECT_TRUE(icon->activeSelf());
    eng->RunFrames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

}  // namespace
