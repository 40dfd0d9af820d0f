#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Image.h"
#include "gameplay/level/CameraShakeEffect.h"
#include "gameplay/shooter/BossBulletControl.h"
#include "gameplay/shooter/BossControl.h"
#include "gameplay/track/LevelLayout.h"
#include "platform/art/BossArt.h"
#include "support/game/ShotScene.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A boss over the shot scene's chain, patrolling between x 4 and 16, with its bullet, explosion and health bar; a
// cannon base below it carrying the "TriggerPlayer", and "DestroyColliders" under the cannon.
class BossTest : public game_test::ShotScene {
protected:
    static constexpr float kBossY = 5;

    void SetUp() override {
        ShotScene::SetUp();
        GameObject* base = GameObject::Create("Player_base");
        base->transform()->setPosition({10, -4, 0});
        shooter->Player = GameObject::Create("Player", base->transform());
        GameObject* target = GameObject::Create(BossBulletControl::kTriggerPlayer, base->transform());
        target->layer = LevelLayout::BossLayer();
        target->AddComponent<engine::CircleCollider2D>()->radius = 0.75f;
        GameObject* sink = GameObject::Create(LevelLayout::kDestroyCollidersName);
        sink->layer = LevelLayout::BossLayer();
        sink->transform()->setPosition({10, -8, 0});
        sink->AddComponent<engine::BoxCollider2D>()->size = {30, 2};
        hpBar = GameObject::Create("i_hp")->AddComponent<engine::Image>();
    }

    BossControl* MakeBoss(int hp) {
        GameObject* go = GameObject::Create("Boss");
        go->SetActive(false);
        go->layer = LevelLayout::BossLayer();
        go->transform()->setPosition({10, kBossY, 0});
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.95f;
        auto* b = go->AddComponent<BossControl>();
        b->hp = hp;
        b->left = GameObject::Create("left");
        b->left->transform()->setPosition({4, kBossY, 0});
        b->right = GameObject::Create("right");
        b->right->transform()->setPosition({16, kBossY, 0});
        b->skeletonAnimation = BossArt::Build(go->transform(), 0, 640)->GetComponent<engine::SkeletonAnimation>();
        GameObject* muzzle = GameObject::Create("muzzle", go->transform());
        muzzle->transform()->setLocalPosition({0, -0.72f, 0});
        b->bulletPlace = muzzle;
        b->bullet = [](engine::Transform* parent) {
            GameObject* bullet = GameObject::Create("BossBullet", parent);
            bullet->layer = LevelLayout::BossLayer();
            bullet->AddComponent<engine::CircleCollider2D>()->radius = 0.28f;
            bullet->AddComponent<BossBulletControl>();
            bullet->SetActive(false);
            return bullet;
        };
        b->eff_boom = [](engine::Transform* parent) { return GameObject::Create("eff_boom", parent); };
        b->i_hp = hpBar;
        go->SetActive(true);
        eng->RunFrames(1);
        return b;
    }

    // A shot at the boss, as a fired marble of the template.
    engine::Handle<GameObject> HitWith(const engine::Prefab& prefab, int code) {
        ThrowBall* shot = Fire(prefab, code, boss()->transform()->position());
        // As on the cannon: the marble's own trigger waits for the flight, which a lightning shot never starts.
        if (auto* trigger = shot->GetComponent<engine::CircleCollider2D>()) trigger->setEnabled(false);
        engine::Handle<GameObject> h = shot->gameObject();
        Steps(3);
        return h;
    }
    BossControl* boss() { return shooter->boss.get(); }
    std::string Animation() { return boss()->skeletonAnimation->currentAnimation(); }

    engine::Image* hpBar = nullptr;
};

