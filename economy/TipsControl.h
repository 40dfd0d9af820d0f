#pragma once
// The game's small pop-ups shared by every screen (tips, the get-resources pop-up, the dialogs and offers) and the
// combo counter. Until the pop-up panels exist, the tips and the get-resources pop-up only log what they would show.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

class TipsControl : public engine::Component {
public:
    static engine::Handle<TipsControl> instance;
    static void ResetForTests();

    // The last combo number shown.
    int lastCombo = 0;
    // The combo counter (set by the game scene): a copy takes its number through the "setData" message, shows and
    // removes itself after its animation.
    engine::Prefab comboTemplate;

    void Awake() override;
    void OnDestroy() override;
    // Shows a copy of the combo counter with the number.
    void SpawnCombo(int number);

    // A reward entry: (display code, amount). Codes 0-5 props of that index, 6 coins, 7 the new-player pack's skin,
    // 8 minutes of unlimited energy, 9 prop 6.
    using RewardEntry = std::pair<int, int>;

    // Tips: the localised text of key, or the text itself, for 1.1 s; with a delay, faded in, held `delay` seconds
    // and faded out.
    void showTipsKey(const std::string& key);
    void showTips(const std::string& text);
    void showTips(const std::string& text, float delay);
    void showNoAdsTips();
    // Shows what the player just received, then runs action (if any) when confirmed.
    void showGetRes(std::vector<RewardEntry> entries, std::function<void()> action = {});
    // The free-coin offer (the argument has no effect).
    void ShowShopFreeCoin(bool isEvent);
};
