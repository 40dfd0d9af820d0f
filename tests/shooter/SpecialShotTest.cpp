#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "support/game/ShotScene.h"

namespace {

using engine::GameObject;
constexpr int R = 3, B = 0, G = 1, Y = 2;

class SpecialShotTest : public game_test::ShotScene {};

// Flying along the chain, the piercing shot destroys every ordinary marble it passes and flies on; the scarab
// check runs once, at the first hit, when the scarab is not yet at the head, so it stays in the chain.
TEST_F(SpecialShotTest, APiercingShotDestroysWhatItPassesAndChecksScarabsOnce) {
    GameHUDControl::gamePlayMode = 1;
    Lay({B, G, Y, BallCode::kScarab});
    BallControl* scarab = chain->GeneratedBalls[3];
    ThrowBall* shot = Fire(hud->ChuanTouBall, 0, At(kHead + 1), 20, 90);
    engine::Handle<GameObject> shotObject = shot->gameObject();
    Steps(20);
    EXPECT_EQ(Colours(), std::vector<int>{BallCode::kScarab});
    EXPECT_EQ(shooter->Score, 3 * 12);
    EXPECT_TRUE(shot->isCollection);
    EXPECT_FALSE(scarab->isCollectionBug) << "the scarab was checked again once it led the chain";
    EXPECT_TRUE(shotObject) << "the piercing shot stopped";
}

struct BlastCase {
    const char* name;
    bool super;
    std::vector<int> left;
};

// The bomb bursts where it hits: marbles within its enlarged trigger go, two-layer ice loses one layer, the rest
// stays; the super bomb reaches one marble further each way.
TEST_F(SpecialShotTest, ABombClearsItsRadiusAndPeelsIce) {
    const std::vector<BlastCase> cases = {
        {"bomb", false, {B, G, Y, R, G, Y, R, B}},
        {"super bomb", true, {B, G, Y, G, R, B}},
    };
    for (const BlastCase& k : cases) {
        SCOPED_TRACE(k.name);
        Clear();
        std::vector<BallControl*> balls = Lay({B, G, Y, R, B, G, G, Y, R, B});
        balls[6]->iceConutLv = 2;
        ThrowBall* shot = Fire(k.super ? hud->SuperBombBall : hud->BombBall, BallCode::kBomb, At(S(5), 0.5f));
        engine::Handle<GameObject> shotObject = shot->gameObject();
        Steps(10);
        EXPECT_EQ(Colours(), k.left);
        EXPECT_EQ(balls[6]->iceConutLv, 1);
        // Every marble hit scores, the peeled one too.
        EXPECT_EQ(shooter->Score, static_cast<int>(10 - k.left.size() + 1) * 12);
        EXPECT_FALSE(shotObject);
    }
}

// The dye cloud recolours the four marbles it covers, sprites included, and leaves the others.
TEST_F(SpecialShotTest, ADyeShotRecoloursTheFourMarblesItCovers) {
    std::vector<BallControl*> balls = Lay({B, G, Y, G, B, Y, B, G});
    ThrowBall* shot = Fire(hud->DyeBall, BallCode::kDye, At((S(3) + S(4)) / 2, 0.3f));
    shot->cloudColor = R;
    engine::Handle<GameObject> shotObject = shot->gameObject();
    Steps(10);
    EXPECT_EQ(Colours(), (std::vector<int>{B, G, R, R, R, R, B, G}));
    EXPECT_EQ(balls[3]->spriteRenderer->sprite, MarbleArt::Frames(R)[static_cast<std::size_t>(balls[3]->spriteIndex)]);
    EXPECT_EQ(shooter->Score, 0);
    EXPECT_FALSE(shotObject);
}

// The colour-clearing shot takes the touched colour off every chain of the shooter; a covered marble is peeled.
TEST_F(SpecialShotTest, AColourClearingShotClearsItsColourOnEveryChain) {
    MainStart* second = AddChain(3);
    shooter->SetOfLines = {chain, second};
    Lay({B, R, G, R});
    std::vector<BallControl*> other = Lay({R, Y, R}, second);
    other[2]->iceConutLv = 1;
    Fire(hud->DestroySameBall, ShotPrefab::CodeOf(ShotPrefab::Kind::ColourClearing), At(S(1), 0.3f));
    Steps(5);
    EXPECT_EQ(Colours(), (std::vector<int>{B, G}));
    EXPECT_EQ(Colours(second), (std::vector<int>{Y, R}));
    EXPECT_EQ(other[2]->iceConutLv, 0);
    EXPECT_EQ(shooter->Score, 4 * 12);
}

// The lightning shot does not fly: its beam takes every ordinary marble it covers while its animation plays, and the
// shot goes when the animation ends.
TEST_F(SpecialShotTest, TheLightningBeamTakesWhatItCoversUntilItsAnimationEnds) {
    Lay({B, G, Y, R});
    ThrowBall* shot = Fire(hud->ShandianBall, BallCode::kBomb, At(kHead + 1), 20, 90);
    engine::Handle<GameObject> shotObject = shot->gameObject();
    const engine::Vec3 start = shotObject->transform()->position();
    Steps(5);
    EXPECT_TRUE(chain->GeneratedBalls.empty());
    EXPECT_EQ(shooter->Score, 4 * 12);
    ASSERT_TRUE(shotObject);
    EXPECT_EQ(shotObject->transform()->position().x, start.x) << "the lightning shot flew";
    EXPECT_FALSE(shot->eff_shandian->activeSelf());
    Steps(static_cast<int>(ShotPrefab::kBeamSeconds / 0.02f) + 5);
    EXPECT_FALSE(shotObject);
}

// Each kind's template carries its flags and code, and each special kind has its own look.
TEST_F(SpecialShotTest, EveryTemplateIsItsKind) {
    struct Kind {
        const engine::Prefab* prefab;
        int code;
        bool piercing, bomb, super, lightning, dye, clearing;
    };
    const std::vector<Kind> kinds = {
        {&hud->MultiBall, BallCode::kMulticolour, false, false, false, false, false, false},
        {&hud->ChuanTouBall, BallCode::kPiercing, true, false, false, false, false, false},
        {&hud->BombBall, BallCode::kBomb, false, true, false, false, false, false},
        {&hud->SuperBombBall, BallCode::kBomb, false, true, true, false, false, false},
        {&hud->ShandianBall, BallCode::kBomb, false, true, false, true, false, false},
        {&hud->DyeBall, BallCode::kDye, false, false, false, false, true, false},
        {&hud->DestroySameBall, ShotPrefab::CodeOf(ShotPrefab::Kind::ColourClearing), false, false, false, false, false,
         true},
    };
    std::vector<engine::SpritePtr> looks;
    for (const Kind& k : kinds) {
        GameObject* go = eng->Instantiate(*k.prefab);
        auto* shot = go->GetComponent<ThrowBall>();
        ASSERT_TRUE(shot);
        EXPECT_FALSE(shot->enabled());
        EXPECT_EQ(go->GetComponent<BallControl>()->colorIndex, k.code);
        EXPECT_EQ(shot->This_ChuanTouBall, k.piercing);
        EXPECT_EQ(shot->This_BombBall, k.bomb);
        EXPECT_EQ(shot->isSuperBall, k.super);
        EXPECT_EQ(shot->isShandian, k.lightning);
        EXPECT_EQ(shot->This_CloudBall, k.dye);
        EXPECT_EQ(shot->This_DestroyColor, k.clearing);
        const engine::SpritePtr look = go->GetComponent<engine::SpriteRenderer>()->sprite;
        ASSERT_TRUE(look);
        for (const engine::SpritePtr& seen : looks) EXPECT_NE(look, seen);
        looks.push_back(look);
    }
}

}  // namespace