// With 5 hit points the boss dodges after the second and fourth hits and dies on the fifth; the bar follows. A hit
// during its death is ignored, and the death ends in the explosion with the boss gone.
TEST_F(BossTest, FiveHitsDodgeTwiceAndKill) {
    BossControl* b = MakeBoss(5);
    EXPECT_EQ(shooter->boss.get(), b) << "the boss registers with the shooter";
    EXPECT_FLOAT_EQ(b->hpMax, 5);
    EXPECT_EQ(b->gameObject()->name, "boss");
    EXPECT_FALSE(b->isActivation);
    struct Step {
        float fill;
        bool dodges;
    } steps[] = {{0.8f, false}, {0.6f, true}, {0.4f, false}, {0.2f, true}, {0, false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("hit " + std::to_string(i + 1));
        const bool movingBefore = b->moving();
        engine::Handle<GameObject> shot = HitWith(hud->ThrowBall, 0);
        EXPECT_FALSE(shot) << "an ordinary shot is used up by the hit";
        EXPECT_EQ(b->hp, 4 - i);
        EXPECT_NEAR(hpBar->fillAmount, steps[i].fill, 1e-5f);
        if (i < 4) {
            EXPECT_EQ(b->moving(), movingBefore || steps[i].dodges);
        }
    }
    EXPECT_FALSE(b->moving()) << "the dying boss stopped";
    EXPECT_EQ(Animation(), BossControl::kDeath);
    EXPECT_EQ(shooter->CanThrow.x, 1) << "the boss's death ended firing (the win)";

    engine::Handle<GameObject> late = HitWith(hud->ThrowBall, 0);
    EXPECT_TRUE(late) << "a hit during the death is ignored";
    EXPECT_EQ(b->hp, 0);
    engine::GameObject::Destroy(late.get());

    engine::Handle<GameObject> bossObject = b->gameObject();
    eng->RunFrames(80);
    EXPECT_FALSE(bossObject->activeSelf()) << "the boss is hidden once its death animation is over";
    GameObject* boom = GameObject::Find("eff_boom");
    ASSERT_TRUE(boom);
    EXPECT_TRUE(boom->activeSelf());
    EXPECT_NEAR(boom->transform()->position().x, bossObject->transform()->position().x, 1e-4f);
}

TEST_F(BossTest, ALightningShotSurvivesItsHit) {
    BossControl* b = MakeBoss(5);
    engine::Handle<GameObject> beam = HitWith(hud->ShandianBall, BallCode::kBomb);
    EXPECT_EQ(b->hp, 4);
    EXPECT_TRUE(beam) << "the lightning shot was destroyed by the boss";
}

// Activated once, the boss moves within its marks, fires when the move ends ("fashe", a bullet at the muzzle) and
// moves again 3 or 4 s later; a second activation changes nothing.
TEST_F(BossTest, PatrolsWithinItsMarksAndFiresAfterEachMove) {
    BossControl* b = MakeBoss(5);
    b->bossActivation();
    b->bossActivation();
    EXPECT_TRUE(b->isActivation);
    EXPECT_TRUE(b->moving());
    int fired = 0;
    std::string last = Animation();
    for (int f = 0; f < 60 * 20; ++f) {
        eng->RunFrames(1);
        const float x = b->transform()->position().x;
        ASSERT_GE(x, 4 - 1e-3f);
        ASSERT_LE(x, 16 + 1e-3f);
        if (GameObject* bullet = GameObject::Find("BossBullet")) {
            ASSERT_TRUE(bullet->GetComponent<BossBulletControl>()->flying());
            EXPECT_EQ(Animation(), BossControl::kIdle) << "the bullet comes when \"fashe\" completes";
            bullet->name = "BossBullet seen";
            ++fired;
            EXPECT_FALSE(b->moving()) << "it waits after firing";
        }
        last = Animation();
    }
    // 20 s hold two or three cycles of a 3-4 s move and a 3-4 s wait.
    EXPECT_GE(fired, 2);
    EXPECT_LE(fired, 3);
}

// A bullet flies at the cannon at 5 units a second whatever the chain does, stuns it on the way through for the
// shooter's timeStopPlayer, and ends at the DestroyColliders below.
TEST_F(BossTest, ABulletStunsTheCannonAndFliesOnToTheDestroyColliders) {
    BossControl* b = MakeBoss(5);
    GameHUDControl::isGamePause = true;  // the chain pause does not hold bullets
    engine::Handle<GameObject> bullet = b->fireBullet();
    ASSERT_TRUE(bullet);
    EXPECT_FLOAT_EQ(bullet->transform()->position().z, BossControl::kBulletZ);
    const Vec3 start = bullet->transform()->position();
    Steps(50);
    const Vec3 moved = bullet->transform()->position() - start;
    EXPECT_NEAR(moved.x, 0, 1e-3f);
    EXPECT_NEAR(moved.y, -5, 0.02f) << "a second of flight";

    float stunnedFor = 0;
    bool sawStun = false;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        if (shooter->CanThrow.x == -1)
            stunnedFor += 0.02f, sawStun = true;
        else if (sawStun)
            break;
    }
    ASSERT_TRUE(sawStun) << "the bullet never reached the cannon";
    EXPECT_NEAR(stunnedFor, shooter->timeStopPlayer, 0.05f);
    EXPECT_FALSE(bullet) << "the bullet did not end at the DestroyColliders";
}

// The chain pause holds the patrol (a move under way, and one begun while held) and lets its bullets fly; resuming
// goes on where it stopped.
TEST_F(BossTest, ThePauseHoldsThePatrolButNotTheBullets) {
    BossControl* b = MakeBoss(5);
    b->bossActivation();
    eng->RunFrames(30);
    engine::Handle<GameObject> bullet = b->fireBullet();
    b->pause();
    const float x = b->transform()->position().x;
    const float y = bullet->transform()->position().y;
    eng->RunFrames(60);
    EXPECT_FLOAT_EQ(b->transform()->position().x, x);
    EXPECT_LT(bullet->transform()->position().y, y - 4);
    b->bossMove();
    eng->RunFrames(30);
    EXPECT_FLOAT_EQ(b->transform()->position().x, x) << "a move begun while held went";
    b->resame();
    eng->RunFrames(30);
    EXPECT_NE(b->transform()->position().x, x);
}

// The bomb's blast shakes the camera and the camera comes back to rest; the lightning shot does not shake it.
TEST_F(BossTest, ABombShakesTheCameraBackToRestLightningDoesNot) {
    GameObject* cam = shooter->gameObject();
    cam->transform()->setPosition({15, 0, -10});
    auto* shake = cam->AddComponent<CameraShakeEffect>();
    ASSERT_EQ(CameraShakeEffect::instance.get(), shake);
    const Vec3 rest = cam->transform()->position();
    struct Case {
        const char* name;
        engine::Prefab* shot;
        bool shakes;
    } cases[] = {{"lightning", &hud->ShandianBall, false}, {"bomb", &hud->BombBall, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Clear();
        Lay({0, 1, 2, 3});
        Fire(*k.shot, BallCode::kBomb, At(kHead + (k.shakes ? 0 : 1), k.shakes ? 0.3f : 0), k.shakes ? 0 : 20, 90);
        float furthest = 0;
        for (int f = 0; f < 10; ++f) {
            eng->RunFrames(1);
            furthest = std::max(furthest, Vec3::distance(cam->transform()->position(), rest));
        }
        EXPECT_EQ(shake->isShaking, k.shakes);
        EXPECT_EQ(furthest > 0.05f, k.shakes);
        EXPECT_LE(furthest, shake->shakeAmount + 1e-4f);
        eng->RunFrames(60);
        EXPECT_FALSE(shake->isShaking);
        EXPECT_EQ(cam->transform()->position(), rest);
    }
}

}  // namespace
