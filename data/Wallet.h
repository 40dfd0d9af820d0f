#pragma once
// The one way balances change: coins, keys, energy, endless tickets and props. A flow stages a Change (a list of
// deltas and the other save writes of the same result), asks CanApply, and Apply checks again, applies all of it,
// writes the touched groups, commits once and raises updateHUD once. A refused change changes nothing. Gains
// saturate at the balance's declared maximum (SaveKeys); they never wrap.
//
//     Wallet::Change buy;
//     buy.Spend(Balance::Golds, price).Add(Balance::Prop, count, propIndex);
//     if (!buy.Apply()) return ShowTip("key_tips_nogold");
//
// A flow that writes more than one change or other save groups (a win, a chest) holds a Wallet::Transaction for
// its whole length: every save made inside joins one commit when it ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"

enum class Balance { Golds, Keys, Energy, Tickets, TicketAdverts, Prop };

struct BalanceDelta {
    Balance balance;
    int index;         // prop index for Balance::Prop, else 0
    long long amount;  // gains positive, spends negative
};

class Wallet {
public:
    using Transaction = engine::PlayerPrefs::CommitScope;

    class Change {
    public:
        // A gain of `amount` (≥ 0); it saturates at the balance's maximum.
        Change& Add(Balance balance, int amount, int prop = 0);
        // A spend of `amount` (≥ 0); the change is refused unless the balance covers it.
        Change& Spend(Balance balance, int amount, int prop = 0);
        // Another write of the same flow (stars, progress, counters), run after the deltas inside the commit.
        Change& Also(std::function<void()> write);

        // Affordable and every amount in range; `why` names the first refusal.
        bool CanApply(std::string* why = nullptr) const;
        // Applies, writes and commits everything, then raises updateHUD once. False (nothing changed, logged)
        // when refused.
        bool Apply();

        const std::vector<BalanceDelta>& deltas() const { return deltas_; }
        bool empty() const { return deltas_.empty() && writes_.empty(); }

    private:
        std::vector<BalanceDelta> deltas_;
        std::vector<std::function<void()>> writes_;
        bool badAmount_ = false;
    };

    static int Get(Balance balance, int prop = 0);
    static int Max(Balance balance);
    static bool CanAfford(Balance balance, int amount, int prop = 0);

    // `a + b` kept inside [0, max]: counters of the save that are not balances use it too.
    static int SaturatingAdd(int a, long long b, int max);
};
