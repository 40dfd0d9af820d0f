#pragma once
// The developer's panel in a level (the HUD's "DebugView"): the level number, a win at once, the next level, the
// energy meter switched on or off and the bonus engine's operations that no flow calls. Shown only while the
// start-up framework's debug switch is on, which a player's build leaves off. A component of the level controller's
// object, added with it by GameHUDControl::AddTo.
#include "engine/core/Component.h"
#include "engine/ui/UiTree.h"

class GameHUDControl;

class DebugView : public engine::Component {
public:
    // The panel's buttons, bound by name from the HUD's tree; false (logged) when one is missing.
    bool Bind(const engine::UiTree& ui);

    // Ends the level as won: 5 stars and the endless result in endless play, else 3 stars and the win.
    void debug_toWin();
    // The next level, its game scene loaded anew; nothing past the last level.
    void debug_nextLevel();
    // The energy meter of the super shot on or off.
    void debug_changEnergyShow(bool isOn);

    GameHUDControl& level() const { return *level_; }

private:
    friend class GameHUDControl;
    GameHUDControl* level_ = nullptr;
};
