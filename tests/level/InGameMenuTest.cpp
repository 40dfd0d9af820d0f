// The scene-named overlay and level menu: the overlay's records per scene name, its busy flag and time scale, and
// the menu's total score, sound switch, pages and plates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/InGame.h"
#include "gameplay/level/InMenu.h"
#include "support/game/GameTestFixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

constexpr int kSecond = 60;

class InGameMenu : public game_test::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        StartEngine();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        GameTestFixture::TearDown();
    }
    InGame* Overlay() {
        GameObject* go = GameObject::Create("Overlay");
        go->AddComponent<engine::Animation>();
        auto* o = go->AddComponent<InGame>();
        o->NameOfScene = "Level3";
        o->NameOfNext = "Level4";
        o->NameOfMenu = "Menu";
        o->ScoreFor2Stars = 200;
        o->ScoreFor3Stars = 300;
        o->TextOfProgress = GameObject::Create("Progress")->AddComponent<engine::Text>();
        o->TextOfScore = GameObject::Create("Score")->AddComponent<engine::Text>();
        return o;
    }
    static void Won(const std::string& scene, int score, int stars) {
        PlayerPrefs::SetInt("0win" + scene, 1);
        PlayerPrefs::SetInt("0score" + scene, score);
        PlayerPrefs::SetInt("0stars" + scene, stars);
    }
};

struct WinCase {
    int before;  // -1: no record yet
    int score;
    int scoreAfter, starsAfter;
};

// A win keeps the better score and the better stars of the scene and marks it won.
TEST_F(InGameMenu, AWinKeepsTheBestScoreAndStarsOfItsScene) {
    const WinCase cases[] = {
        {-1, 150, 150, 1}, {-1, 250, 250, 2}, {-1, 300, 300, 3}, {400, 250, 400, 3}, {100, 320, 320, 3}};
    for (const WinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.score));
        PlayerPrefs::DeleteAll();
        if (c.before >= 0) Won("Level3", c.before, 3);
        InGame* o = Overlay();
        o->ToWin(c.score);
        EXPECT_EQ(o->TextOfScore->text, std::to_string(c.score));
        EXPECT_EQ(PlayerPrefs::GetInt("0scoreLevel3"), c.scoreAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("0starsLevel3"), c.starsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("0winLevel3"), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("0winLevel4"));
        GameObject::Destroy(o->gameObject());
        eng->RunFrames(1);
    }
}

// The buttons wait for a running sequence; the lose and win screens do not. Pause stops time after its animation,
// continue starts it again; reset loads the level's own scene.
TEST_F(InGameMenu, TheOverlayRunsOneSequenceAtATime) {
    engine::SceneManager::Register("Level3", [](engine::SceneBuildContext&) {});
    engine::SceneManager::Register("Menu", [](engine::SceneBuildContext&) {});
    InGame* o = Overlay();
    o->ClickToPause();
    EXPECT_TRUE(o->onceClick);
    o->ClickToMenu();  // ignored: the pause is still running
    eng->RunFrames(kSecond / 2);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(o->onceClick);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Menu"));

    o->ClickToContinue();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    o->ToLose(42);
    EXPECT_EQ(o->TextOfProgress->text, "Progress: 42%");
    eng->RunFrames(kSecond);
    EXPECT_FALSE(o->onceClick);

    o->ClickToLoseReset();
    eng->RunFrames(kSecond);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Level3"));
}

