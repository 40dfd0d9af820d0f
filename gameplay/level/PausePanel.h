#pragma once
// The pause panel (ui/PausePanel.json) with its music and sound switches and the ways back: resume, replay, quit.
// A component of the level controller's object, added with it by GameHUDControl::AddTo.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Animation;
class Toggle;
}  // namespace engine

class GameHUDControl;

class PausePanel : public engine::Component {
public:
    static constexpr const char* kPauseFile = "ui/PausePanel.json";

    bool BindPause(const engine::UiTree& ui);

    engine::UiTree pauseUi;
    engine::Handle<engine::GameObject> p_pause;
    engine::Animation* anim_pause = nullptr;
    engine::Toggle *toggle_music = nullptr, *toggle_sound = nullptr;

    void showPause();
    void click_closePause();
    void click_pauseQuit();
    bool pausePanelShown() const;
    // The switches: the setting is saved and music or sound stops or comes back.
    void showMusicSwitch(bool isOn);
    void showSoundSwitch(bool isOn);

    GameHUDControl& level() const { return *level_; }

private:
    friend class GameHUDControl;
    GameHUDControl* level_ = nullptr;
};
