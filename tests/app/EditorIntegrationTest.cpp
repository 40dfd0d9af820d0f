// The track editor as a player meets it: Play starts the level row on the edited track and its end comes back to
// the editor with the document as it was; Back with unsaved changes asks first; a saved layout plays as --layout
// plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/EditorControl.h"
#include "app/Scenes.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/LoadScene.h"
#include "data/TaskProgress.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "gameplay/level/GameHUDControl.h"
#include "gameplay/track/GameLevelControl.h"
#include "support/TempDir.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::GameObject;

class EditorIntegration : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        engine::Application::setPersistentDataPath(dir.path().string());
    }
    void OpenEditor() {
        StartEngine();
        RegisterScenes();
        SetStartScene(EditorSceneName());
        engine::SceneManager::BuildNow(FirstSceneName(), false);
        ASSERT_TRUE(RunUntil([this] { return Editor() != nullptr; }, 600)) << "the editor did not open";
    }
    EditorControl* Editor() const {
        GameObject* go = GameObject::Find("EditorCanvas");
        return go ? go->GetComponent<EditorControl>() : nullptr;
    }
    GameLevelControl* Level() const {
        GameObject* go = GameObject::Find("GameLevel");
        return go ? go->GetComponent<GameLevelControl>() : nullptr;
    }
    void Click(const char* path) {
        GameObject* b = GameObject::Find(std::string("EditorCanvas/") + path);
        ASSERT_TRUE(b) << path;
        b->GetComponent<engine::Button>()->onClick.Invoke();
    }
    engine::testing_support::TempDir dir;
};

TEST_F(EditorIntegration, PlayStartsTheLevelRowOnTheEditedTrackAndItsEndComesBack) {
    OpenEditor();
    LayoutEditor& doc = EditorControl::Document();
    ASSERT_FALSE(doc.layout().tracks.empty());
    ASSERT_TRUE(doc.MovePoint(0, 3, {1.0f, 2.0f}));
    const std::string edited = doc.layout().ToJson();
    // The level row is a slider (dragged, or stepped with the arrows while focused).
    GameObject* row = GameObject::Find("EditorCanvas/LevelRow");
    ASSERT_TRUE(row);
    auto* slider = row->GetComponent<engine::Slider>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(slider->maxValue, static_cast<float>(GameData::instance().levelData.size()));
    slider->SetValue(2);
    EXPECT_EQ(EditorControl::LevelRow(), 2);
    Editor()->Play();
    ASSERT_TRUE(RunUntil([this] { return Level() && Level()->layout; }, 600)) << "no level started";
    EXPECT_EQ(Level()->layout->ToJson(), edited) << "the level does not play the edited track";
    EXPECT_EQ(GameBean::currentLevelID, 1) << "not the chosen level row";
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "layouts" / (doc.name() + "-unsaved.json")))
        << "unsaved changes were left only in memory while the level plays";

    // Every way out of the level (quit, next, replay) goes through the lobby's door, which leads back here.
    LoadScene::loadLobby();
    ASSERT_TRUE(RunUntil([this] { return Editor() != nullptr && !Level(); }, 600)) << "the level did not come back";
    EXPECT_EQ(EditorControl::Document().layout().ToJson(), edited);
    EXPECT_TRUE(EditorControl::Document().dirty()) << "coming back saved or dropped the changes";
    EXPECT_TRUE(LoadScene::returnScene.empty()) << "the lobby stays the editor";
    EXPECT_EQ(GameLevelControl::PlayedLayout(1), nullptr) << "the level row keeps playing the edited track";
}

// A win on an edited track is a trial: no stars, coins, keys or task progress for the real row it borrowed.
TEST_F(EditorIntegration, ATrialWinKeepsNothingAndComesBackWithItsScore) {
    OpenEditor();
    EditorControl::Document().MovePoint(0, 3, {1.0f, 2.0f});
    const int golds = GameBean::playerGolds, keys = GameBean::playerKeyNum;
    const int stars = GameBean::levelBeanList.at(0).levelStar;
    int raised = 0;
    TaskProgress::onProgress.Add([&raised](const std::string&, int) { ++raised; });
    Editor()->Play();
    ASSERT_TRUE(RunUntil([this] { return Level() && Level()->layout && GameHUDControl::instance; }, 600));
    EXPECT_TRUE(GameLevelControl::TrialPlay());
    TaskProgress::Raise("3", 5);                  // a marble destroyed mid-trial
    GameHUDControl::instance->currLevelStar = 3;  // a win that would store three stars and pay a key
    GameHUDControl::instance->showWin();
    ASSERT_TRUE(RunUntil([this] { return Editor() != nullptr && !Level(); }, 600)) << "the trial did not come back";
    EXPECT_FALSE(GameLevelControl::TrialPlay());
    EXPECT_EQ(GameBean::playerGolds, golds);
    EXPECT_EQ(GameBean::playerKeyNum, keys);
    EXPECT_EQ(GameBean::levelBeanList.at(0).levelStar, stars) << "the trial stored stars on the real row";
    EXPECT_EQ(raised, 0) << "the trial raised task progress";
    EXPECT_NE(Editor()->status().find(": 0"), std::string::npos) << Editor()->status();
    TaskProgress::Raise("3", 1);
    EXPECT_EQ(raised, 1) << "task progress stays held after the trial";
}

