#pragma once
// Development staging for screenshots: once a level is in play, arms what no flow reaches yet (every special shot,
// every covering, the chain at the hole's edge, the result panels of a won, lost or endless level, the interface
// mid-level, a boss bullet on its way to the cannon, a bonus token of each kind with the score-buff marble and
// fireflies, scorpions walking back, the sandstorm) and holds the chains still, or fires the shot that closes a gap
// into a combo. Two stages set the level
// start up instead: every pre-level prop chosen (their presentation), and the win-streak event at streak level 3
// (its banner). One stage wins every level in turn (the debug panel's win, then the level the win moved on to),
// so a by-hand run goes through the levels in one process. Chosen with --stage NAME.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class GameHUDControl;
class ControlOfPl;

class StageControl : public engine::Component {
public:
    enum class Stage {
        Specials,
        Coverings,
        Danger,
        Won,
        Lost,
        Endless,
        Combo,
        Hud,
        Props,
        Streak,
        Stunned,
        Bonuses,
        Scorpions,
        Sandstorm,
        Wins
    };

    Stage stage = Stage::Specials;
    // The "wins" stage's pause on each win panel before the next level.
    static constexpr int kWinsPanelFrames = 60;
    // Marbles the first chain holds before a stage that works on the chain is applied.
    static constexpr int kMinMarbles = 18;
    // Marbles `stage` waits for: the result stages only need the level in play, since some levels' chains stay
    // below kMinMarbles for a long time after their entry rush.
    static int MarblesNeeded(Stage stage);

    static bool Parse(std::string_view name, Stage& out);
    static std::vector<std::string> Names();
    // Makes the object that waits for the level and stages it (kept across scene loads).
    static void Install(Stage stage);

    void Update() override;

private:
    bool applied_ = false;
    bool apply(GameHUDControl& hud, ControlOfPl& shooter);
    void stageSpecials(GameHUDControl& hud, ControlOfPl& shooter);
    void stageCoverings(GameHUDControl& hud, ControlOfPl& shooter);
    bool stageDanger(ControlOfPl& shooter);
    bool stageCombo(ControlOfPl& shooter);
    void stageHud(GameHUDControl& hud, ControlOfPl& shooter);
    void stageBonuses(GameHUDControl& hud, ControlOfPl& shooter);
    void stageScorpions(GameHUDControl& hud, ControlOfPl& shooter);
    void stageSandstorm(GameHUDControl& hud, ControlOfPl& shooter);
    bool comboAimed_ = false;
    int wonLevel_ = -1;  // the "wins" stage: the level index last won, and the frames its panel has shown
    int panelFrames_ = 0;
    bool nextAfterWin(GameHUDControl* hud);
};
