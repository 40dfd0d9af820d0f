/*
 * Checks three art components by running real engine frames and reading the sprites and transforms
 * they leave behind. UprightArt has to cancel a marble's turn for its kept children,
 * FrameAnimationArt has to turn the playing animation's time into a sprite, and BonusTokenPose has
 * to dress and turn the token's ring. The components do their work while frames run, so each test
 * changes its input first, runs the frames and only then compares.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "platform/art/BonusTokenPictures.h"
#include "platform/art/BonusTokenPose.h"
#include "platform/art/FrameAnimationArt.h"
#include "platform/art/UprightArt.h"
#include "support/game/GameTestFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The engine is started once the base fixture is ready, so the tests can create objects and run
// frames straight away.
class ArtComponentsTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
    }
};

}  // namespace

// Turns a marble through several angles and expects its kept children to stay upright, at the same
// world offset and in the marble's drawing order. A child moved out of the marble must no longer
// be touched.
TEST_F(ArtComponentsTest, UprightChildrenKeepTheirWorldOffsetAndOrder) {
    GameObject* marble = GameObject::Create("ball");
    auto* own = marble->AddComponent<engine::SpriteRenderer>();
    own->sortingOrder = 310;
    auto* upright = marble->AddComponent<UprightArt>();
    GameObject* shadow = GameObject::Create("shadow", marble->transform());
    GameObject* gloss = GameObject::Create("gloss", marble->transform());
    auto* glossSprite = gloss->AddComponent<engine::SpriteRenderer>();
    // The offset is in world directions. With the marble at (2, 1) the shadow belongs at (2.06,
    // 0.9) for every angle; an offset that turned with the marble would put it at (2.1, 1.06) at
    // 90 degrees.
    upright->Keep(shadow, {0.06f, -0.1f});
    // The third argument names the sprite whose sorting order the gloss copies; the shadow is kept
    // without one.
    upright->Keep(gloss, {}, own);
    for (float angle : {0.0f, 90.0f, -135.0f, 200.0f}) {
        SCOPED_TRACE(angle);
        marble->transform()->setPosition({2, 1, 0});
        marble->transform()->setEulerAngles({0, 0, angle});
        own->sortingOrder = static_cast<int>(10 + angle);  // the chain re-sorts marbles at bridges
        eng->RunFrames(1);
        const Vec3 p = shadow->transform()->position();
        EXPECT_NEAR(p.x, 2.06f, 1e-4f);
        EXPECT_NEAR(p.y, 0.9f, 1e-4f);
        // std::remainder folds the angle into -180 to 180, so a result just below 360 also counts
        // as upright.
        EXPECT_NEAR(std::remainder(shadow->transform()->eulerAngles().z, 360.0f), 0, 1e-3f);
        EXPECT_NEAR(std::remainder(gloss->transform()->eulerAngles().z, 360.0f), 0, 1e-3f);
        EXPECT_EQ(glossSprite->sortingOrder, own->sortingOrder);
    }
    // A child that leaves (a kiss bug flying off) is left alone.
    gloss->transform()->SetParent(nullptr, true);
    gloss->transform()->setEulerAngles({0, 0, 33});
    marble->transform()->setEulerAngles({0, 0, 45});
    eng->RunFrames(1);
    EXPECT_NEAR(gloss->transform()->eulerAngles().z, 33, 1e-3f);
}

// Repeats some rows unchanged so that the marble stands still for a frame, then changes the angle,
// the order or both. A component that skips work on still frames passes only if it notices each
// kind of change by itself.
TEST_F(ArtComponentsTest, UprightChildrenCatchUpWithTurnsAndOrdersAfterStillFrames) {
    GameObject* marble = GameObject::Create("ball");
    auto* own = marble->AddComponent<engine::SpriteRenderer>();
    auto* upright = marble->AddComponent<UprightArt>();
    GameObject* shadow = GameObject::Create("shadow", marble->transform());
    GameObject* gloss = GameObject::Create("gloss", marble->transform());
    GameObject* bug = GameObject::Create("kissBug", marble->transform());
    auto* glossSprite = gloss->AddComponent<engine::SpriteRenderer>();
    upright->Keep(shadow, {0.06f, -0.1f});
    upright->Keep(gloss, {}, own);
    // With the marble at y = 1, this offset keeps the bug at y = 1.2 whatever the angle.
    upright->Keep(bug, {0, 0.2f});
    marble->transform()->setPosition({2, 1, 0});
    struct Frame {
        float angle;
        int order;
    };
    // Still frames between a turn alone, an order change alone, and both at once.
    for (Frame f : std::vector<Frame>{{30, 5},
                                      {30, 5},
                                      {30, 7},
                                      {30, 7},
                                      {120, 7},
                                      {120, 7},
                                      {120, 9},
                                      {-60, 2},
                                      {-60, 2},
                                      {-60, 2},
                                      {-59, 2}}) {
        SCOPED_TRACE(testing::Message() << f.angle << " " << f.order);
        // The last row turns by a single degree, from -60 to -59. The tolerance below is a
        // thousandth of a degree, so even that small turn has to be followed.
        marble->transform()->setEulerAngles({0, 0, f.angle});
        own->sortingOrder = f.order;
        eng->RunFrames(1);
        const Vec3 p = shadow->transform()->position();
        EXPECT_NEAR(p.x, 2.06f, 1e-4f);
        EXPECT_NEAR(p.y, 0.9f, 1e-4f);
        EXPECT_NEAR(bug->transform()->position().y, 1.2f, 1e-4f);
        EXPECT_NEAR(std::remainder(shadow->transform()->eulerAngles().z, 360.0f), 0, 1e-3f);
        EXPECT_NEAR(std::remainder(gloss->transform()->eulerAngles().z, 360.0f), 0, 1e-3f);
        EXPECT_EQ(glossSprite->sortingOrder, f.order);
    }
    // A child that leaves while the marble is still stays left alone when the marble turns or re-sorts later.
    bug->transform()->SetParent(nullptr, true);
    bug->transform()->setEulerAngles({0, 0, 33});
    // This frame passes with the bug already gone and the marble still; the turn and the new order
    // come only afterwards.
    eng->RunFrames(1);
    marble->transform()->setEulerAngles({0, 0, 45});
    own->sortingOrder = 11;
    eng->RunFrames(1);
    EXPECT_NEAR(bug->transform()->eulerAngles().z, 33, 1e-3f);
    EXPECT_NEAR(std::remainder(shadow->transform()->eulerAngles().z, 360.0f), 0, 1e-3f);
    EXPECT_EQ(glossSprite->sortingOrder, 11);
}

// The frame is time / duration * count rounded down and held at the last one. With 8 frames in 1
// s, 0.124 gives 0.992 and so frame 0, 0.125 gives frame 1, and the full 1 s would give 8 but
// stays at 7. A zero duration or a zero count yields frame 0.
TEST_F(ArtComponentsTest, FrameFollowsTheAnimationTime) {
    struct Case {
        float time, duration;
        int count, frame;
    };
    for (Case k : std::vector<Case>{{0, 1, 8, 0},
                                    {0.124f, 1, 8, 0},
                                    {0.125f, 1, 8, 1},
                                    {0.99f, 1, 8, 7},
                                    {1, 1, 8, 7},
                                    {0.3f, 0.6f, 4, 2},
                                    {0.5f, 0, 4, 0},
                                    {0.5f, 1, 0, 0}}) {
        EXPECT_EQ(FrameAnimationArt::FrameAt(k.time, k.duration, k.count), k.frame) << k.time << " " << k.duration;
    }
}

TEST_F(ArtComponentsTest, ShowsTheFramesOfThePlayingAnimation) {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddAnimation("daiji", 1.0f);
    data->AddAnimation("feizou", 0.4f);
    GameObject* bug = GameObject::Create("kissBug");
    auto* sr = bug->AddComponent<engine::SpriteRenderer>();
    auto* anim = bug->AddComponent<engine::SkeletonAnimation>(data);
    auto* art = bug->AddComponent<FrameAnimationArt>();
    std::vector<engine::SpritePtr> idle, fly;
    // The sprites are empty but each is its own object, so comparing pointers is enough to tell
    // which frame is shown.
    for (int i = 0; i < 4; ++i) {
        idle.push_back(std::make_shared<engine::Sprite>());
        fly.push_back(std::make_shared<engine::Sprite>());
    }
    // A clip is tied to an animation by name, so these names must match the ones added to the
    // skeleton data.
    art->SetClip("daiji", idle);
    art->SetClip("feizou", fly);
    anim->state.SetAnimation(0, "daiji", true);
    eng->RunFrames(1);
    EXPECT_EQ(sr->sprite, idle[0]);
    anim->state.SetAnimation(0, "feizou", false);
    eng->RunFrames(13);  // about 0.22 s of the 0.4 s flight
    // Four frames over 0.4 s last 0.1 s each, so at about 0.22 s the third one, index 2, is
    // showing.
    EXPECT_EQ(sr->sprite, fly[2]);
    eng->RunFrames(30);  // over: the last frame stays
    EXPECT_EQ(sr->sprite, fly[3]);
}

// The bonus token's animation: its skin gives the ring and glow their colour, "idle" keeps the ring turning.
TEST_F(ArtComponentsTest, TheBonusTokenWearsItsSkinsRingAndTurnsIt) {
    // The pictures are registered first because the sprites below are fetched by name.
    ASSERT_TRUE(BonusTokenPictures::Register());
    GameObject* token = GameObject::Create("ObjectBonuse");
    token->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(BonusTokenPictures::IconName(0)));
    // Both children start with the green picture, so finding red later proves that the skin
    // changed them.
    for (const char* name : {"ring", "glow"})
        GameObject::Create(name, token->transform())
            ->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get(BonusTokenPictures::RingName("green")));
    auto* anim = token->AddComponent<engine::SkeletonAnimation>(BonusTokenPose::Skeleton());
    anim->state.SetAnimation(0, BonusTokenPose::kIdle, true);
    token->AddComponent<BonusTokenPose>();
    anim->skeleton.SetSkin("red");
    eng->RunFrames(2);
    engine::Transform* ring = token->transform()->Find("ring");
    for (const char* name : {"ring", "glow"})
        EXPECT_EQ(token->transform()->Find(name)->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite,
                  engine::Sprites::Get(BonusTokenPictures::RingName("red")))
            << name;
    // The ring's angle is read in the token's own space, so a turn of the whole token would not
    // count as the ring turning.
    const float turned = ring->localEulerAngles().z;
    eng->RunFrames(30);
    EXPECT_NE(ring->localEulerAngles().z, turned) << "the ring stands still";
}
