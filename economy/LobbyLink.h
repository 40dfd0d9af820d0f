#pragma once
// The lobby a purchase completes over. The lobby fills the hooks in while it lives, so the purchase receiver, a
// layer below it, refreshes it without linking it.
#include <functional>

struct LobbyLink {
    // A piggy bank was bought: the lobby plays its opening for these coins and refreshes the bank.
    static std::function<void(int coins)> pigBought;
    // The new-player pack was bought: its lobby button goes.
    static std::function<void()> hideXinshou;

    static void PigBought(int coins) {
        if (pigBought) pigBought(coins);
    }
    static void HideXinshou() {
        if (hideXinshou) hideXinshou();
    }
    static void Clear() { pigBought = nullptr, hideXinshou = nullptr; }
};
