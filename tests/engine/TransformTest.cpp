/*
 * Checks the transform hierarchy: world poses under parents, axes, look-at angles, lookup by path,
 * sibling order and the refresh of kept world positions. Tests build small trees of objects,
 * change local or world values and compare the results with poses worked out by hand. Rotations
 * about z turn counter-clockwise, so 90 degrees takes (1, 0) to (0, 1), and a parent's scale and
 * rotation apply before its position is added.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"

using namespace engine;
using namespace enginetest;

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndZ) {
    auto* a = GameObject::Create("a");
    a->transform()->setPosition({2, 3, -1});
    a->transform()->setLocalEulerAngles({0, 0, 90});
    a->transform()->setLocalScale({2, 2, 1});
    auto* b = GameObject::Create("b");
    b->transform()->setPosition({5, 3, 4});
    b->transform()->setLocalEulerAngles({0, 0, 30});
    // Keeping the world pose means new local values: the offset (3, 0) turned back by 90 degrees
    // and halved is (0, -1.5), z is 4 - (-1) = 5, the angle is 30 - 90 = -60 and the scale is 0.5.
    b->transform()->SetParent(a->transform());
    Vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
    EXPECT_NEAR(b->transform()->eulerAngles().z, 30, 1e-3);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);
    // Without keeping the world pose the local values stay.
    auto* c = GameObject::Create("c");
    c->transform()->setLocalPosition({1, 0, 0});
    c->transform()->SetParent(a->transform(), false);
    EXPECT_NEAR(c->transform()->position().x, 2, 1e-4);  // (1,0) rotated 90° and scaled 2 → (0,2) + (2,3)
    EXPECT_NEAR(c->transform()->position().y, 5, 1e-4);
}

TEST_F(TransformTest, UpAndRightAxesFollowTheRotation) {
    auto* a = GameObject::Create("a");
    a->transform()->setLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(a->transform()->up().x, -1, 1e-6);
    EXPECT_NEAR(a->transform()->up().y, 0, 1e-6);
    EXPECT_NEAR(a->transform()->right().x, 0, 1e-6);
    EXPECT_NEAR(a->transform()->right().y, 1, 1e-6);
}

TEST_F(TransformTest, LookAtGivesTheEulerAnglesOfACommonEngine) {
    // Angles are expected within 0 to 360, so left is 270 and not -90. Positive pitch tips the
    // view down, hence 45 for down-right and 315 for up-right.
    struct Case {
        Vec3 to;
        Vec3 euler;
    } cases[] = {
        {{1, 0, 0}, {0, 90, 0}},      // right: pitch 0, yaw 90
        {{-1, 0, 0}, {0, 270, 0}},    // left
        {{1, 1, 0}, {315, 90, 0}},    // up-right: pitch -45 → 315
        {{1, -1, 0}, {45, 90, 0}},    // down-right
        {{-1, 1, 0}, {315, 270, 0}},  // up-left
    };
    for (auto& c : cases) {
        Vec3 e = Transform::LookAtEuler({0, 0, 0}, c.to);
        EXPECT_NEAR(e.x, c.euler.x, 1e-3) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(e.y, c.euler.y, 1e-3) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(e.z, c.euler.z, 1e-3);
    }
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
    auto* root = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", root->transform());
    auto* b1 = GameObject::Create("Button", panel->transform());
    auto* b2 = GameObject::Create("Label", panel->transform());
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Label"), b2);
    // A path given to a transform starts at its children and leaves out its own name, unlike the
    // search from the top above.
    EXPECT_EQ(root->transform()->Find("Panel/Button"), b1->transform());
    EXPECT_EQ(root->transform()->Find("Panel/Missing"), nullptr);
    b1->transform()->SetAsLastSibling();
    EXPECT_EQ(panel->transform()->GetChild(1), b1->transform());
    EXPECT_EQ(b2->transform()->GetSiblingIndex(), 0);
}

// World matrices are kept between reads; every change above a transform must still reach it.
TEST_F(TransformTest, KeptWorldPositionsFollowEveryChangeAbove) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    leaf->transform()->setLocalPosition({1, 0, 0});
    // This read matters: it gives the leaf a kept position that the later changes can make stale.
    EXPECT_NEAR(leaf->transform()->position().x, 1, 1e-5);

    root->transform()->setLocalPosition({10, 0, 0});
    EXPECT_NEAR(leaf->transform()->position().x, 11, 1e-5);
    mid->transform()->setLocalEulerAngles({0, 0, 90});
    // The leaf's offset (1, 0) turns into (0, 1) around mid, which sits at x 10.
    EXPECT_NEAR(leaf->transform()->position().x, 10, 1e-5);
    EXPECT_NEAR(leaf->transform()->position().y, 1, 1e-5);
    root->transform()->setLocalScale({2, 2, 1});
    // Scaling the root doubles the offset below it, not its own position, so y goes from 1 to 2.
    EXPECT_NEAR(leaf->transform()->position().y, 2, 1e-5);

    auto* other = GameObject::Create("other");
    other->transform()->setPosition({-5, 0, 0});
    // Mid keeps its local turn but loses the root's scale of 2, so the leaf lands at (-5, 0) + (0,
    // 1).
    mid->transform()->SetParent(other->transform(), false);
    EXPECT_NEAR(leaf->transform()->position().x, -5, 1e-5);
    EXPECT_NEAR(leaf->transform()->position().y, 1, 1e-5);
}
