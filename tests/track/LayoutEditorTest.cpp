// The track editor's document: its edits are the track's own authoring operations, saving writes what the loader
// reads back, undo and redo return exact layouts, and a bad file changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "gameplay/track/CurveCreator.h"
#include "gameplay/track/LayoutCheck.h"
#include "gameplay/track/LayoutEditor.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;
using engine::Vec3;

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LayoutEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(MC_ASSETS_DIR);
        std::string error;
        ASSERT_TRUE(doc.OpenAsset("layouts/normal/1", error)) << error;
    }
    void TearDown() override { engine::Assets::ResetForTests(); }

    engine::testing_support::TempDir dir;
    LayoutEditor doc;
    engine::Engine eng;  // the interface boxes of the check are laid out as objects
};

void ExpectSamePoints(const std::vector<Vec3>& a, const std::vector<Vec3>& b, float tolerance) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, tolerance) << i;
        EXPECT_NEAR(a[i].y, b[i].y, tolerance) << i;
    }
}

// Moving, adding and deleting points in the editor, then saving and loading the file, gives the track the same
// operations give applied in code.
TEST_F(LayoutEditorTest, EditsSavedAndLoadedGiveTheTrackTheOperationsGiveInCode) {
    CurveCreator expected;
    expected.EvoPoint = doc.layout().tracks[0].EvoPoint;
    const int anchor = 6, handle = 4;

    ASSERT_TRUE(doc.MovePoint(0, anchor, {1.5f, 2.0f}));
    ASSERT_TRUE(doc.MovePoint(0, handle, {-2.0f, 3.0f}));
    ASSERT_TRUE(doc.AddSegment(0));
    ASSERT_TRUE(doc.AddSegment(0));
    ASSERT_TRUE(doc.DeleteSegment(0));
    const int last = static_cast<int>(doc.layout().tracks[0].EvoPoint.size()) - 1;
    ASSERT_TRUE(doc.MovePoint(0, last, {-1.0f, -4.0f}));

    auto at = [](Vec2 p, const CurveCreator& c, int i) { return Vec3{p.x, p.y, c.EvoPoint[std::size_t(i)].z}; };
    expected.SetPoint(anchor, at({1.5f, 2.0f}, expected, anchor));
    expected.SetPoint(handle, at({-2.0f, 3.0f}, expected, handle));
    expected.AddToCurve();
    expected.AddToCurve();
    expected.Delete();
    expected.SetPoint(last, at({-1.0f, -4.0f}, expected, last));
    expected.CalculateLength(doc.layout().tracks[0].interval, nullptr);
    EXPECT_EQ(doc.layout().tracks[0].EvoPoint, expected.EvoPoint);
    ExpectSamePoints(doc.layout().tracks[0].SetOfPoints, expected.SetOfPoints, 0);
    EXPECT_TRUE(doc.dirty());

    std::string path, error;
    ASSERT_TRUE(doc.Save(dir.path().string(), path, error)) << error;
    EXPECT_EQ(path, (dir.path() / "1.json").string());
    EXPECT_FALSE(doc.dirty());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file was left behind";

    // The file is what the levels load: the loader reads it as it reads the shipped ones.
    std::string parseError;
    auto loaded = LevelLayout::Parse(Slurp(path), path, parseError);
    ASSERT_TRUE(loaded) << parseError;
    ExpectSamePoints(loaded->tracks[0].SetOfPoints, expected.SetOfPoints, 1e-4f);
    LayoutEditor again;
    ASSERT_TRUE(again.OpenFile(path, error)) << error;
    ExpectSamePoints(again.layout().tracks[0].SetOfPoints, expected.SetOfPoints, 1e-4f);
    EXPECT_EQ(again.name(), "1");
}

