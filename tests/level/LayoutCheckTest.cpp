// The field clear of the interface, and crossings that pass over one another, for every shipped layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineSetup.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "gameplay/track/LayoutCheck.h"
#include "gameplay/track/LevelLayout.h"

namespace {

// A window size in pixels, handed to LayoutCheck::ViewFor. Only its shape changes the visible
// field: the half-height stays 6.8 units, so the half-width is 12.09 at 1280x720, 14.73 at
// 2340x1080 and 8.5 at 1280x1024.
struct Size {
    int w, h;
};
// A 16:9 window, the widest phone shape and the squarest desktop one.
const Size kSizes[] = {{1280, 720}, {2340, 1080}, {1280, 1024}};

// Every layout the game ships, as asset paths ("layouts/normal/3"), whatever their numbers.
std::vector<std::string> ShippedLayouts() {
    std::vector<std::string> out;
    // Both sets are read from disk, so a new .json file is checked without a change here. The
    // extension is dropped because LevelLayout::Load is given the path without it.
    for (const char* set : {"normal", "endless"})
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(MC_ASSETS_DIR) / "layouts" / set))
            if (e.path().extension() == ".json")
                out.push_back(std::string("layouts/") + set + "/" + e.path().stem().string());
    // Directory iteration has no set order; sorting keeps failure output the same from run to run.
    // The order is by text, so "normal/10" comes before "normal/2".
    std::sort(out.begin(), out.end());
    return out;
}

// Puts each report on its own indented line. No reports give an empty string, so the result serves
// both as a failure message and as the text the tables search for an expected part.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

class LayoutCheckTest : public ::testing::Test {
protected:
    // The same folder ShippedLayouts lists, so the paths it returns resolve when LevelLayout::Load
    // gets them.
    void SetUp() override { engine::Assets::SetRoot(MC_ASSETS_DIR); }

    CheckedView View(Size s) {
        std::string error;
        CheckedView v = LayoutCheck::ViewFor(s.w, s.h, error);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // can't be used in a function that returns one. A failed measurement is recorded and the
        // test goes on.
        EXPECT_EQ(error, "");
        return v;
    }

    static LevelLayout Parse(const std::string& text) {
        std::string error;
        auto layout = LevelLayout::Parse(text, "fixture", error);
        EXPECT_TRUE(layout) << error;
        // Text that doesn't parse fails the test at the line above, then yields an empty layout
        // instead of dereferencing an empty result, so the remaining cases of a table still run.
        return layout ? *layout : LevelLayout{};
    }

    engine::Engine eng;
};

// A straight track from a to b sampled every 0.1, as a layout's JSON.
std::string Track(float ax, float ay, float bx, float by) {
    const float len = std::hypot(bx - ax, by - ay);
    // Truncated to whole steps, so the real spacing is slightly over 0.1: (-5, -3) to (5, 3) is
    // 11.66 long, giving 116 steps of about 0.1005. The ends must be at least 0.1 apart, as n is
    // the divisor below.
    const int n = static_cast<int>(len / 0.1f);
    std::string pts;
    // Runs through n inclusive, so the first point is a and the last is b. The cases below rely on
    // it when they expect SetOfPoints[0] at the start and the end hole at b.
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        pts += (i ? "," : "") + std::string("[") + std::to_string(ax + (bx - ax) * t) + "," +
               std::to_string(ay + (by - ay) * t) + "]";
    }
    return R"({"interval": 0.1, "SetOfPoints": [)" + pts + "]}";
}

}  // namespace

