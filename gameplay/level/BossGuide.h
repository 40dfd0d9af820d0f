#pragma once
// The level controller's part of a boss level (a component of its object, added by GameHUDControl::AddTo): the
// boss guide of ui/GameHUD.json, shown with the chain held the first time ever a boss level's chains end their start
// run, its continue button shown after 5 s; and the boss's health bar.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTree.h"

namespace engine {
class Image;
}

class GameHUDControl;

class BossGuide : public engine::Component {
public:
    static constexpr const char* kPref = "bossGuide";
    static constexpr float kContinueDelay = 5;

    engine::Handle<engine::GameObject> p_bossGuide, b_bossGudieContinue, t_bossContinue;
    // The health bar's view and its fill.
    engine::Handle<engine::GameObject> view_bossHp;
    engine::Image* i_hp = nullptr;

    // Bound by name with the rest of the interface.
    bool Bind(const engine::UiTree& ui);
    // The chains' start run is over: the guide in a boss level the first time ever.
    void onStartRunOver(int gameMode);
    void showBossGudie();
    void showBossGuideContinue();
    void click_closeBossGuide();
    // Hides the panel, its button and its text (the level start).
    void initBossGuide();
    bool bossGuideShown() const;

    GameHUDControl& level() const { return *level_; }

private:
    friend class GameHUDControl;
    engine::Coroutine continueLater();
    GameHUDControl* level_ = nullptr;
};