// Every step undoes to the exact layout before it and redoes to the one after; a drag is one step; a new change
// after an undo drops what could be redone.
TEST_F(LayoutEditorTest, UndoAndRedoReturnTheExactLayouts) {
    std::vector<std::string> states{doc.layout().ToJson()};
    const LevelLayout original = doc.layout();
    ASSERT_TRUE(doc.MovePoint(0, 3, {0.5f, 0.5f}));
    ASSERT_TRUE(doc.MovePoint(0, 3, {0.7f, 0.9f}, true));  // the same drag
    ASSERT_TRUE(doc.MovePoint(0, 3, {1.0f, 1.2f}, true));
    states.push_back(doc.layout().ToJson());
    ASSERT_TRUE(doc.AddSegment(0));
    states.push_back(doc.layout().ToJson());
    ASSERT_TRUE(doc.AddCannonSpot({4, -5}));
    states.push_back(doc.layout().ToJson());
    ASSERT_TRUE(doc.ToggleEndControl(0));
    states.push_back(doc.layout().ToJson());

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.layout().ToJson(), states[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_FALSE(doc.Undo()) << "undid past the opened layout";
    EXPECT_EQ(doc.layout().tracks[0].SetOfPoints, original.tracks[0].SetOfPoints) << "not the exact samples";
    EXPECT_EQ(doc.layout().tracks[0].EvoPoint, original.tracks[0].EvoPoint);
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(doc.layout().ToJson(), states[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(doc.Redo());
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.DeleteSegment(0));
    EXPECT_FALSE(doc.CanRedo()) << "a new change kept the old future";
}

// A file that does not load is refused with its name and the field, and nothing changes: the document, its unsaved
// edits, the file on disk.
TEST_F(LayoutEditorTest, ABrokenFileIsRefusedWithItsMessageAndNothingChanges) {
    ASSERT_TRUE(doc.MovePoint(0, 3, {0.5f, 0.5f}));
    const std::string before = doc.layout().ToJson();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{ not json", "bad.json: not valid JSON"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0, 0], [0, "x"]]}], "cannon": {"spots": [[0, 0]]}})",
         "bad.json: tracks[0].SetOfPoints[1][1]: expected a number"},
        {R"({"tracks": [{"interval": 0.1, "EvoPoint": [[0, 0], [1, 0], [2, 0]]}], "cannon": {"spots": [[0, 0]]}})",
         "bad.json: tracks[0].EvoPoint: expected 3n + 1 control points"},
        {R"({"tracks": [{"interval": 0.1, "SetOfPoints": [[0, 0], [900, 0]]}], "cannon": {"spots": [[0, 0]]}})",
         "bad.json: tracks[0].SetOfPoints[1]"},
    };
    const auto file = dir.path() / "bad.json";
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(doc.OpenFile(file.string(), error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find(file.string()), 0u) << "the message does not name the file: " << error;
        EXPECT_EQ(doc.layout().ToJson(), before);
        EXPECT_TRUE(doc.dirty()) << "the unsaved edits were dropped";
        EXPECT_EQ(Slurp(file), c.text) << "the bad file was touched";
    }
    std::string error;
    EXPECT_FALSE(doc.OpenFile((dir.path() / "missing.json").string(), error));
    EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
}

// The editor writes into the player's data, never into the game's assets, and only under a plain file name.
TEST_F(LayoutEditorTest, SavingRefusesTheAssetsAndUnsafeNames) {
    std::string path, error;
    const std::string shipped = Slurp(std::filesystem::path(MC_ASSETS_DIR) / "layouts/normal/1.json");
    EXPECT_FALSE(doc.Save((std::filesystem::path(MC_ASSETS_DIR) / "layouts/normal").string(), path, error));
    EXPECT_NE(error.find("does not write into the game's assets"), std::string::npos) << error;
    EXPECT_FALSE(doc.Save(MC_ASSETS_DIR "/layouts/../layouts", path, error)) << "a way round into the assets";
    EXPECT_EQ(Slurp(std::filesystem::path(MC_ASSETS_DIR) / "layouts/normal/1.json"), shipped);
    for (const char* name : {"../escape", "a/b", "", "x.json", "name with spaces"}) {
        EXPECT_FALSE(doc.SaveAs(dir.path().string(), name, path, error)) << name;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << name;
    }
    engine::Application::setPersistentDataPath(dir.path().string());
    EXPECT_EQ(LayoutEditor::SaveFolder(), (dir.path() / "layouts").string());
    ASSERT_TRUE(doc.SaveAs(LayoutEditor::SaveFolder(), "my-track_2", path, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "layouts/my-track_2.json"));
}

// A new layout is one to build on: it passes the whole check at every window shape, and it is not unsaved yet.
TEST_F(LayoutEditorTest, ANewLayoutPassesTheCheck) {
    std::vector<CheckedView> views;
    for (auto [w, h] : {std::pair{1280, 720}, {2340, 1080}, {1280, 1024}}) {
        std::string error;
        views.push_back(LayoutCheck::ViewFor(w, h, error));
        ASSERT_EQ(error, "");
    }
    doc.New();
    EXPECT_EQ(doc.Problems(views), std::vector<std::string>{});
    EXPECT_FALSE(doc.dirty());
    EXPECT_FALSE(doc.CanUndo());
    ASSERT_EQ(doc.layout().tracks.size(), 1u);
    EXPECT_GT(doc.layout().tracks[0].SetOfPoints.size(), 100u);
}

// Layout 9's crossing without its bridge is a problem placed where the roads cross; the bridge the editor adds over
// it (deck on the crossing, each ramp on its road) clears every problem of the crossing.
TEST_F(LayoutEditorTest, AnAddedBridgeCoversTheCrossingWithItsRampsOnTheRightRoads) {
    std::string error;
    ASSERT_TRUE(doc.OpenAsset("layouts/normal/9", error)) << error;
    ASSERT_EQ(doc.layout().bridges.size(), 1u);
    const Vec2 crossing = doc.layout().bridges[0].cover.center;
    EditorHandle deck{EditorHandle::Kind::BridgeCover, 0, 0, crossing};
    ASSERT_TRUE(doc.Remove(deck));
    const std::vector<LayoutMarker> markers = doc.Markers({});
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_NE(markers[0].text.find("cross at"), std::string::npos) << markers[0].text;
    EXPECT_LT(Vec2::distance(markers[0].at, crossing), 1.0f) << "the marker is not at the crossing";

    ASSERT_TRUE(doc.AddBridge());
    EXPECT_TRUE(LayoutCheck::FieldProblems(doc.layout()).empty()) << LayoutCheck::FieldProblems(doc.layout())[0];
    EXPECT_FALSE(doc.AddBridge()) << "a second bridge over a covered crossing";
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.layout().bridges.empty());
}

}  // namespace