TEST_F(LayoutCheckTest, TheInterfaceBoxesComeFromTheHudLaidOutAtEachSize) {
    for (Size s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        CheckedView v = View(s);
        // An ASSERT because the boxes are read by index below; the order of the list, with the
        // score panel at 0 and the pause button at 4, is part of what is tested.
        ASSERT_EQ(v.hud.size(), 7u);
        // The view is the camera's: 6.8 units above and below the middle, the width following the window.
        EXPECT_NEAR(v.screen.maxY, 6.8f, 1e-4f);
        EXPECT_NEAR(v.screen.maxX, 6.8f * static_cast<float>(s.w) / static_cast<float>(s.h), 1e-3f);
        const FieldRect& score = v.hud[0].rect;
        EXPECT_EQ(v.hud[0].name, "score panel");
        // Top-left, a little in from the corner; the pause button hangs at the right edge below the counters.
        EXPECT_LT(score.minX, v.screen.minX + 0.5f);
        EXPECT_GT(score.maxY, v.screen.maxY - 0.5f);
        // The y axis points up, so this asks the panel to reach down more than 1.2 units from the
        // top edge, below y = 5.6. A box of no height in the corner would pass the two checks
        // above but not this one.
        EXPECT_LT(score.minY, v.screen.maxY - 1.2f);
        const FieldRect& pause = v.hud[4].rect;
        EXPECT_EQ(v.hud[4].name, "pause button");
        EXPECT_GT(pause.maxX, v.screen.maxX - 0.5f);
        // The 0.2 lets the button's top overlap the bottom of box 1 slightly.
        EXPECT_LT(pause.maxY, v.hud[1].rect.minY + 0.2f);
    }
}

// The boxes are those of the size asked for even while a window of another size is drawn to: the track editor
// runs the check inside the game.
TEST_F(LayoutCheckTest, TheBoxesFollowTheSizeAskedForNotTheWindowDrawnTo) {
    // Measured before any backend is installed, as the reference for the second measurement.
    const CheckedView alone = View({2340, 1080});
    engine::InstallStandardSystems(eng);
    engine::HeadlessRenderBackend window(1280, 720);
    engine::RenderSystem::instance()->Install(&window, nullptr, nullptr);
    const CheckedView drawn = View({2340, 1080});
    // Uninstalled before the first ASSERT: a failing ASSERT leaves the function, and the render
    // system would keep a pointer to the backend on this stack frame.
    engine::RenderSystem::instance()->Install(nullptr, nullptr, nullptr);
    ASSERT_EQ(drawn.hud.size(), alone.hud.size());
    for (std::size_t i = 0; i < alone.hud.size(); ++i) {
        EXPECT_NEAR(drawn.hud[i].rect.minX, alone.hud[i].rect.minX, 1e-4f) << alone.hud[i].name;
        EXPECT_NEAR(drawn.hud[i].rect.maxY, alone.hud[i].rect.maxY, 1e-4f) << alone.hud[i].name;
    }
    // Canvas::screenSize is static, shared by the measurement and the running window. Measuring at
    // 2340x1080 has to put the window's 1280x720 back, or the game's own interface would be laid
    // out for the wrong size.
    EXPECT_EQ(engine::Canvas::screenSize(), (engine::Vec2{1280, 720})) << "the window's layout stayed measured";
}

TEST_F(LayoutCheckTest, EveryShippedLayoutIsClearOfTheInterfaceAndOnScreenAtEverySize) {
    // The views don't depend on the layout, so each size is measured once and reused for all
    // layouts.
    std::vector<CheckedView> views;
    for (Size s : kSizes) views.push_back(View(s));
    const std::vector<std::string> layouts = ShippedLayouts();
    // With no layouts found the loop would check nothing and the test would pass.
    ASSERT_FALSE(layouts.empty());
    for (const std::string& path : layouts) {
        auto layout = LevelLayout::Load(path);
        ASSERT_TRUE(layout) << path;
        for (const CheckedView& v : views) {
            const auto problems = LayoutCheck::ScreenProblems(*layout, v);
            // EXPECT, so one run lists every offending layout and size instead of stopping at the
            // first.
            EXPECT_TRUE(problems.empty()) << path << Joined(problems);
        }
    }
}

TEST_F(LayoutCheckTest, EveryShippedLayoutCrossesOnlyOverBridgesOrThroughTunnelsAndKeepsTheCannonOffTheRoad) {
    for (const std::string& path : ShippedLayouts()) {
        auto layout = LevelLayout::Load(path);
        ASSERT_TRUE(layout) << path;
        // Takes no view: crossings and the cannon's place are matters of field units and don't
        // change with the window, so one pass per layout is enough.
        const auto problems = LayoutCheck::FieldProblems(*layout);
        EXPECT_TRUE(problems.empty()) << path << Joined(problems);
    }
}