TEST_F(EditorIntegration, BackWithUnsavedChangesAsksAndSavingInTheQuestionKeepsThem) {
    OpenEditor();
    EditorControl* editor = Editor();
    ASSERT_TRUE(EditorControl::Document().AddSegment(0));
    editor->Back();
    eng->RunFrames(10);
    ASSERT_TRUE(editor->asking());
    Click("Confirm/Box/CancelButton");
    eng->RunFrames(10);
    EXPECT_FALSE(editor->asking());
    EXPECT_EQ(Editor(), editor) << "the editor left with unsaved changes";
    EXPECT_TRUE(EditorControl::Document().dirty());

    // Save in the question keeps them in the data folder and goes on.
    editor->Back();
    Click("Confirm/Box/SaveButton");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "layouts" / (EditorControl::Document().name() + ".json")));
    EXPECT_FALSE(EditorControl::Document().dirty());
    ASSERT_TRUE(RunUntil([this] { return Editor() == nullptr; }, 600)) << "saved, but the editor stayed";
}

// Without a pointer: Tab picks a handle, Shift held with an arrow moves it at a steady rate, one undo step a hold.
TEST_F(EditorIntegration, TabPicksAHandleAndShiftWithTheArrowsMovesIt) {
    OpenEditor();
    auto key = [](engine::Key k, bool down) {
        engine::Input::Push({down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp, {}, 0, k});
    };
    key(engine::Key::Tab, true);
    eng->RunFrames(1);
    key(engine::Key::Tab, false);
    eng->RunFrames(1);
    ASSERT_TRUE(Editor()->selected());
    const EditorHandle picked = *Editor()->selected();
    EXPECT_EQ(picked.kind, EditorHandle::Kind::ControlPoint) << "the first handle is the start";
    EXPECT_EQ(picked.index, 0);
    const std::string before = EditorControl::Document().layout().ToJson();
    key(engine::Key::Shift, true);
    eng->RunFrames(1);
    key(engine::Key::Right, true);
    eng->RunFrames(30);
    key(engine::Key::Right, false);
    key(engine::Key::Shift, false);
    eng->RunFrames(2);
    const engine::Vec2 moved = EditorControl::Document().layout().tracks[0].EvoPoint[0].xy();
    EXPECT_NEAR(moved.x - picked.at.x, EditorControl::kKeyMoveSpeed * 30 / 60, 0.15f);
    EXPECT_NEAR(moved.y, picked.at.y, 1e-4f);
    ASSERT_TRUE(EditorControl::Document().Undo());
    EXPECT_EQ(EditorControl::Document().layout().ToJson(), before) << "the hold was more than one step";
}

// What the editor saves is what --layout plays: the level row on the saved track, that row only; a broken file is
// refused with its name and field.
TEST_F(EditorIntegration, ASavedLayoutPlaysOnTheLevelRowItIsGiven) {
    LayoutEditor doc;
    engine::Assets::SetRoot(MC_ASSETS_DIR);
    std::string error, path;
    ASSERT_TRUE(doc.OpenAsset("layouts/normal/4", error)) << error;
    ASSERT_TRUE(doc.MovePoint(0, 0, {-6.0f, 4.0f}));
    ASSERT_TRUE(doc.SaveAs((dir.path() / "layouts").string(), "mine", path, error)) << error;
    ASSERT_TRUE(GameLevelControl::PlayLayoutFile(path, 2, error)) << error;
    StartLevel(2);
    ASSERT_TRUE(RunUntil([this] { return Level() && Level()->layout; }, 600));
    ASSERT_EQ(Level()->layout->tracks.size(), doc.layout().tracks.size());
    const auto& played = Level()->layout->tracks[0].SetOfPoints;
    const auto& saved = doc.layout().tracks[0].SetOfPoints;
    ASSERT_EQ(played.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_NEAR(played[i].x, saved[i].x, 1e-4f) << i;
    EXPECT_EQ(GameLevelControl::PlayedLayout(0), nullptr) << "another level row plays the file too";

    const auto bad = dir.path() / "bad.json";
    std::ofstream(bad) << R"({"tracks": [{"interval": 0.05, "SetOfPoints": [[0, 0], [1, 0]]}]})";
    EXPECT_FALSE(GameLevelControl::PlayLayoutFile(bad.string(), 0, error));
    EXPECT_NE(error.find(bad.string() + ": tracks[0].interval"), std::string::npos) << error;
}

}  // namespace
