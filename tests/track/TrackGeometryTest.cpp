/*
 * Checks the track from three sides: how a marble's position is advanced, how Bezier control
 * points become evenly spaced samples, and how layout files are read and built into scene objects.
 * A place on the track is a point index c plus a fraction t of the spacing to the next point, and
 * moving changes both by carrying or borrowing. The movement tests share one fixture with a
 * straight ten-point track, so expected positions can be read off as c + t. Tests that load
 * layouts point the asset root at a temporary, fixture or shipped directory first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/track/BallControl.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/LevelLayout.h"
#include "gameplay/track/MarblePrefab.h"
#include "gameplay/track/ShadowControl.h"
#include "support/TempDir.h"
#include "support/game/GameTestFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Returned in place of a position when a move ends on the last point or beyond it, or goes
// backward into the first spacing.
constexpr Vec3 kOff = CurveCreator::kOffTrack;

// A straight unit track, one marble from the prefab and a record of the marbles passed to the two
// off-track events.
class TrackGeometryTest : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
        auto* go = engine::GameObject::Create("CurveCreator");
        track = go->AddComponent<CurveCreator>();
        // Ten points one unit apart along +x.
        for (int i = 0; i < 10; ++i) track->SetOfPoints.push_back({static_cast<float>(i), 0, 0});
        track->interval = 1;
        track->onTrackEnd.Add([this](BallControl* b) { ended.push_back(b); });
        track->onBackOffTrack.Add([this](BallControl* b) { leftBack.push_back(b); });
        ball = eng->Instantiate(MarblePrefab::Create({}))->GetComponent<BallControl>();
    }
    Vec3 Move(int c, float t, float step, bool probe) {
        // Puts the same start into the marble and the arguments, because GetNewVector receives
        // both and leaves its result in the marble.
        ball->c = c;
        ball->t = t;
        return track->GetNewVector(ball, c, probe, step, t);
    }

    CurveCreator* track = nullptr;
    BallControl* ball = nullptr;
    std::vector<BallControl*> ended, leftBack;
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TrackConvertTo, OneMarbleWidthInWholeSpacingsAndRemainder) {
    struct Case {
        float interval;
        Vec2 expected;
    } cases[] = {{0.1f, {7, 0.02f}}, {0.3f, {2, 0.12f}}, {0.72f, {1, 0}}, {1.0f, {0, 0.72f}}};
    // At 0.3 two spacings make 0.6 and 0.12 remains; at 1.0 no whole spacing fits, so the entire
    // width is the remainder.
    for (const Case& k : cases) {
        Vec2 got = CurveCreator::ConvertTo(k.interval);
        EXPECT_EQ(got.x, k.expected.x) << k.interval;
        EXPECT_NEAR(got.y, k.expected.y, 1e-5f) << k.interval;
        // Whole spacings plus the remainder make one marble width.
        if (k.interval <= 0.72f) {
            EXPECT_NEAR(got.x * k.interval + got.y, 0.72f, 1e-5f);
        }
    }
}

// A spacing of zero can never add up to a marble width, so the result has no whole spacings and an
// error is logged.
TEST_F(TrackGeometryTest, ConvertToRefusesASpacingThatWouldNeverEnd) {
    EXPECT_EQ(CurveCreator::ConvertTo(0).x, 0);
    EXPECT_FALSE(errors.empty());
}

TEST(TrackPlacement, OneWidthBehindBorrowsAndAheadCarries) {
    Vec2 conv = CurveCreator::ConvertTo(0.1f);
    int c = 0;
    float t = 0;
    // The remainder 0.02 is 0.2 of a spacing: 0.1 - 0.2 goes below zero, so one more point is
    // borrowed and 10 - 7 - 1 = 2 keeps fraction 0.9.
    CurveCreator::OneWidthBehind(10, 0.1f, conv, 0.1f, c, t);
    EXPECT_EQ(c, 2);
    EXPECT_NEAR(t, 0.9f, 1e-5f);
    int c2 = 0;
    float t2 = 0;
    // Going ahead again, 0.9 + 0.2 = 1.1 carries into the next point: 2 + 7 + 1 = 10 with 0.1
    // left, the starting place.
    CurveCreator::OneWidthAhead(c, t, conv, 0.1f, c2, t2);
    EXPECT_EQ(c2, 10);
    EXPECT_NEAR(t2, 0.1f, 1e-5f);
    // No borrow needed: the fraction stays on the same point.
    CurveCreator::OneWidthBehind(10, 0.5f, conv, 0.1f, c, t);
    EXPECT_EQ(c, 3);
    EXPECT_NEAR(t, 0.3f, 1e-5f);
}

TEST_F(TrackGeometryTest, MovesAlongTheTrack) {
    struct Case {
        const char* what;
        int c;
        float t, step;
        bool probe;
        int wantC;
        float wantT;
        Vec3 wantPos;
        bool wantEnd, wantBackOff;
    } cases[] = {
        {"landing on fraction 1 moves to the next point", 2, 0.5f, 0.5f, false, 3, 0, {3, 0}, false, false},
        {"no carry leaves c alone", 2, 0.2f, 0.3f, false, 2, 0.5f, {2.5f, 0}, false, false},
        {"several carries", 2, 0.5f, 2.25f, false, 4, 0.75f, {4.75f, 0}, false, false},
        {"a probe stores its carry too", 2, 0.5f, 1.0f, true, 3, 0.5f, {3.5f, 0}, false, false},
        {"onto the last point is off-track, no event", 8, 0.5f, 1.0f, false, 9, 0.5f, kOff, false, false},
        {"past the last point fires the event", 9, 0.5f, 0.6f, false, 9, 0.1f, kOff, true, false},
        {"a probe past the end never fires", 9, 0.5f, 0.6f, true, 9, 0.1f, kOff, false, false},
        {"backward within the spacing", 5, 0.5f, -0.25f, false, 5, 0.25f, {5.25f, 0}, false, false},
        {"backward with a borrow", 5, 0.2f, -0.5f, false, 4, 0.7f, {4.7f, 0}, false, false},
        {"a backward probe keeps c", 5, 0.2f, -0.5f, true, 5, 0.7f, {4.7f, 0}, false, false},
        {"backward to index 0 leaves the track", 1, 0.5f, -0.7f, false, 0, 0.8f, kOff, false, true},
        {"backward inside the first spacing", 0, 0.5f, -0.1f, false, 0, 0.4f, kOff, false, true},
    };
    for (const Case& k : cases) {
        ended.clear();
        leftBack.clear();
        Vec3 pos = Move(k.c, k.t, k.step, k.probe);
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ball->c, k.wantC);
        EXPECT_NEAR(ball->t, k.wantT, 1e-5f);
        ExpectNear(pos, k.wantPos);
        EXPECT_EQ(ended.size(), k.wantEnd ? 1u : 0u);
        EXPECT_EQ(leftBack.size(), k.wantBackOff ? 1u : 0u);
        if (k.wantEnd) {
            EXPECT_EQ(ended[0], ball);
        }
    }
}

TEST_F(TrackGeometryTest, ZeroStepReturnsWhereTheMarbleIsAndCopiesTheFraction) {
    ball->transform()->setPosition({3.3f, 1, 0});
    ball->c = 6;
    // The index argument differs from the marble's own to show which one wins: with no step, c
    // stays 6 and the position comes from the transform, not from point 2.
    Vec3 pos = track->GetNewVector(ball, 2, false, 0, 0.4f);
    ExpectNear(pos, {3.3f, 1, 0});
    EXPECT_EQ(ball->c, 6);
    EXPECT_NEAR(ball->t, 0.4f, 1e-6f);
}

TEST_F(TrackGeometryTest, ProbeWithSaveAndRestoreLeavesTheMarbleWhereItWas) {
    ball->c = 4;
    ball->t = 0.5f;
    // A probe writes its carry into the marble, so callers have to save both fields and put them
    // back; from 4.5 a step of 2.75 ends at 7.25.
    int savedC = ball->c;
    float savedT = ball->t;
    Vec3 ahead = track->GetNewVector(ball, ball->c, true, 2.75f, ball->t);
    ball->c = savedC;
    ball->t = savedT;
    ExpectNear(ahead, {7.25f, 0});
    EXPECT_EQ(ball->c, 4);
    EXPECT_EQ(ball->t, 0.5f);
    EXPECT_TRUE(ended.empty());
}

TEST_F(TrackGeometryTest, PositionAheadIsWhereAProbeLands) {
    const struct {
        int c;
        float t, step;
    } cases[] = {{2, 0.5f, 0.25f}, {2, 0.5f, 0.5f}, {2, 0.5f, 3.75f}, {8, 0.9f, 0.2f}, {9, 0.5f, 2}, {0, 0, 0.01f}};
    for (const auto& k : cases) {
        ball->c = k.c;
        ball->t = k.t;
        // PositionAhead is given no marble, and both calls take their start from k, so the order
        // in which the two arguments are evaluated does not matter.
        ExpectNear(track->PositionAhead(k.c, k.t, k.step), track->GetNewVector(ball, k.c, true, k.step, k.t));
    }
    EXPECT_TRUE(ended.empty());
}

TEST_F(TrackGeometryTest, DistanceAlongTheTrack) {
    // 12.5 - 5.3 = 7.2 spacings of 0.1 make one marble width. Comparing a difference leaves the
    // zero point of DistanceOf open.
    track->interval = 0.1f;
    EXPECT_NEAR(track->DistanceOf(12, 0.5f) - track->DistanceOf(5, 0.3f), 0.72f, 1e-5f);
}

// A quarter circle of radius 5 as one Bezier segment, then a straight run.
std::vector<Vec3> ArcThenLine() {
    // 0.5523 times the radius is the usual handle length for approximating a quarter circle with a
    // cubic Bezier.
    const float k = 0.5523f * 5;
    return {{5, 0}, {5, k}, {k, 5}, {0, 5}, {-k, 5}, {-6, 5}, {-8, 5}};
}

TEST_F(TrackGeometryTest, SamplingSpacesPointsEvenly) {
    track->EvoPoint = ArcThenLine();
    track->CalculateLength(0.1f, nullptr);
    const auto& p = track->SetOfPoints;
    ASSERT_GT(p.size(), 100u);
    ExpectNear(p.front(), {5, 0});
    for (std::size_t i = 1; i < p.size(); ++i) {
        float d = Vec3::distance(p[i - 1], p[i]);
        ASSERT_GT(d, 0.098f) << i;
        ASSERT_LT(d, 0.102f) << i;
    }
    // Ends short of the last anchor by less than a spacing; the length estimate is close to pi * 5 / 2 + 8.
    EXPECT_LT(Vec3::distance(p.back(), {-8, 5}), 0.1f);
    EXPECT_NEAR(track->LengthOfBezier, engine::kPi * 2.5f + 8, 0.05f);
    EXPECT_EQ(track->interval, 0.1f);
}

TEST_F(TrackGeometryTest, SamplingPlacesPointsInWorldSpace) {
    track->transform()->setPosition({1, 2, 0});
    track->EvoPoint = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // Control points are local to the transform, so the curve start (0, 0) comes out at (1, 2) and
    // the third sample near x = 1 + 2 * 0.5 = 2.
    track->CalculateLength(0.5f, track->transform());
    ExpectNear(track->SetOfPoints.front(), {1, 2});
    // Points are accepted as soon as they are within 2% of the spacing.
    EXPECT_NEAR(track->SetOfPoints[2].x, 2, 0.04f);
    EXPECT_NEAR(track->SetOfPoints[2].y, 2, 1e-4f);
}

TEST_F(TrackGeometryTest, SpacingBelowATenthKeepsTheOldSamples) {
    std::vector<Vec3> before = track->SetOfPoints;
    track->EvoPoint = ArcThenLine();
    // A refused spacing still updates the length estimate to the new control points, so the length
    // check passes while the samples stay as they were.
    track->CalculateLength(0.05f, nullptr);
    EXPECT_EQ(track->SetOfPoints, before);
    EXPECT_GT(track->LengthOfBezier, 10);
}

TEST_F(TrackGeometryTest, PreviewSamplerStepsTheRequestedSpacing) {
    track->EvoPoint = {{0, 0}, {3, 0}, {7, 0}, {10, 0}};
    // The handles make the curve's speed uneven: a parameter of 0.1 lies at x = 0.928, so equal
    // parameter steps would miss the 0.02 tolerance.
    std::vector<Vec2> pts = track->CalculateEvenlySpacedPoints(1, 1);
    ASSERT_EQ(pts.size(), 11u);
    for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(pts[i].x, static_cast<float>(i), 0.02f);
    EXPECT_TRUE(track->CalculateEvenlySpacedPoints(0, 1).empty());
}

TEST_F(TrackGeometryTest, EditingControlPoints) {
    track->EvoPoint = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    track->AddToCurve();
    ASSERT_EQ(track->EvoPointCount(), 7);
    EXPECT_EQ(track->NumSegments(), 2);
    EXPECT_EQ(track->GetPoint(4), Vec3(4, -1));  // 2L - Q: the handle mirrors the old one
    EXPECT_EQ(track->GetPoint(5), Vec3(3, -1));
    EXPECT_EQ(track->GetPoint(6), Vec3(4, 0));  // one unit along +x

    // An anchor drags both its handles.
    track->SetPoint(3, {3, 2});
    // The anchor moved by (0, 2), and handles 2 and 4 move by the same amount.
    EXPECT_EQ(track->GetPoint(2), Vec3(2, 3));
    EXPECT_EQ(track->GetPoint(4), Vec3(4, 1));
    // A handle mirrors the other handle of its anchor.
    track->SetPoint(4, {5, 1});
    // Mirroring through the anchor (3, 2) gives 2 * (3, 2) - (5, 1) = (1, 3).
    EXPECT_EQ(track->GetPoint(2), Vec3(1, 3));
    track->SetPoint(2, {1, 4});
    EXPECT_EQ(track->GetPoint(4), Vec3(5, 0));

    track->Delete();
    EXPECT_EQ(track->EvoPointCount(), 4);
    EXPECT_EQ(track->LoopIndex(4), 0);
    EXPECT_EQ(track->GetPointsInSegment(0).size(), 4u);
}

TEST(LevelLayoutParse, BadInputNamesFileAndField) {
    // A valid cannon block, added so that the intended fault is the one reported in the track,
    // bridge and zone cases.
    const std::string ok = R"("cannon": {"spots": [[0, 0]]})";
    // field is the part of the message expected after the file name. 1e39 is valid JSON but
    // exceeds the float range; 4294967296 is 2^32 and would wrap to the valid-looking index 0 in
    // 32 bits; overTrack 1 is one past the single track; and two control points cannot make a
    // four-point segment.
    struct Case {
        std::string text, field;
    } cases[] = {
        {"{nope", "not valid JSON"},
        {"[]", "(top level)"},
        {"{" + ok + "}", "tracks: missing"},
        {R"({"tracks": [{"SetOfPoints": [[0,0],[1,0]]}], )" + ok + "}", "tracks[0].interval: missing"},
        {R"({"tracks": [{"interval": 0.05, "SetOfPoints": [[0,0],[1,0]]}], )" + ok + "}", "tracks[0].interval"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1]]}], )" + ok + "}", "tracks[0].SetOfPoints[1]"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,"a"]]}], )" + ok + "}",
         "tracks[0].SetOfPoints[1][1]"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]], "EvoPoint": [[0,0],[1,0]]}], )" + ok + "}",
         "tracks[0].EvoPoint"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]]}], "bridges": [{"overTrack": 1}], )" + ok + "}",
         "bridges[0].overTrack"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]]}], "zones": [{"kind": "pit"}], )" + ok + "}",
         "zones[0].kind"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]]}]})", "cannon.spots"},
        // Bounds: numbers finite as floats, points on the field, integers and sizes in range.
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1e39,0]]}], )" + ok + "}",
         "tracks[0].SetOfPoints[1][0]: expected a finite number"},
        {R"({"tracks": [{"interval": 1e9, "SetOfPoints": [[0,0],[1,0]]}], )" + ok + "}", "tracks[0].interval"},
        {R"({"tracks": [{"interval": 0.1, "roadWidth": 1e20, "SetOfPoints": [[0,0],[1,0]]}], )" + ok + "}",
         "tracks[0].roadWidth"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]]}], "bridges": [{"overTrack": 4294967296}], )" +
             ok + "}",
         "bridges[0].overTrack: out of range"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]]}], "zones": [{"kind": "hide", "box": )"
         R"({"center": [1e30, 0], "size": [1, 1]}}], )" +
             ok + "}",
         "zones[0].box.center"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]]}], "zones": [{"kind": "hide", "box": )"
         R"({"center": [0, 0], "size": [1e30, 1]}}], )" +
             ok + "}",
         "zones[0].box.size"},
    };
    for (const Case& k : cases) {
        std::string error;
        EXPECT_FALSE(LevelLayout::Parse(k.text, "bad.json", error)) << k.text;
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(k.field), std::string::npos) << error;
    }
}

TEST_F(TrackGeometryTest, TheGameLoadsOnlyLayoutsNearTheField) {
    engine::testing_support::TempDir dir;
    engine::Assets::SetRoot(dir.path());
    std::filesystem::create_directories(dir.path() / "layouts");
    const std::string cannon = R"("cannon": {"spots": [[0, 0]]})";
    const std::string far = std::to_string(LevelLayout::kFieldHalfWidth * LevelLayout::kPlayReach + 1);
    struct Case {
        std::string text, message;  // empty message: loads
    } cases[] = {
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1e30,0]]}], )" + cannon + "}",
         "layouts/t: tracks[0].SetOfPoints[1] at (1e+30, 0) is outside the field and its margin"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]]}], "cannon": {"spots": [[0, 1e9]]}})",
         "layouts/t: cannon.spots[0] at (0, 1e+09) is outside"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0,0],[1,0]]}], "group_buffPoint": [[-)" + far +
             R"(, 0]], )" + cannon + "}",
         "layouts/t: group_buffPoint[0] at"},
        // A chain may roll in from off screen.
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[-)" + std::to_string(LevelLayout::kFieldHalfWidth + 1) +
             R"(,0],[0,0]]}], )" + cannon + "}",
         ""},
    };
    for (const Case& k : cases) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before Load reads it. Load gets the path without .json.
        std::ofstream(dir.path() / "layouts/t.json") << k.text;
        errors.clear();
        auto layout = LevelLayout::Load("layouts/t");
        // The last case has points much farther apart than its interval and still loads: sample
        // spacing is not part of this check, and shipped files are tested for it separately.
        EXPECT_EQ(layout.has_value(), k.message.empty()) << k.text;
        if (k.message.empty()) continue;
        ASSERT_EQ(errors.size(), 1u) << k.text;
        EXPECT_NE(errors[0].find(k.message), std::string::npos) << errors[0];
    }
}

TEST_F(TrackGeometryTest, LoadingABadAssetLogsFileAndField) {
    engine::Assets::SetRoot(MC_FIXTURES_DIR);
    EXPECT_FALSE(LevelLayout::Load("track/bad_layout"));
    bool named = false;
    for (const std::string& e : errors)
        named = named || (e.find("track/bad_layout") != std::string::npos &&
                          e.find("tracks[0].SetOfPoints[1][1]") != std::string::npos);
    EXPECT_TRUE(named);
}

TEST_F(TrackGeometryTest, EveryShippedLayoutLoadsAndFitsTheField) {
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    for (bool endless : {false, true}) {
        int n = 0;
        // Levels are numbered from 1 and the scan stops at the first missing file, so a gap in the
        // numbering would leave later layouts unchecked; the minimum counts below catch an early
        // stop.
        while (engine::Assets::Exists(LevelLayout::PathFor(endless, n + 1))) {
            ++n;
            std::string path = LevelLayout::PathFor(endless, n);
            SCOPED_TRACE(path);
            auto layout = LevelLayout::Load(path);
            ASSERT_TRUE(layout);
            std::string why;
            EXPECT_TRUE(layout->FitsField(why)) << why;
            for (const LayoutTrack& t : layout->tracks)
                for (std::size_t i = 1; i < t.SetOfPoints.size(); ++i) {
                    float d = Vec3::distance(t.SetOfPoints[i - 1], t.SetOfPoints[i]);
                    ASSERT_NEAR(d, t.interval, t.interval * 0.025f) << i;  // 2% plus the rounding of the file
                }
        }
        EXPECT_GE(n, endless ? 2 : 12);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TrackGeometryTest, BuildCreatesATrackObjectPerTrack) {
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    auto layout = LevelLayout::Load(LevelLayout::PathFor(false, 24));  // the twin spirals
    ASSERT_TRUE(layout);
    // The test depends on this shipped level having two tracks, so it must change along with that
    // layout.
    ASSERT_EQ(layout->tracks.size(), 2u);
    engine::GameObject* root = layout->Build(nullptr);
    std::vector<CurveCreator*> tracks = root->GetComponentsInChildren<CurveCreator>();
    ASSERT_EQ(tracks.size(), 2u);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        EXPECT_EQ(tracks[i]->gameObject()->name, "CurveCreator");
        EXPECT_EQ(tracks[i]->SetOfPoints.size(), layout->tracks[i].SetOfPoints.size());
        // Child order matters here: the road comes first and its shadow second, one sorting step
        // lower.
        auto meshes = tracks[i]->gameObject()->GetComponentsInChildren<engine::MeshRenderer>();
        ASSERT_EQ(meshes.size(), 2u);  // road and its shadow
        EXPECT_FALSE(meshes[0]->positions().empty());
        EXPECT_EQ(meshes[1]->sortingOrder, meshes[0]->sortingOrder - 1);
        auto* hole = tracks[i]->gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_TRUE(hole);
        ExpectNear(hole->transform()->position(), tracks[i]->SetOfPoints.back());
        EXPECT_TRUE(hole->sprite);
    }
    // The shadows take the road's shape before their first frame.
    eng->RunFrames(1);
    for (CurveCreator* t : tracks) {
        auto meshes = t->gameObject()->GetComponentsInChildren<engine::MeshRenderer>();
        EXPECT_EQ(meshes[1]->positions(), meshes[0]->positions());
        EXPECT_EQ(meshes[1]->triangles(), meshes[0]->triangles());
    }
}

TEST_F(TrackGeometryTest, ShadowFollowsItsParentAtAFixedOffset) {
    auto* marble = engine::GameObject::Create("marble");
    auto* shadow = engine::GameObject::Create("shadow", marble->transform());
    // The offset stays in world axes. Turned with the parent by 90 degrees it would be (0.2, 0.1)
    // and end at (3.2, 4.1) instead of (3.1, 3.8).
    shadow->AddComponent<ShadowControl>()->setOffXY = {0.1f, -0.2f, 0};
    eng->RunFrames(1);
    marble->transform()->setPosition({3, 4, 0});
    marble->transform()->setEulerAngles({0, 0, 90});
    eng->RunFrames(1);
    ExpectNear(shadow->transform()->position(), {3.1f, 3.8f, 0});
}

}  // namespace