// The total counts won levels only and shows thousands as "k" above 1000; the sound switch is remembered.
TEST_F(InGameMenu, TheMenuTotalsWonLevelsAndRemembersSound) {
    Won("A", 1500, 3);
    Won("B", 1000, 2);
    PlayerPrefs::SetInt("0scoreC", 5000);  // played, never won
    GameObject* go = GameObject::Create("Main Camera");
    auto* menu = go->AddComponent<InMenu>();
    menu->ThisGlobal = true;
    menu->ListOfLevels = {"A", "B", "C"};
    menu->ScoreText = GameObject::Create("ScoreText")->AddComponent<engine::Text>();
    menu->SoundText = GameObject::Create("SoundText")->AddComponent<engine::Text>();
    eng->RunFrames(1);
    EXPECT_EQ(menu->ScoreText->text, "SCORE: 2k");
    EXPECT_EQ(menu->SoundText->text, "SOUND: ON");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 1);
    EXPECT_FALSE(engine::AudioListener::pause);
    menu->Sound();
    EXPECT_EQ(menu->SoundText->text, "SOUND: OFF");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
    EXPECT_TRUE(engine::AudioListener::pause);
    EXPECT_EQ(InMenu::ScoreLabel(1000), "SCORE: 1000");
    EXPECT_EQ(InMenu::ScoreLabel(2500), "SCORE: 2k");
}

// 25 levels make pages 0-2; a page shows won levels with their stars and at most three levels without a win in all;
// paging back opens again what the earlier pages leave of those three.
TEST_F(InGameMenu, ThePagesOpenWonLevelsAndAtMostThreeOthers) {
    std::vector<std::string> names;
    for (int i = 0; i < 25; ++i) names.push_back("L" + std::to_string(i));
    Won("L0", 100, 3);
    Won("L1", 100, 1);
    Won("L12", 100, 2);
    GameObject* go = GameObject::Create("Main Camera");
    auto* menu = go->AddComponent<InMenu>();
    menu->ThisGlobal = true;
    menu->ListOfLevels = names;
    for (int s = 0; s < 5; ++s) menu->Stars[static_cast<std::size_t>(s)] = std::make_shared<engine::Sprite>();
    for (int k = 0; k < InMenu::kPlates; ++k) {
        menu->SetOfPlates[static_cast<std::size_t>(k)] =
            GameObject::Create("Plate" + std::to_string(k))->AddComponent<engine::Image>();
        menu->SetOfLevelText[static_cast<std::size_t>(k)] =
            GameObject::Create("Number" + std::to_string(k))->AddComponent<engine::Text>();
    }
    menu->ButtonNext = GameObject::Create("Next");
    menu->ButtonBack = GameObject::Create("Back");
    eng->RunFrames(1);
    EXPECT_EQ(menu->CountOfPages, 2);

    auto shown = [&] {
        std::vector<int> out;
        for (int k = 0; k < InMenu::kPlates; ++k)
            if (menu->SetOfPlates[static_cast<std::size_t>(k)]->gameObject()->activeSelf())
                out.push_back(menu->CurrentPage * InMenu::kPlates + k);
        return out;
    };
    menu->TapToPlay();
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(menu->SetOfPlates[0]->sprite, menu->Stars[3]);
    EXPECT_EQ(menu->SetOfPlates[1]->sprite, menu->Stars[1]);
    EXPECT_EQ(menu->SetOfPlates[2]->sprite, menu->Stars[0]);
    EXPECT_EQ(menu->SetOfPlates[5]->sprite, menu->Stars[4]);
    EXPECT_EQ(menu->SetOfLevelText[2]->text, "3");
    EXPECT_FALSE(menu->ButtonBack->activeSelf());
    EXPECT_TRUE(menu->ButtonNext->activeSelf());

    menu->ClickToNextPage();
    eng->RunFrames(kSecond);
    EXPECT_EQ(shown(), (std::vector<int>{12})) << "the three were opened on page 0";
    menu->ClickToNextPage();
    eng->RunFrames(kSecond);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(menu->ButtonNext->activeSelf());
    for (int k = 5; k < InMenu::kPlates; ++k)
        EXPECT_FALSE(menu->SetOfPlates[static_cast<std::size_t>(k)]->gameObject()->activeSelf()) << "beyond the list";

    menu->ClickToBackPage();
    eng->RunFrames(kSecond);
    EXPECT_EQ(menu->CurrentPage, 1);
    EXPECT_EQ(shown(), (std::vector<int>{12})) << "pages 0's three levels without a win use up the three";
    menu->ClickToBackPage();
    eng->RunFrames(kSecond);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