TEST_F(LayoutCheckTest, NamesWhatIsUnderWhichBoxOrOffScreen) {
    // The two shapes tell the cases apart: x = -10.5 is inside the wide view, whose edge is at
    // -12.09, but outside the square one, whose edge is at -8.5. The rail's end at -9 falls
    // outside the square view the same way.
    const CheckedView wide = View({1280, 720}), square = View({1280, 1024});
    struct Case {
        const char* what;
        std::string layout;
        const CheckedView* view;
        std::string expected;  // part of the first report; "" for none
    } cases[] = {
        {"clear", R"({"tracks": [)" + Track(-6, 2, 6, -2) + R"(], "cannon": {"spots": [[0, -4]]}})", &square, ""},
        {"track under the score panel",
         R"({"tracks": [)" + Track(-8, 6, 6, 0) + R"(], "cannon": {"spots": [[0, -4]]}})", &wide,
         "tracks[0].SetOfPoints[0] at (-8.00, 6.00) is under the score panel at 1280x720"},
        {"hole under the pause button",
         R"({"tracks": [)" + Track(0, 0, 11.3f, 4.6f) + R"(], "cannon": {"spots": [[0, -4]]}})", &wide,
         "end hole of track 0 at (11.30, 4.60) is under the pause button"},
        {"track start off a squarer screen",
         R"({"tracks": [)" + Track(-10.5f, 0, 0, 0) + R"(], "cannon": {"spots": [[0, -4]]}})", &square,
         "tracks[0].SetOfPoints[0] at (-10.50, 0.00) is off screen at 1280x1024"},
        {"rail reaching off screen",
         R"({"tracks": [)" + Track(-6, 2, 6, 2) + R"(], "cannon": {"spots": [[0, -4]], "rail": [[-9, -4], [9, -4]]}})",
         &square, "cannon rail at (-9.00, -4.00) is off screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems = LayoutCheck::ScreenProblems(Parse(c.layout), *c.view);
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        } else {
            EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << Joined(problems);
            // A track running under a box is one report, not one per point.
            EXPECT_LE(std::count_if(problems.begin(), problems.end(),
                                    [](const std::string& p) { return p.rfind("tracks[0]", 0) == 0; }),
                      1)
                << Joined(problems);
        }
    }
}

TEST_F(LayoutCheckTest, ACrossingNeedsABridgeWithItsRampsOrATunnel) {
    // The tracks follow y = 0.6x and y = -0.6x, so they meet at the origin. At x = -1.7 track 0 is
    // at -1.02 and track 1 at 1.02, which is where the good bridge has its up and down ramps;
    // swapping the ramps puts each on the other track.
    const std::string tracks = "[" + Track(-5, -3, 5, 3) + "," + Track(-5, 3, 5, -3) + "]";
    const std::string bridge = R"({"overTrack": 0, "underTrack": 1, "cover": {"center": [0, 0], "size": [1.6, 1.6]},
        "readyUp": {"center": [-1.7, -1.02], "size": [0.6, 1.2]}, "readyDown": {"center": [-1.7, 1.02], "size": [0.6, 1.2]}})";
    // Covers the crossing point, yet the case below still expects the report: a zone of this kind
    // doesn't count as a bridge or tunnel.
    const std::string crossingZone =
        R"({"kind": "crossing", "underTrack": 1, "aboveTrack": 0, "box": {"center": [0, 0], "size": [1.4, 1.4]}})";
    struct Case {
        const char* what;
        // A JSON fragment spliced in before "cannon", so it is either empty or ends with its own
        // comma.
        std::string extra;
        std::string expected;
    } cases[] = {
        {"flat crossing", "", "tracks 0 and 1 cross at (0.00, 0.00) with no bridge or tunnel over the crossing"},
        {"a crossing zone draws flat", R"("zones": [)" + crossingZone + "],", "with no bridge or tunnel"},
        {"bridge with ramps", R"("bridges": [)" + bridge + "],", ""},
        {"tunnel", R"("zones": [{"kind": "hide", "box": {"center": [0, 0], "size": [2, 2]}}],)", ""},
        {"bridge elsewhere",
         R"("bridges": [{"overTrack": 0, "underTrack": 1, "cover": {"center": [3, 0], "size": [1, 1]},
            "readyUp": {"center": [-1.7, -1.02], "size": [0.6, 1.2]}, "readyDown": {"center": [-1.7, 1.02], "size": [0.6, 1.2]}}],)",
         "bridges[0]: no crossing of its tracks under the deck"},
        {"ramps swapped",
         R"("bridges": [{"overTrack": 0, "underTrack": 1, "cover": {"center": [0, 0], "size": [1.6, 1.6]},
            "readyUp": {"center": [-1.7, 1.02], "size": [0.6, 0.6]}, "readyDown": {"center": [-1.7, -1.02], "size": [0.6, 0.6]}}],)",
         "bridges[0]: its up ramp (readyUp) is not on track 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems = LayoutCheck::FieldProblems(
            Parse(R"({"tracks": )" + tracks + "," + c.extra + R"("cannon": {"spots": [[0, -5]]}})"));
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        } else {
            // Looks for the text anywhere in the reports, so a case may raise other reports as
            // well.
            EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << Joined(problems);
        }
    }
}

