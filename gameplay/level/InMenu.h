#pragma once
// A paged level menu for scenes that list their levels by scene name, ten plates a page: the total score, a sound
// switch, and plates showing each level's stars, with at most three levels without a win open. It reads the
// records the in-level overlay keeps ("0score", "0stars", "0win" + scene name) and keeps "Sound".
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

class InMenu : public engine::Component {
public:
    static constexpr int kPlates = 10;
    static constexpr int kOpenWithoutWin = 3;

    // This instance owns the menu (the level buttons carry instances of their own).
    bool ThisGlobal = false;
    // Deletes every preference, the game's save included, before the first frame: a development switch.
    bool CleanSavedPrefs = false;
    engine::Text* ScoreText = nullptr;
    engine::Text* SoundText = nullptr;
    std::vector<std::string> ListOfLevels;
    std::array<engine::Image*, kPlates> SetOfPlates{};
    std::array<engine::Text*, kPlates> SetOfLevelText{};
    engine::Handle<engine::GameObject> ButtonNext, ButtonBack;
    // 0-3: won with that many stars; 4: locked.
    std::array<engine::SpritePtr, 5> Stars{};
    int CountOfPages = 0;
    int CurrentPage = 0;
    int threeActive = kOpenWithoutWin;
    // The plate index a level button carries.
    int Clicked = 0;
    engine::AudioClipPtr Tap_to_play, Tap_to_level, Tap_to_next, Tap_to_back;
    // The menu's own source (its pitch follows the menu's moves).
    engine::AudioSource* audio = nullptr;

    void Start() override;
    void Exit();
    void Sound();
    void CalculateMain();
    void TapToPlay();
    void ReSet();
    void LocalClickToLevel();
    void ClickToLevel();
    void ClickToNextPage();
    void ClickToBackPage();

    // "SCORE: " and the total, in thousands with "k" above 1000.
    static std::string ScoreLabel(int total);

private:
    void showSound(int on);
    void play(const char* canvasAnimation, float pitch, const engine::AudioClipPtr& clip);
    engine::Coroutine after(float seconds, int pageStep);
    engine::Coroutine loadLater(std::string scene);
};
