#pragma once
// The level a panel is opened over. The level controller fills the hooks in while it lives, so the shop and the
// pop-ups, a layer below the level, hold and release it without linking it.
#include <functional>

struct LevelLink {
    static std::function<void()> pause;
    static std::function<void()> resume;
    // The level's skill buttons show the new prop counts.
    static std::function<void()> refreshSkills;
    // The failure screen's advert view hides (a purchase removed adverts).
    static std::function<void()> disableAdsButton;
    // A revive pack was bought: revives with revive state 2 while the revive offer is open; false otherwise.
    static std::function<bool()> revivePack;

    static void Pause() {
        if (pause) pause();
    }
    static void Resume() {
        if (resume) resume();
    }
    static void RefreshSkills() {
        if (refreshSkills) refreshSkills();
    }
    static void DisableAdsButton() {
        if (disableAdsButton) disableAdsButton();
    }
    static bool RevivePack() { return revivePack && revivePack(); }
    static void Clear() {
        pause = resume = refreshSkills = disableAdsButton = nullptr;
        revivePack = nullptr;
    }
};