// A shot must be able to reach every track from every cannon spot: a track all in a tunnel, or all behind a sink,
// can never be cleared.
TEST_F(LayoutCheckTest, EveryTrackIsReachableFromEveryCannonSpot) {
    // The track lies at y = 3 from x = -4 to 4, with the cannon at (0, -3). The half tunnel covers
    // x from -4.2 to 0.2 and leaves the right part open; the full one covers -4.5 to 4.5. The sink
    // is a bar at y -0.5 to 0.5, wide enough to cut every straight line from the cannon to the
    // track.
    const std::string track = "[" + Track(-4, 3, 4, 3) + "]";
    struct Case {
        const char* what;
        const char* zones;
        bool reachable;
    } cases[] = {
        {"open", "[]", true},
        {"half in a tunnel", R"([{"kind": "hide", "box": {"center": [-2, 3], "size": [4.4, 2]}}])", true},
        {"all in a tunnel", R"([{"kind": "hide", "box": {"center": [0, 3], "size": [9, 2]}}])", false},
        {"behind a sink", R"([{"kind": "sink", "box": {"center": [0, 0], "size": [12, 1]}}])", false},
        {"a crossing zone hides nothing", R"([{"kind": "crossing", "underTrack": 0, "aboveTrack": 0,
            "box": {"center": [0, 3], "size": [9, 2]}}])",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems = LayoutCheck::FieldProblems(
            Parse(R"({"tracks": )" + track + R"(, "zones": )" + c.zones + R"(, "cannon": {"spots": [[0, -3]]}})"));
        // Only this one report decides the case; other problems the fixture may raise don't count.
        const bool flagged = Joined(problems).find("cannon.spots[0] at (0.00, -3.00) reaches no stretch of track 0") !=
                             std::string::npos;
        EXPECT_EQ(flagged, !c.reachable) << Joined(problems);
    }
}

TEST_F(LayoutCheckTest, TheCannonStandsAndSlidesOffTheRoad) {
    // The road runs along y = 0. A spot 1.3 away is clear and one 1.0 away is not, so the required
    // distance lies between them. The rail cases keep their spot at y = -3, so the report can only
    // come from the rail.
    const std::string track = "[" + Track(-6, 0, 6, 0) + "]";
    struct Case {
        const char* what;
        const char* cannon;
        const char* expected;
    } cases[] = {
        {"spot clear", R"({"spots": [[0, -1.3]]})", ""},
        {"spot on the road", R"({"spots": [[2, -1.0]]})", "cannon.spots[0] at (2.00, -1.00) stands on track 0"},
        {"rail clear", R"({"spots": [[0, -3]], "rail": [[-4, -3], [4, -3]]})", ""},
        {"rail on the road", R"({"spots": [[0, -3]], "rail": [[-4, -0.8], [4, -0.8]]})", "cannon rail at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems =
            LayoutCheck::FieldProblems(Parse(R"({"tracks": )" + track + R"(, "cannon": )" + c.cannon + "}"));
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        } else {
            EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << Joined(problems);
        }
    }
}
