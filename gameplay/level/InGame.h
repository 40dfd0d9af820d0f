#pragma once
// A self-contained in-level overlay for scenes that name their levels, menu and star scores themselves: pause,
// continue, reset and menu buttons, and a lose and a win screen, each played as an animation on this object before
// it acts. It keeps its own records per scene name ("0score", "0stars", "0win" + the scene's name).
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class InGame : public engine::Component {
public:
    std::string NameOfScene;  // this level's scene
    std::string NameOfNext;   // the next level's scene
    std::string NameOfMenu;
    int ScoreFor3Stars = 0;
    int ScoreFor2Stars = 0;
    // A sequence is running; the buttons wait for it.
    bool onceClick = false;
    engine::Text* TextOfProgress = nullptr;
    engine::Text* TextOfScore = nullptr;
    engine::Image* Stars = nullptr;
    engine::SpritePtr _3Stars;
    engine::SpritePtr _2Stars;

    static constexpr float kShortWait = 0.4f;
    static constexpr float kLongWait = 0.6f;

    void ClickToPause();
    void ClickToContinue();
    void ClickToReset();
    void ClickToMenu();
    void ToLose(int Progress);
    void ClickToLoseReset();
    void ClickToLoseMenu();
    void ToWin(int Score);
    void ClickToWinNext();
    void ClickToWinReset();
    void ClickToWinMenu();

    // The stars a score earns here (1 to 3).
    int StarsFor(int score) const;

private:
    // The sound, an optional time scale, the animation, the wait, then `then` (a scene to load, or none).
    void run(bool tapAlways, float timeScale, const char* animation, float wait, std::string load, bool pauseAfter);
    engine::Coroutine sequence(float wait, std::string load, bool pauseAfter);
};
