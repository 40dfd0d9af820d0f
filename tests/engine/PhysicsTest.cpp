/*
 * Checks trigger callbacks and spatial queries on small scenes of circles and boxes. Circle and
 * Box attach a TriggerLog to each object, a fixed step makes the physics system report contacts,
 * and the resulting text lines are compared in exact order. All those logs write to the fixture's
 * one calls list, which StepLog clears before stepping. Query tests call Physics2D directly and
 * need no step. Tests that loop over a table of scenes destroy a row's objects and step once more,
 * so the next row starts without old contacts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

using CallLog = std::vector<std::string>;

// Logs "self>other Enter|Stay|Exit"; hooks let a test act from inside a callback.
struct TriggerLog : Component {
    // Borrowed from the test and written on each callback, so it must outlive this component.
    CallLog* log;
    // Empty unless a test sets it. It runs after the line is logged, so a hook that destroys its
    // own object does not lose that line.
    std::function<void(Collider2D*)> onEnter;
    explicit TriggerLog(CallLog* l) : log(l) {}
    void put(const char* what, Collider2D* other) {
        log->push_back(gameObject()->name + ">" + other->gameObject()->name + " " + what);
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        put("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override { put("Stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { put("Exit", other); }
};

class Physics : public ::testing::Test {
protected:
    // The layer matrix is static and some tests change it, so it is reset before the new engine is
    // built.
    void SetUp() override {
        Log::ResetForTests();
        Physics2D::ResetForTests();
        eng = std::make_unique<Engine>();
        PhysicsSystem::Install(*eng);
    }
    void TearDown() override { eng.reset(); }

    // One physics step per call.
    void Step() { eng->Frame(Time::fixedStepTicks()); }
    // Returns a copy of the lines from this step alone. Lines left by a bare Step() are thrown
    // away here.
    CallLog StepLog() {
        calls.clear();
        Step();
        return calls;
    }

    // The pose is set before the caller adds a collider, so the collider never exists at a default
    // position. rotZ is in degrees.
    GameObject* Object(const std::string& name, Vec3 pos, float rotZ = 0) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        go->transform()->setLocalEulerAngles({0, 0, rotZ});
        go->AddComponent<TriggerLog>(&calls);
        return go;
    }
    // With the default radius, two circles overlap when their centres are less than 1 apart; many
    // positions below rely on that.
    CircleCollider2D* Circle(const std::string& name, Vec3 pos, float radius = 0.5f) {
        auto* c = Object(name, pos)->AddComponent<CircleCollider2D>();
        c->radius = radius;
        return c;
    }
    BoxCollider2D* Box(const std::string& name, Vec3 pos, Vec2 size, float rotZ = 0) {
        auto* b = Object(name, pos, rotZ)->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }

    CallLog calls;  // outlives the engine
    std::unique_ptr<Engine> eng;
};

TEST_F(Physics, EnterThenStayThenExitAcrossSteps) {
    auto* a = Circle("a", {5, 0});
    Circle("b", {0, 0});
    EXPECT_EQ(StepLog(), CallLog{});
    // The centres go from 5 apart to 0.8, below the radius sum of 1, so contact begins.
    a->transform()->setPosition({0.8f, 0});
    EXPECT_EQ(StepLog(), (CallLog{"a>b Enter", "b>a Enter"}));
    EXPECT_EQ(StepLog(), (CallLog{"a>b Stay", "b>a Stay"}));
    a->transform()->setPosition({5, 0});
    EXPECT_EQ(StepLog(), (CallLog{"a>b Exit", "b>a Exit"}));
    EXPECT_EQ(StepLog(), CallLog{});
}

TEST_F(Physics, ShapeIsReadFromThePoseSetInFixedUpdateOfTheSameStep) {
    struct MoveInFixed : Component {
        // If shapes were read before FixedUpdate ran, the second step would still see 1.5 and the
        // enter would come one step late.
        void FixedUpdate() override { transform()->Translate({-1, 0, 0}); }
    };
    auto* a = Circle("a", {2.5f, 0});
    a->gameObject()->AddComponent<MoveInFixed>();
    Circle("b", {0, 0});
    EXPECT_EQ(StepLog(), CallLog{});                            // at 1.5
    EXPECT_EQ(StepLog(), (CallLog{"a>b Enter", "b>a Enter"}));  // at 0.5
}

TEST_F(Physics, CallbacksFollowCreationOrderOfBothCollidersWhateverTheirKind) {
    auto* a = Circle("a", {0, 0});
    auto* b = Circle("b", {0.5f, 0});
    Circle("c", {20, 0});
    // Establishes the contact between a and b; its lines are dropped by the next StepLog.
    Step();
    // (a,b) ends while (a,c) and (b,c) begin: one list in pair order, not exits first.
    a->transform()->setPosition({20.8f, 0});
    // The gaps are now 1.4 for a and b, 0.8 for a and c, and 0.6 for b and c, so one pair ends and
    // two begin in the same step.
    b->transform()->setPosition({19.4f, 0});
    EXPECT_EQ(StepLog(), (CallLog{"a>b Exit", "b>a Exit", "a>c Enter", "c>a Enter", "b>c Enter", "c>b Enter"}));
}

TEST_F(Physics, GrowingRadiusEntersNewlyOverlappedAtTheNextStep) {
    auto* bomb = Circle("bomb", {0, 0}, 0.5f);
    // The radii sum to 0.86 here, just over the 0.8 gap, while the one at 2.5 is out of reach. The
    // two small circles are 1.7 apart and never meet.
    Circle("near", {0.8f, 0}, 0.36f);
    Circle("far", {2.5f, 0}, 0.36f);
    EXPECT_EQ(StepLog(), (CallLog{"bomb>near Enter", "near>bomb Enter"}));
    // The new sum of 2.86 exceeds 2.5. The existing contact continues as a stay, so resizing does
    // not restart it.
    bomb->radius = 2.5f;
    EXPECT_EQ(StepLog(), (CallLog{"bomb>near Stay", "near>bomb Stay", "bomb>far Enter", "far>bomb Enter"}));
}

TEST_F(Physics, BoxSizeChangeTakesEffectAtTheNextStep) {
    auto* zone = Box("zone", {0, 0}, {1, 1});
    Circle("m", {2, 0}, 0.36f);
    EXPECT_EQ(StepLog(), CallLog{});
    // The right edge moves from 0.5 to 2, past the circle's left edge at 1.64.
    zone->size = {4, 1};
    EXPECT_EQ(StepLog(), (CallLog{"zone>m Enter", "m>zone Enter"}));
}

// A pair the matrix stops testing ends like a disabled one: no exit, and a fresh enter when it is tested again.
TEST_F(Physics, PairMadeIgnoredEndsWithoutExit) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> ignore, restore;
    } cases[] = {
        {"layer moved to an ignored one", [](GameObject* go) { go->layer = 9; }, [](GameObject* go) { go->layer = 0; }},
        {"matrix changed", [](GameObject*) { Physics2D::IgnoreLayerCollision(0, 0); },
         [](GameObject*) { Physics2D::IgnoreLayerCollision(0, 0, false); }},
    };
    // Only the first row uses layer 9; the second leaves both objects on layer 0 and changes the
    // rule for that layer instead.
    Physics2D::IgnoreLayerCollision(0, 9);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Circle("a", {0, 0});
        auto* b = Circle("b", {0.5f, 0});
        EXPECT_EQ(StepLog(), (CallLog{"a>b Enter", "b>a Enter"}));
        c.ignore(a->gameObject());
        EXPECT_EQ(StepLog(), CallLog{});
        // A second silent step shows that the exit is not merely delayed.
        EXPECT_EQ(StepLog(), CallLog{});
        c.restore(a->gameObject());
        EXPECT_EQ(StepLog(), (CallLog{"a>b Enter", "b>a Enter"}));
        GameObject::Destroy(a->gameObject());
        GameObject::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(Physics, NoExitWhenAColliderStopsTakingPart) {
    const CallLog none, enter{"a>b Enter", "b>a Enter"};
    struct Case {
        const char* name;
        std::function<void(Collider2D*)> stop;
        CallLog afterStop;
        // Null when the row has nothing to turn back on, and the loop then skips the re-entry
        // check.
        std::function<void(Collider2D*)> resume;  // then the pair enters again
    } cases[] = {
        {"collider disabled", [](Collider2D* c) { c->setEnabled(false); }, none,
         [](Collider2D* c) { c->setEnabled(true); }},
        {"object deactivated", [](Collider2D* c) { c->gameObject()->SetActive(false); }, none,
         [](Collider2D* c) { c->gameObject()->SetActive(true); }},
        // The old contact was dropped, so the overlap it is in now is a new one.
        {"disabled and enabled again between steps",
         [](Collider2D* c) {
             // The collider ends up enabled as before, yet the pair reports an enter and not a
             // stay, so comparing only the state at step time would miss this.
             c->setEnabled(false);
             c->setEnabled(true);
         },
         enter, nullptr},
        {"disabled and enabled again, then moved apart",
         [](Collider2D* c) {
             c->setEnabled(false);
             c->setEnabled(true);
             // The centres are now 4.5 apart, so there is no new overlap to enter, and the dropped
             // contact gives no exit either.
             c->transform()->setPosition({5, 0});
         },
         none, nullptr},
        {"collider destroyed", [](Collider2D* c) { GameObject::Destroy(c); }, none, nullptr},
        {"object destroyed", [](Collider2D* c) { GameObject::Destroy(c->gameObject()); }, none, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Circle("a", {0, 0});
        // Some rows destroy a or its object, so both objects are kept as handles and tested for
        // null before clean-up. A raw pointer could dangle here.
        Handle<GameObject> ga = a->gameObject(), gb = Circle("b", {0.5f, 0})->gameObject();
        // The contact has to exist before it is stopped, otherwise a missing exit would prove
        // nothing.
        Step();
        c.stop(a);
        EXPECT_EQ(StepLog(), c.afterStop);
        if (c.resume) {
            c.resume(a);
            EXPECT_EQ(StepLog(), enter);
        }
        for (GameObject* go : {ga.get(), gb.get()})
            if (go) GameObject::Destroy(go);
        Step();
    }
}

TEST_F(Physics, CallbacksReachEveryComponentOfBothObjectsEnabledOrNot) {
    auto* a = Circle("a", {0, 0});
    Circle("b", {0.5f, 0});
    // A second log on the same object, writing to the same list, so one contact gives two lines
    // from a and one from b. Disabling a log component does not silence it, unlike disabling a
    // collider.
    auto* second = a->gameObject()->AddComponent<TriggerLog>(&calls);
    second->setEnabled(false);
    a->gameObject()->GetComponent<TriggerLog>()->setEnabled(false);
    EXPECT_EQ(StepLog(), (CallLog{"a>b Enter", "a>b Enter", "b>a Enter"}));
}

TEST_F(Physics, CallbacksMayDestroyAndCreateColliders) {
    auto* shot = Circle("shot", {0, 0});
    Circle("m1", {0.4f, 0});
    // All three circles overlap: the shot is 0.4 from each of the others, and those two are 0.8
    // apart.
    Circle("m2", {-0.4f, 0});
    // The shot is spent on its first hit: the second pair of the same step is not reported.
    shot->GetComponent<TriggerLog>()->onEnter = [this, shot](Collider2D*) {
        // The pair being reported is still finished, so m1 hears of the shot after this call. Only
        // later pairs with the shot are dropped.
        GameObject::Destroy(shot->gameObject());
        // Added while contacts are being reported, so it first takes part in the next step. It
        // lies 0.5 from both m1 and m2 and enters with each.
        Circle("spawned", {0, 0.3f});
    };
    EXPECT_EQ(StepLog(), (CallLog{"shot>m1 Enter", "m1>shot Enter", "m1>m2 Enter", "m2>m1 Enter"}));
    EXPECT_EQ(StepLog(), (CallLog{"m1>m2 Stay", "m2>m1 Stay", "m1>spawned Enter", "spawned>m1 Enter",
                                  "m2>spawned Enter", "spawned>m2 Enter"}));
}

TEST_F(Physics, WhichPairsAreTested) {
    struct Case {
        const char* name;
        // A pair is reported when at least one collider is a trigger and at least one is not
        // static.
        bool staticA, staticB, triggerA, triggerB, reported;
    };
    // clang-format off
    const Case cases[] = {
        {"two triggers",      false, false, true,  true,  true},
        {"static and moving", true,  false, true,  true,  true},
        {"two static",        true,  true,  true,  true,  false},
        {"trigger and solid", false, false, true,  false, true},
        {"two solid",         false, false, false, false, false},
    };
    // clang-format on
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Circle("a", {0, 0});
        // The box spans x from 0 to 1 and the circle reaches 0.5, so the shapes overlap in each
        // row and only the flags decide the result.
        auto* b = Box("b", {0.5f, 0}, {1, 1});
        a->isStatic = c.staticA;
        b->isStatic = c.staticB;
        a->isTrigger = c.triggerA;
        b->isTrigger = c.triggerB;
        // One contact gives two lines, one from each side.
        EXPECT_EQ(StepLog().size(), c.reported ? 2u : 0u);
        GameObject::Destroy(a->gameObject());
        GameObject::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(Physics, CollisionMatrixIsSymmetricAndAllCollideByDefault) {
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 8));
    // Set with the layers in one order and read back in both, since a rule belongs to the pair and
    // not to its first layer.
    Physics2D::IgnoreLayerCollision(8, 3);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 8));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 3));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    // Bit n of the mask says whether layer 3 collides with layer n. With only layer 8 ignored, all
    // bits but bit 8 are set.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~(1u << 8));
    Physics2D::IgnoreLayerCollision(3, 8, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 3));

    int errors = 0;
    auto listener = Log::messageReceived().Add([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Error) ++errors;
    });
    // 32 and -1 lie just outside the 32 mask bits, and each call logs one error.
    Physics2D::IgnoreLayerCollision(32, 0);
    Physics2D::IgnoreLayerCollision(-1, 0);
    EXPECT_EQ(errors, 2);
    // The listener captures a local counter by reference, so it must be gone before the test
    // returns.
    Log::messageReceived().Remove(listener);

    // Layers ignored by the matrix, and layers out of range, never pair up.
    Physics2D::IgnoreLayerCollision(8, 9);
    auto* a = Circle("a", {0, 0});
    auto* b = Circle("b", {0.5f, 0});
    a->gameObject()->layer = 8;
    b->gameObject()->layer = 9;
    EXPECT_EQ(StepLog(), CallLog{});
    b->gameObject()->layer = 40;
    EXPECT_EQ(StepLog(), CallLog{});
    // Only layers 8 and 9 ignore each other, so 8 meets 10. This also shows that the silence above
    // came from the layers and not from the positions.
    b->gameObject()->layer = 10;
    EXPECT_EQ(StepLog().size(), 2u);
}

TEST_F(Physics, RotatedBoxesOverlapByTheirTurnedShape) {
    struct Case {
        const char* name;
        float rotA;
        Vec3 posB;
        float rotB;
        bool overlap;
    } cases[] = {
        // A 4 x 0.4 bar. Turned 45 degrees it reaches (1, 1); unturned it does not.
        {"turned bar reaches diagonal", 45, {1.1f, 1.1f}, 0, true},
        {"unturned bar misses diagonal", 0, {1.1f, 1.1f}, 0, false},
        // Bounds overlap but a side of the turned bar separates them.
        {"turned bars side by side", 45, {0.6f, -0.6f}, 45, false},
        {"crossing bars", 45, {0, 0}, -45, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Turned 45 degrees, the bar runs 2 units along the diagonal, while the small square's
        // nearest corner is about 1.27 away. Unturned, its top is at 0.2 and the square starts at
        // 0.9.
        auto* a = Box("a", {0, 0}, {4, 0.4f}, c.rotA);
        // A zero angle for b also selects the small square; otherwise b is a second bar. Side by
        // side, the bars' centres are about 0.85 apart across their width, more than the two half
        // widths of 0.2 together.
        auto* b = Box("b", c.posB, c.rotB == 0 ? Vec2{0.4f, 0.4f} : Vec2{4, 0.4f}, c.rotB);
        EXPECT_EQ(StepLog().size(), c.overlap ? 2u : 0u);
        GameObject::Destroy(a->gameObject());
        GameObject::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(Physics, ColliderShapeFollowsParentRotationScaleAndOffset) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->setPosition({10, 0});
    parent->transform()->setLocalEulerAngles({0, 0, 90});
    parent->transform()->setLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child", parent->transform());
    auto* box = child->AddComponent<BoxCollider2D>();
    // Under the parent's scale of 2 this becomes 4 by 0.4. With the offset the centre lands at
    // (10, 2), so the box covers x from 9.8 to 10.2 and y from 0 to 4.
    box->size = {2, 0.2f};
    box->offset = {1, 0};  // local +x becomes world +y under the turn, doubled by the scale
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->radius = 0.25f;
    circle->offset = {0, 0};
    // No step has run since the colliders were added, so queries must work out the world shape
    // without one.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 3.9f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({10.3f, 2}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.45f, 0}), circle);  // radius doubled to 0.5
    EXPECT_EQ(Physics2D::OverlapPoint({10.55f, 0}), nullptr);
}

TEST_F(Physics, RaycastHitsFirstAlongTheRayWithinMaskAndDistance) {
    auto* nearC = Circle("near", {3, 0});
    Box("far", {6, 0}, {1, 1});
    auto* turned = Box("turned", {0, 5}, {1, 1}, 45);
    // Gives the nearer target a layer of its own, so the mask row can remove it and expose the one
    // behind.
    nearC->gameObject()->layer = 8;
    const std::uint32_t all = Physics2D::kAllLayers;
    const float h = std::sqrt(0.5f);  // half diagonal of the turned unit box
    struct Case {
        const char* name;
        Vec2 origin, dir;
        float distance;
        std::uint32_t mask;
        const char* hit;  // null: none
        // Measured to the surface: the circle at 3 with radius 0.5 is hit after 2.5, and the box
        // at 6 after 5.5. That is why a limit of 2.4 misses.
        float hitDistance;
        // A ray that starts inside a collider has distance 0 and a normal pointing back against
        // the ray.
        Vec2 normal;
    } cases[] = {
        {"first of two", {0, 0}, {1, 0}, 100, all, "near", 2.5f, {-1, 0}},
        {"unnormalised direction", {0, 0}, {10, 0}, 100, all, "near", 2.5f, {-1, 0}},
        {"mask skips the first", {0, 0}, {1, 0}, 100, all & ~(1u << 8), "far", 5.5f, {-1, 0}},
        {"too short", {0, 0}, {1, 0}, 2.4f, all, nullptr, 0, {}},
        {"pointing away", {0, 0}, {-1, 0}, 100, all, nullptr, 0, {}},
        {"from inside", {3.2f, 0}, {1, 0}, 100, all, "near", 0, {-1, 0}},
        {"from the far side", {10, 0}, {-1, 0}, 100, all, "far", 3.5f, {1, 0}},
        {"turned box side", {-3, 5.2f}, {1, 0}, 100, all, "turned", 3 - (h - 0.2f), {-h, h}},
        {"zero direction", {0, 0}, {0, 0}, 100, all, nullptr, 0, {}},
    };
    // For the turned box, the ray runs 0.2 above the centre, so it meets the slanted side h - 0.2,
    // about 0.507, left of x = 0. Starting from -3, that is a distance of about 2.493.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Stops the test on a miss, because the next line dereferences the collider.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        // Distances are in world units whatever the length of the direction: {10, 0} still hits at
        // 2.5, not 0.25.
        Vec2 expectedPoint = c.origin + c.dir.normalized() * c.hitDistance;
        EXPECT_NEAR(hit.point.x, expectedPoint.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, expectedPoint.y, 1e-4f);
    }
    // Queries skip colliders that do not take part.
    turned->setEnabled(false);
    // This ray passes through the box's centre and the other two colliders lie at y = 0, so only
    // the disabled box could have been hit.
    EXPECT_FALSE(Physics2D::Raycast({-3, 5}, {1, 0}));
}

TEST_F(Physics, PickReturnsTheTopMostColliderUnderThePoint) {
    auto* back = Circle("back", {0, 0, 5}, 2);
    // A smaller z is nearer the viewer, so depth 1 wins over 5 even though the back circle was
    // created first. The box covers x from -0.5 to 1.5, beyond the reach of the later circle of
    // radius 1.
    auto* front = Box("front", {0.5f, 0, 1}, {2, 2});
    auto* frontLater = Circle("frontLater", {0, 0, 1}, 1);
    struct Case {
        const char* name;
        Vec2 point;
        std::uint32_t mask;
        Collider2D* hit;
    } cases[] = {
        {"equal depth: created last", {0, 0}, Physics2D::kDefaultRaycastLayers, frontLater},
        {"only the box reaches", {1.3f, 0}, Physics2D::kDefaultRaycastLayers, front},
        {"only the back one reaches", {-1.5f, 0}, Physics2D::kDefaultRaycastLayers, back},
        {"nothing there", {5, 5}, Physics2D::kDefaultRaycastLayers, nullptr},
        {"mask", {0, 0}, 1u << 8, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Pick(c.point, c.mask);
        EXPECT_EQ(hit.collider, c.hit);
        if (hit) {
            EXPECT_EQ(hit.point, c.point);
        }
    }
    frontLater->gameObject()->layer = 2;  // "Ignore Raycast" is left out by default
    // With the later circle left out, the box wins at the origin by depth.
    EXPECT_EQ(Physics2D::Pick({0, 0}).collider, front);
}

TEST_F(Physics, PickFromScreenGoesThroughTheMainCameraWithinDepth) {
    auto* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto* target = Circle("target", {0, 0, 0}, 0.5f);
    // On the same line of sight as the target but behind the camera, so a pick that ignored depth
    // could return it.
    Circle("behindCamera", {0, 0, -20}, 0.5f);
    // Projecting a known world point and picking at the result keeps the test free of any assumed
    // screen size.
    Vec3 center = cam->GetComponent<Camera>()->WorldToScreenPoint({0, 0, 0});
    RaycastHit2D hit = Physics2D::PickFromScreen(center.xy());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, target);
    // The distance runs from the camera at z = -10 to the target at z = 0. The limit of 5 used
    // below therefore misses it.
    EXPECT_NEAR(hit.distance, 10, 1e-4f);
    EXPECT_NEAR(hit.point.x, 0, 1e-3f);
    EXPECT_FALSE(Physics2D::PickFromScreen(center.xy(), Physics2D::kDefaultRaycastLayers, 5));
    Vec3 aside = cam->GetComponent<Camera>()->WorldToScreenPoint({3, 0, 0});
    EXPECT_FALSE(Physics2D::PickFromScreen(aside.xy()));
}

TEST_F(Physics, OverlapQueriesByMask) {
    auto* a = Circle("a", {0, 0}, 1);
    auto* b = Box("b", {1.5f, 0}, {1, 1});
    Circle("c", {5, 0}, 1);
    b->gameObject()->layer = 8;
    // The circle reaches x = 1, exactly where the box begins, so 0.9 lies in the circle alone.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), a);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.4f}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.4f}, 1u), nullptr);
    // The query circle covers x from 0.5 to 1.5 and touches both. The vectors are compared in
    // order, so the result order matters too.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1, 0}, 0.5f), (std::vector<Collider2D*>{a, b}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({1, 0}, 0.5f, ~(1u << 8)), (std::vector<Collider2D*>{a}));
}

// The grid must find exactly the pairs a test of every pair finds, once each, whatever the sizes (colliders wider
// than many cells take another path) and wherever cell borders fall.
TEST_F(Physics, GridFindsEveryOverlappingPairOnce) {
    // A fixed seed keeps the layout the same from run to run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-12, 12), unit(0, 1);
    std::vector<Collider2D*> cols;
    for (int i = 0; i < 160; ++i) {
        Vec3 p{pos(rng), pos(rng) * 0.5f};
        // About one in twenty is 10 to 20 units across and the rest are 0.2 to 1.7, so both the
        // large and the small path are used.
        float s = unit(rng) < 0.05f ? 10 + 10 * unit(rng) : 0.2f + 1.5f * unit(rng);
        std::string name = std::to_string(i);
        if (i % 2)
            cols.push_back(Circle(name, p, s * 0.5f));
        else
            cols.push_back(Box(name, p, {s, s * (0.2f + unit(rng))}, 360 * unit(rng)));
    }
    // The reference answer tests each ordered pair directly, giving two lines per overlap as the
    // callbacks do. A multiset keeps duplicates, so a pair reported twice fails.
    std::multiset<std::string> expected;
    for (std::size_t i = 0; i < cols.size(); ++i)
        for (std::size_t j = 0; j < cols.size(); ++j)
            if (i != j && cols[i]->worldShape().overlaps(cols[j]->worldShape()))
                expected.insert(cols[i]->gameObject()->name + ">" + cols[j]->gameObject()->name + " Enter");
    // Guards against a layout so sparse that the comparison would prove little.
    ASSERT_GT(expected.size(), 50u);
    // The spread case comes last because the far collider stays in the scene. It touches nothing,
    // so the expected set still holds.
    for (bool spread : {false, true}) {
        // One far collider spreads the occupied cells too wide for a dense grid: cells are hashed instead.
        if (spread) Circle("far", {1e6f, -1e6f, 0}, 0.5f);
        for (float cell : {0.3f, 1.5f, 4.0f}) {
            SCOPED_TRACE(testing::Message() << "spread " << spread << " cell " << cell);
            eng->system<PhysicsSystem>()->setCellSize(cell);
            // Disabling and stepping drops the contacts without exits, so after re-enabling, each
            // overlap is logged as an enter again. Without this, later cell sizes would log stays.
            for (auto* c : cols) c->setEnabled(false);
            Step();
            for (auto* c : cols) c->setEnabled(true);
            CallLog log = StepLog();
            EXPECT_EQ(std::multiset<std::string>(log.begin(), log.end()), expected);
        }
    }
}

TEST_F(Physics, NonFinitePoseIsSkipped) {
    Collider2D* lost[] = {Circle("circle", {0, 0}), Box("box", {0, 0}, {1, 1})};
    Circle("b", {0.5f, 0});
    // Before this, both overlapped b. NaN must neither create a contact nor disturb the queries
    // that should still find b.
    for (auto* c : lost) c->transform()->setPosition({std::nanf(""), 0});
    EXPECT_EQ(StepLog(), CallLog{});
    Collider2D* b = Physics2D::OverlapPoint({0.5f, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Physics2D::Raycast({-5, 0.1f}, {1, 0}).collider, b);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1), (std::vector<Collider2D*>{b}));
    // Far out of the grid's range, but each still meets what is there.
    lost[0]->transform()->setPosition({1e30f, -1e30f});
    lost[1]->transform()->setPosition({1e30f, -1e30f});
    // With finite poses both take part again. At 1e30 a float cannot resolve their half sizes, so
    // the two sit on the same point and overlap.
    EXPECT_EQ(StepLog(), (CallLog{"circle>box Enter", "box>circle Enter"}));
}

TEST_F(Physics, CollidersCreatedBeforeTheSystemAreAdopted) {
    // The fixture's engine already has physics installed, so it is replaced. Resetting first also
    // keeps two engines from being alive at once.
    eng.reset();
    eng = std::make_unique<Engine>();
    Circle("a", {0, 0});
    Circle("b", {0.5f, 0});
    PhysicsSystem::Install(*eng);
    // Counted before any step, so the colliders are picked up during Install.
    EXPECT_EQ(eng->system<PhysicsSystem>()->colliders().size(), 2u);
    EXPECT_EQ(StepLog().size(), 2u);
}

}  // namespace
