/*
 * Runs the track furniture (bridges, hide zones, sinks, crossings, the end hole) against real
 * physics, then the loader that chooses a level's layout. Most furniture tests park a marble
 * outside, move it into a zone by setting its position, run a few frames, and move it out again.
 * The effect is read from the marble's object name, sorting order and shadow order, which together
 * record whether it is hidden, under a bridge or on top of it. Later tests roll a marble through
 * shipped layouts, and the loader tests write small JSON layouts into a temporary asset root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/GameBean.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/shooter/ControlOfPl.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/BallReadyDownBridge.h"
#include "gameplay/track/BallReadyUpBridge.h"
#include "gameplay/track/BridgeControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/EndControl.h"
#include "gameplay/track/GameLevelControl.h"
#include "gameplay/track/HideCollision.h"
#include "gameplay/track/LevelLayout.h"
#include "gameplay/track/MainStart.h"
#include "gameplay/track/MarbleLayers.h"
#include "gameplay/track/MarblePrefab.h"
#include "gameplay/track/TrackArt.h"
#include "support/TempDir.h"
#include "support/game/GameTestFixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The zones in these tests lie within about eleven units of the origin, so a marble parked here
// touches none of them.
constexpr Vec3 kOutside{40, 0, 0};

// Rolls one marble along its track a point per physics step and notes what the furniture made of it.
class Roller : public engine::Component {
public:
    // Must be set before the first physics step, since FixedUpdate uses it without a check.
    BallControl* ball = nullptr;
    std::set<std::string> names;
    // Both flags start true and are only ever and-ed, so a single bad step sticks. They also stay
    // true if the name they watch for never turns up.
    bool underDrawnBelow = true;  // every step named "ball under off" had an order below 300
    bool upOnDeck = true;         // every step named "ball up off" had order >= 300 and its shadow at 298

    // Samples first and moves last: after the move the marble would stand at a new point while its
    // name and orders still described the old one.
    void FixedUpdate() override {
        const std::string& name = ball->gameObject()->name;
        names.insert(name);
        int order = ball->spriteRenderer->sortingOrder;
        if (name == BallControl::kNameBallUnderOff) underDrawnBelow = underDrawnBelow && order < 300;
        if (name == BallControl::kNameBallUpOff)
            upOnDeck = upOnDeck && order >= 300 && ball->srShadow->sortingOrder == 298;
        ball->LocalUpdate(1);
    }
};

// Each test starts from a running engine with no level loaded and adds just the zones, tracks and
// marbles it needs.
class FurnitureTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
    }

    // A few physics steps: enough for an enter and then stays.
    void Steps() { eng->RunFrames(4); }

    template <class T>
    T* Zone(const char* name, Vec2 center, Vec2 size = {2, 2}) {
        // The behaviour is added last, when position and collider are already in place. The
        // default box reaches one unit to each side of its centre, so zones ten units apart do not
        // overlap.
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(Vec3{center});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isStatic = true;
        return go->AddComponent<T>();
    }

    BallControl* Marble(Vec3 at, std::string name = "ball", int order = 305) {
        // Name and order are parameters because the furniture decides by them: the name tells a
        // chain marble from a shot and a visible one from a hidden one, and the order tells
        // whether it is drawn above the bridges.
        MarblePrefab::Settings s;
        s.name = std::move(name);
        s.sortingOrder = order;
        GameObject* go = eng->Instantiate(MarblePrefab::Create(s));
        go->transform()->setPosition(at);
        // Where a rolling chain marble keeps its shadow.
        go->transform()->Find("shadow")->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder = -1;
        return go->GetComponent<BallControl>();
    }

    CurveCreator* Track(float y) {
        auto* cc = GameObject::Create("CurveCreator")->AddComponent<CurveCreator>();
        // Forty points one unit apart, from x = -20 to x = 19, all at height y.
        for (int i = 0; i < 40; ++i) cc->SetOfPoints.push_back({static_cast<float>(i) - 20, y, 0});
        cc->interval = 1;
        return cc;
    }

    static std::string Name(const BallControl* b) { return b->gameObject()->name; }
    static int Order(const BallControl* b) { return b->spriteRenderer->sortingOrder; }
    static int Shadow(const BallControl* b) { return b->srShadow->sortingOrder; }
};

TEST_F(FurnitureTest, MarblesCarryATriggerAndOnlyShotsMeetChainMarbles) {
    BallControl* a = Marble({0, 0, 0});
    Marble({0.7f, 0, 0});
    auto* circle = a->GetComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_FLOAT_EQ(circle->radius, 0.36f);
    EXPECT_EQ(a->gameObject()->layer, MarbleLayers::Ball());
    Steps();
    auto* physics = eng->system<engine::PhysicsSystem>();
    // The circles do overlap, being 0.7 apart with radii that add up to 0.72, so a count of zero
    // can only come from the layers.
    EXPECT_EQ(physics->contactCount(), 0u) << "touching chain marbles are not tested";

    BallControl* shot = Marble({5, 0, 0}, "throw ball");
    Marble({5.3f, 0, 0}, "throw ball");  // the next shot, loaded beside it
    EXPECT_EQ(shot->gameObject()->layer, MarbleLayers::ThrowBall());
    Steps();
    EXPECT_EQ(physics->contactCount(), 0u) << "two shots do not meet";
    // Halfway between the chain marbles and 0.3 above them, the shot is about 0.46 from each
    // centre, well inside 0.72. The second shot stays behind at x = 5.3 and adds no contact.
    shot->transform()->setPosition({0.35f, 0.3f, 0});
    Steps();
    EXPECT_EQ(physics->contactCount(), 2u) << "the shot touches both chain marbles";
}

// A ready zone tells the marble which way it is going, and the bridge zone later acts on that. The
// under way takes 300 off the order and hides the marble; the over way lifts an order below 300 by
// 300 and puts the shadow at 298, just under the marbles on the deck.
TEST_F(FurnitureTest, BridgeSendsAMarbleUnderOrOverAsItsReadySideSaid) {
    auto* down = Zone<BallReadyDownBridge>("BallReadyDownBridge", {-10, 0});
    auto* up = Zone<BallReadyUpBridge>("BallReadyUpBridge", {-10, 10});
    auto* bridge = Zone<BridgeControl>("BridgeControl", {0, 0});
    struct Case {
        // The marble is first placed at ready, then on the bridge, then outside; the inside fields
        // are read at the second stop and orderAfter at the third.
        const char* label;
        Vec3 ready;
        const char* name;
        int order;
        bool enabled;
        const char* inside;
        int orderInside, shadowInside, orderAfter;
    } cases[] = {
        {"down side", {-10, 0, 0}, "ball", 305, true, "ball under off", 5, -1, 305},
        {"down side while hidden", {-10, 0, 0}, "ball off", 305, true, "ball off", 305, -1, 305},
        {"up side", {-10, 10, 0}, "ball", 305, true, "ball up off", 305, 298, 305},
        {"up side from below", {-10, 10, 0}, "ball", 7, true, "ball up off", 307, 298, 307},
        {"up side, marble switched off", {-10, 10, 0}, "ball", 305, false, "ball", 305, -1, 305},
        {"no ready side", kOutside, "ball", 305, true, "ball", 305, -1, 305},
        {"a shot", {-10, 0, 0}, "throw ball", 305, false, "throw ball", 305, -1, 305},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        BallControl* ball = Marble(k.ready, k.name, k.order);
        // The marble has to spend steps in the ready zone first, or the bridge would find no side
        // recorded and leave it alone, as the "no ready side" case shows.
        Steps();
        // Switched only after the ready stop, so the disabled marble on the up side has passed its
        // ready zone before the bridge ignores it.
        ball->setEnabled(k.enabled);
        ball->transform()->setPosition({0, 0, 0});
        Steps();
        EXPECT_EQ(Name(ball), k.inside);
        EXPECT_EQ(Order(ball), k.orderInside);
        EXPECT_EQ(Shadow(ball), k.shadowInside);
        ball->transform()->setPosition(kOutside);
        Steps();
        EXPECT_EQ(Name(ball), k.name);
        // The two ways differ here: an order lowered from 305 to 5 returns to 305, but one raised
        // from 7 to 307 stays at 307.
        EXPECT_EQ(Order(ball), k.orderAfter);
        EXPECT_EQ(Shadow(ball), -1);
        GameObject::Destroy(ball->gameObject());
    }
    // Zone() sets no layer, so the three behaviours must have put their own objects on this one.
    int layer = engine::LayerMask::NameToLayer("Bridge");
    EXPECT_EQ(down->gameObject()->layer, layer);
    EXPECT_EQ(up->gameObject()->layer, layer);
    EXPECT_EQ(bridge->gameObject()->layer, layer);
}

TEST_F(FurnitureTest, HideZoneHidesChainMarblesAndShotsInFlightUntilTheyLeave) {
    Zone<HideCollision>("HideCollision", {0, 0});
    // Name and enabled flag are judged together: an enabled "ball" is rolling in the chain, and a
    // disabled "throw ball" is a shot in flight. Swapping the flag on either leaves it untouched.
    struct Case {
        const char* name;
        bool enabled;
        const char* inside;
    } cases[] = {
        {"ball", true, "ball off"},
        {"throw ball", false, "throw ball off"},
        {"ball", false, "ball"},             // not a chain marble
        {"throw ball", true, "throw ball"},  // still in the cannon
        {"ball under off", true, "ball under off"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + (k.enabled ? " on" : " off"));
        BallControl* ball = Marble(kOutside, k.name);
        ball->setEnabled(k.enabled);
        ball->transform()->setPosition({0.5f, 0, 0});
        Steps();
        EXPECT_EQ(Name(ball), k.inside);
        ball->transform()->setPosition(kOutside);
        Steps();
        // Also checked for marbles the zone ignored. The "ball under off" case matters most: a
        // zone that simply stripped the suffix on exit would reveal a marble that a bridge is
        // still hiding.
        EXPECT_EQ(Name(ball), k.name);
        GameObject::Destroy(ball->gameObject());
    }
    // Something without a marble component inside the zone is left alone.
    GameObject* other = GameObject::Create("ball");
    // It stands at the origin, inside the zone, under a name the zone acts on, so the missing
    // marble component is all that sets it apart.
    other->AddComponent<engine::CircleCollider2D>();
    Steps();
    EXPECT_EQ(other->name, "ball");
}

TEST_F(FurnitureTest, SinkDestroysAMissedShotAndATunnelDoesNot) {
    // The flag is the one difference between the two zones: with it a shot is destroyed on
    // entering, without it the shot is merely renamed.
    Zone<HideCollision>("HideCollision sink", {10, 0})->DestroyThen_In = true;
    Zone<HideCollision>("HideCollision", {-10, 0});
    BallControl* shot = Marble(kOutside, "throw ball");
    shot->setEnabled(false);
    // A handle turns false once its object is destroyed, so the check after the steps does not
    // touch a dead pointer.
    engine::Handle<GameObject> sunk = shot->gameObject();
    BallControl* tunnelled = Marble(kOutside, "throw ball");
    tunnelled->setEnabled(false);
    engine::Handle<GameObject> kept = tunnelled->gameObject();
    shot->transform()->setPosition({10, 0.5f, 0});
    tunnelled->transform()->setPosition({-10, 0.5f, 0});
    Steps();
    EXPECT_FALSE(sunk);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "throw ball off");
}

// Which track a marble belongs to comes from its ccObject, not from where it stands; the tracks
// lie five units away from the zone, and the marble is put straight into it.
TEST_F(FurnitureTest, CrossingHidesTheLowerTrackAndLiftsTheUpperOnlyWhileInside) {
    CurveCreator* lower = Track(-5);
    CurveCreator* upper = Track(5);
    auto* crossing = Zone<HideCollision>("HideCollision crossing", {0, 0});
    crossing->UnderLine = lower;
    crossing->AboveLine = upper;
    // A crossing hides a lower-track marble by name alone and leaves its order at 305, where a
    // bridge would lower it to 5. An upper-track marble below 300 is lifted, 5 to 305, while one
    // at 310 is high enough already.
    struct Case {
        const char* label;
        CurveCreator* track;
        const char* name;
        int order;
        const char* inside;
        int orderInside;
    } cases[] = {
        {"lower track", lower, "ball", 305, "ball under off", 305},
        {"upper track below the bridges", upper, "ball", 5, "ball", 305},
        {"upper track", upper, "ball", 310, "ball", 310},
        {"lower track, hidden", lower, "ball off", 305, "ball off", 305},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        BallControl* ball = Marble(kOutside, k.name, k.order);
        ball->ccObject = k.track;
        ball->transform()->setPosition({0, 0, 0});
        Steps();
        EXPECT_EQ(Name(ball), k.inside);
        EXPECT_EQ(Order(ball), k.orderInside);
        ball->transform()->setPosition(kOutside);
        Steps();
        // Leaving undoes what the zone did and nothing else: a marble it never lifted keeps its order.
        EXPECT_EQ(Name(ball), k.name);
        // Unlike a bridge, a crossing takes its lift back: the marble raised from 5 to 305 returns
        // to 5.
        EXPECT_EQ(Order(ball), k.order);
        GameObject::Destroy(ball->gameObject());
    }
}

TEST_F(FurnitureTest, EndHolePushesTheChainBackOnlyBeforeACoinRevive) {
    CurveCreator* track = Track(0);
    GameObject* hole = GameObject::Create("end hole");
    hole->transform()->setPosition({3, 3, 0});
    GameObject* endObject = GameObject::Create("EndControl", hole->transform());
    endObject->AddComponent<engine::BoxCollider2D>()->isStatic = true;
    endObject->AddComponent<EndControl>();
    // Nothing here sets a local position, so the offset comes from EndControl itself. It puts the
    // trigger at (3, 2.7) in the world, which is where the marble is dropped below.
    EXPECT_EQ(endObject->transform()->localPosition(), (Vec3{0, -0.3f, 0}));

    auto* shooter = GameObject::Create("Main Camera")->AddComponent<ControlOfPl>();
    // A push needs three things at once: a level controller, an endBackNum of 0 and a marble that
    // is not hidden. Each later case takes one of them away.
    struct Case {
        const char* label;
        bool hud;
        int endBackNum;
        const char* name;
        bool pushed;
    } cases[] = {
        {"first time", true, 0, "ball", true},
        {"after a coin revive", true, 1, "ball", false},
        {"no level controller", false, 0, "ball", false},
        {"hidden marble", true, 0, "ball off", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        GameHUDControl* hud = nullptr;
        if (k.hud) {
            hud = GameHUDControl::AddTo(GameObject::Create("GameHUD"));
            Steps();  // its start resets the level state
            hud->endBackNum = k.endBackNum;
        }
        MainStart* chain;
        {
            // While the scope is open the new component does not wake, so Active and GetOnce can
            // be set first. Waking it afterwards runs its start-up with generation already
            // switched off.
            engine::Engine::BuildScope hold;
            chain = GameObject::Create("MainStart")->AddComponent<MainStart>();
            chain->Active = false;  // no generation: the test places the marble itself
            chain->GetOnce = shooter;
        }
        eng->Wake(chain->gameObject());
        // Starts the chain moving forward, so a push back shows as a speed of zero or less.
        chain->saveBaseSpeed = chain->BaseSpeed = 0.1f;
        // The shooter is shared by the cases, and the first one leaves this at -1.
        shooter->Player_off = 0;

        BallControl* ball = Marble(kOutside, k.name);
        ball->ccObject = track;
        ball->msScript = chain;
        ball->c = 35;  // near the hole
        chain->GeneratedBalls = {ball};
        ball->transform()->setPosition({3, 2.7f, 0});
        Steps();
        EXPECT_EQ(shooter->Player_off, k.pushed ? -1 : 0);
        // Compares two booleans, so the cases without a push also have to keep a positive speed.
        EXPECT_EQ(chain->BaseSpeed <= 0, k.pushed) << chain->BaseSpeed;

        // The list holds plain pointers, so it is emptied before the marble is destroyed;
        // otherwise the chain could step over a dead one.
        chain->GeneratedBalls.clear();
        GameObject::Destroy(ball->gameObject());
        GameObject::Destroy(chain->gameObject());
        if (hud) GameObject::Destroy(hud->gameObject());
        // Lets the destroyed objects go before the next case, which matters most for the case that
        // expects no level controller.
        Steps();
    }
}

TEST_F(FurnitureTest, BuildPutsTheFurnitureBehaviourOnItsTriggers) {
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    auto layout = LevelLayout::Load(LevelLayout::PathFor(false, 30));  // the crossing: two tracks, a bridge
    ASSERT_TRUE(layout);
    // The loaded layout is edited in memory before Build. Only the second track asks for an end,
    // so exactly one EndControl should appear, and it should sit under that track.
    layout->tracks[1].endControl = true;
    LayoutZone crossing;
    crossing.kind = LayoutZone::Kind::crossing;
    // These are indices into the layout's tracks, which Build has to turn into links to the
    // CurveCreator objects: 1 becomes tracks[1] below.
    crossing.underTrack = 1;
    crossing.aboveTrack = 0;
    layout->zones.push_back(crossing);
    LayoutBridge bridge;
    bridge.cover.center = {0, 0};
    bridge.readyUp.center = {1, 1};
    bridge.readyDown.center = {-1, -1};
    layout->bridges.push_back(bridge);
    GameObject* root = layout->Build(nullptr);

    std::vector<CurveCreator*> tracks = root->GetComponentsInChildren<CurveCreator>();
    ASSERT_EQ(tracks.size(), 2u);
    std::vector<HideCollision*> zones = root->GetComponentsInChildren<HideCollision>();
    int sinks = 0, crossings = 0;
    for (HideCollision* z : zones) {
        const std::string& name = z->gameObject()->name;
        if (name == "HideCollision sink") {
            ++sinks;
            EXPECT_TRUE(z->DestroyThen_In);
        } else {
            // A plain tunnel would fail here, so the layout must contain nothing but sinks and the
            // one crossing added above.
            ASSERT_EQ(name, "HideCollision crossing");
            ++crossings;
            EXPECT_FALSE(z->DestroyThen_In);
            EXPECT_EQ(z->UnderLine.get(), tracks[1]);
            EXPECT_EQ(z->AboveLine.get(), tracks[0]);
        }
    }
    // The test adds no sinks of its own; these come from the shipped layout and Build.
    EXPECT_EQ(sinks, 4);
    EXPECT_EQ(crossings, 1);
    EXPECT_TRUE(root->transform()->Find("BridgeControl")->gameObject()->GetComponent<BridgeControl>());
    // The deck has a ramp at each end, along the stretch that goes over.
    for (const char* ramp : {"BridgeControl/ramp up", "BridgeControl/ramp down"}) {
        engine::Transform* r = root->transform()->Find(ramp);
        ASSERT_TRUE(r) << ramp;
        EXPECT_EQ(r->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, TrackArt::kBridgeOrder);
    }
    EXPECT_TRUE(root->transform()->Find("BallReadyUpBridge")->gameObject()->GetComponent<BallReadyUpBridge>());
    EXPECT_TRUE(root->transform()->Find("BallReadyDownBridge")->gameObject()->GetComponent<BallReadyDownBridge>());
    std::vector<EndControl*> ends = root->GetComponentsInChildren<EndControl>();
    ASSERT_EQ(ends.size(), 1u);
    // The end object hangs two levels below its track, with the hole object in between.
    EXPECT_EQ(ends[0]->transform()->parent()->parent(), tracks[1]->transform());
    EXPECT_EQ(ends[0]->transform()->localPosition(), (Vec3{0, -0.3f, 0}));
}

// A tunnel is drawn along the road it covers, an arch at each end facing out; a box no road runs through keeps the
// plain roof.
TEST_F(FurnitureTest, ATunnelIsAVaultAlongItsRoadWithAnArchAtEachEnd) {
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    auto layout = LevelLayout::Load(LevelLayout::PathFor(false, 28));  // the tunnel spiral
    ASSERT_TRUE(layout);
    LayoutZone stray;
    stray.box = {{0, 6}, {1, 1}, 0};
    // Added last, so its object comes second in the search below: tunnels[0] is the shipped tunnel
    // and tunnels[1] this stray box.
    layout->zones.push_back(stray);
    GameObject* root = layout->Build(nullptr);
    std::vector<engine::Transform*> tunnels;
    for (HideCollision* z : root->GetComponentsInChildren<HideCollision>())
        if (z->gameObject()->name == "HideCollision") tunnels.push_back(z->transform());
    ASSERT_EQ(tunnels.size(), 2u);
    engine::Transform* vault = tunnels[0]->Find("vault");
    ASSERT_TRUE(vault);
    auto* mesh = vault->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->sprite);
    EXPECT_GT(mesh->sortingOrder, 600) << "over every marble";
    const CurveCreator* track = root->GetComponentsInChildren<CurveCreator>()[0];
    for (const char* end : {"mouth in", "mouth out"}) {
        engine::Transform* mouth = vault->Find(end);
        ASSERT_TRUE(mouth) << end;
        // Each arch sits on the road.
        float nearest = 1e9f;
        for (const Vec3& p : track->SetOfPoints) nearest = std::min(nearest, Vec3::distance(p, mouth->position()));
        // The distance is taken to the track's points and not to the line between them, so the
        // limit leaves room for an arch that falls between two points.
        EXPECT_LT(nearest, 0.11f) << end;
    }
    // Vault and roof are alternatives: without a road there is no direction to lay a vault along.
    EXPECT_FALSE(tunnels[1]->Find("vault"));
    EXPECT_TRUE(tunnels[1]->Find("roof"));
    GameObject::Destroy(root);
}

// A marble rolled down the shipped layouts meets their furniture where the track runs through it.
TEST_F(FurnitureTest, ShippedFurnitureActsOnAMarbleRollingItsTrack) {
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    struct Case {
        int layout;
        std::size_t track;
        std::vector<std::string> meets;
        bool underIsDrawnBelow;  // a bridge lowers the marble it hides
    } cases[] = {
        {26, 0, {"ball under off", "ball up off"}, true},  // the bridge loop
        {28, 0, {"ball off"}, true},                       // the tunnel spiral
        {30, 0, {"ball up off"}, true},                    // the crossing
        {30, 1, {"ball under off"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layout);
        auto layout = LevelLayout::Load(LevelLayout::PathFor(false, k.layout));
        ASSERT_TRUE(layout);
        GameObject* root = layout->Build(nullptr);
        CurveCreator* track = root->GetComponentsInChildren<CurveCreator>()[k.track];
        // Order 301 sits just above the 300 line. Going under a bridge drops it to 1, clearly
        // below, and going over needs no lasting lift, so the marble should finish at 301 again.
        BallControl* ball = Marble(track->SetOfPoints.front(), "ball", 301);
        ball->ccObject = track;
        auto* roller = GameObject::Create("roller")->AddComponent<Roller>();
        roller->ball = ball;
        int frames = 0;
        // Stops short of the end of the track. The cap of 2000 frames turns a marble that no
        // longer advances into a failed assertion instead of an endless loop.
        for (; frames < 2000 && ball->c < static_cast<int>(track->SetOfPoints.size()) - 2; ++frames) eng->RunFrames(1);
        ASSERT_LT(frames, 2000);
        // Checks only that these names turned up somewhere along the way; other names may appear
        // as well.
        for (const std::string& name : k.meets) EXPECT_TRUE(roller->names.count(name)) << name;
        // Says something only where "ball under off" was met, because the flag keeps its initial
        // true otherwise.
        EXPECT_EQ(roller->underDrawnBelow, k.underIsDrawnBelow);
        EXPECT_TRUE(roller->upOnDeck);
        // By now the marble has left the furniture it met, so name, order and shadow must be back
        // as they were at the start.
        EXPECT_EQ(Name(ball), "ball");
        EXPECT_EQ(Order(ball), 301);
        EXPECT_EQ(Shadow(ball), -1);
        GameObject::Destroy(roller->gameObject());
        GameObject::Destroy(ball->gameObject());
        GameObject::Destroy(root);
        // One frame lets the destroyed track, marble and roller go before the next layout is
        // built.
        eng->RunFrames(1);
    }
}

// Points the asset root at a temporary directory, so a test decides exactly which layout files
// exist.
class GameLevelControlTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        engine::Assets::SetRoot(dir.path());
    }

    // A one-track layout whose name tells which file it came from.
    void Write(const std::string& path, const std::string& name) {
        // Paths are relative to the asset root and carry no extension: "layouts/normal/2" becomes
        // layouts/normal/2.json.
        std::filesystem::path file = dir.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"name": ")" << name
                            << R"(", "tracks": [{"interval": 0.1, "SetOfPoints": [[0, 0], [0.1, 0]]}],)"
                            << R"( "cannon": {"spots": [[0, 0]]}})";
    }

    GameLevelControl* Load(int mode, int levelId) {
        // The choice travels through statics that the component reads as it is added, so both are
        // set first. The layout is ready on return, with no frame run. In the cases below mode 0
        // plays the normal layouts and mode 1 the endless ones.
        GameBean::selectGameMode = mode;
        GameBean::currentLevelID = levelId;
        return GameObject::Create("GameLevel")->AddComponent<GameLevelControl>();
    }

    engine::testing_support::TempDir dir;
};

TEST_F(GameLevelControlTest, LoadsTheLevelsLayoutAndWrapsPastTheLast) {
    for (int n = 1; n <= 3; ++n) Write("layouts/normal/" + std::to_string(n), "normal " + std::to_string(n));
    Write("layouts/normal/5", "normal 5");  // after a gap: played by its own level only
    Write("layouts/endless/1", "endless 1");
    Write("layouts/endless/2", "endless 2");
    // Level ids count from 0 and files from 1, so id 2 plays file 3. An id without its own file
    // wraps over the unbroken run: with files 1 to 3, id 7 gives 7 mod 3 = 1, the second file. Id
    // 4 finds file 5 directly although it lies past the gap, and a negative id plays the first.
    struct Case {
        int mode, levelId;
        const char* plays;
        bool substituted;
    } cases[] = {
        {0, 0, "normal 1", false},  {0, 2, "normal 3", false}, {0, 3, "normal 1", true},  {0, 4, "normal 5", false},
        {0, 6, "normal 1", true},   {0, 7, "normal 2", true},  {0, -1, "normal 1", true}, {1, 0, "endless 1", false},
        {1, 1, "endless 2", false}, {1, 4, "endless 1", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.mode) + "/" + std::to_string(k.levelId));
        // Cleared for each case, so the count below belongs to this load alone: one message when
        // another layout stands in, none when the level has its own.
        infos.clear();
        GameLevelControl* level = Load(k.mode, k.levelId);
        ASSERT_TRUE(level->layout);
        EXPECT_EQ(level->layout->name, k.plays);
        EXPECT_EQ(infos.size(), k.substituted ? 1u : 0u);
        ASSERT_TRUE(level->layoutRoot);
        EXPECT_EQ(level->layoutRoot->transform()->parent(), level->transform());
        ASSERT_EQ(level->Tracks().size(), 1u);
        GameObject::Destroy(level->gameObject());
    }
    // Standing in with another layout is reported as information and must not count as an error.
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameLevelControlTest, AMissingFirstLayoutDoesNotHideTheOthers) {
    Write("layouts/normal/2", "normal 2");
    Write("layouts/normal/3", "normal 3");
    Write("layouts/normal/5", "normal 5");
    // The run begins at the first file that exists and stops at the next gap, which leaves 5 out.
    EXPECT_EQ(GameLevelControl::Layouts(false), (std::vector<int>{2, 3}));
    // Wrapping picks from the run {2, 3} by position, not by file number: id 3 wants the absent
    // file 4, and 3 mod 2 = 1 gives "normal 3". Id 0 wants the absent file 1 and gets the run's
    // first entry.
    struct Case {
        int levelId;
        const char* plays;
    } cases[] = {{0, "normal 2"}, {1, "normal 2"}, {2, "normal 3"}, {3, "normal 3"},
                 {4, "normal 5"}, {5, "normal 3"}, {-5, "normal 2"}};
    for (const Case& k : cases) {
        GameLevelControl* level = Load(0, k.levelId);
        ASSERT_TRUE(level->layout) << k.levelId;
        EXPECT_EQ(level->layout->name, k.plays) << k.levelId;
        GameObject::Destroy(level->gameObject());
    }
}

TEST_F(GameLevelControlTest, ABrokenLayoutReturnsToTheLobby) {
    // copy_file does not create folders, and no Write() call has made this one.
    std::filesystem::create_directories(dir.path() / "layouts/normal");
    std::filesystem::copy_file(MC_FIXTURES_DIR "/track/bad_layout.json", dir.path() / "layouts/normal/1.json");
    std::vector<std::string> built;
    // This builder only records its name and the test never loads it, so its appearance shows that
    // the failed load asked for the lobby.
    engine::SceneManager::Register("Level", [&](engine::SceneBuildContext&) { built.push_back("Level"); });
    engine::SceneManager::Register("Game", [&](engine::SceneBuildContext&) {
        built.push_back("Game");
        Load(0, 0);
    });
    engine::SceneManager::LoadScene("Game");
    eng->RunFrames(3);
    // The exact list also rules out a second attempt at "Game".
    EXPECT_EQ(built, (std::vector<std::string>{"Game", "Level"}));
    ASSERT_TRUE(engine::SceneManager::GetActiveScene());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Level");
}

TEST_F(GameLevelControlTest, BuildsAtTheWorldOriginWhereverTheLoaderStands) {
    Write("layouts/normal/1", "normal 1");
    GameBean::currentLevelID = 0;
    GameObject* go = GameObject::Create("GameLevel");
    go->transform()->setPosition({3, -2, 0});
    go->transform()->setLocalScale({2, 2, 1});
    // Load() is not used here because the layout is built as the component is added, so the object
    // must be moved and scaled beforehand.
    auto* level = go->AddComponent<GameLevelControl>();
    ASSERT_TRUE(level->layoutRoot);
    // The root is a child of the loader and would inherit its offset and doubled scale, so these
    // world values hold only if the build cancels them. Otherwise marbles would follow track
    // points that no longer match the drawn track.
    EXPECT_EQ(level->layoutRoot->transform()->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(level->layoutRoot->transform()->lossyScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(level->Tracks()[0]->SetOfPoints[1], (Vec3{0.1f, 0, 0}));
}

TEST_F(GameLevelControlTest, ABrokenOrMissingLayoutLeavesTheLevelEmpty) {
    Write("layouts/normal/1", "normal 1");
    std::filesystem::copy_file(MC_FIXTURES_DIR "/track/bad_layout.json", dir.path() / "layouts/normal/2.json");
    GameLevelControl* broken = Load(0, 1);
    EXPECT_FALSE(broken->layout);
    EXPECT_FALSE(broken->layoutRoot);
    EXPECT_TRUE(broken->Tracks().empty());
    bool named = false;
    // A single message has to name both the file and the faulty key; two messages with one each
    // would not do.
    for (const std::string& e : errors)
        named =
            named || (e.find("layouts/normal/2") != std::string::npos && e.find("SetOfPoints") != std::string::npos);
    EXPECT_TRUE(named);

    // Drops the messages about the broken layout, so the count below covers the missing one alone.
    errors.clear();
    GameLevelControl* none = Load(1, 0);  // no endless layouts at all
    EXPECT_FALSE(none->layout);
    EXPECT_TRUE(none->Tracks().empty());
    EXPECT_EQ(errors.size(), 1u);
    // Both empty levels are still in place, so updating without a layout has to work for a couple
    // of frames.
    eng->RunFrames(2);
}

}  // namespace
