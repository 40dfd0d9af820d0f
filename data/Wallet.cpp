/*
 * Maps each balance to its integer in GameBean and changes those integers in two passes. Add,
 * Spend and Also only queue work; Apply has CanApply test the whole queue, then writes the
 * integers, runs the queued writes and saves the touched groups inside one commit scope. Get,
 * CanAfford and both passes reach the integers through one lookup, so a prop index outside the
 * list counts as missing instead of reading past the end.
 */
#include "data/Wallet.h"

#include <algorithm>
#include <map>
#include <utility>

#include "data/GameBean.h"
#include "data/SaveKeys.h"
#include "engine/core/Log.h"

namespace {

const char* Name(Balance b) {
    switch (b) {
        case Balance::Golds:
            return "coins";
        case Balance::Keys:
            return "keys";
        case Balance::Energy:
            return "energy";
        case Balance::Tickets:
            return "endless tickets";
        case Balance::TicketAdverts:
            return "ticket adverts";
        case Balance::Prop:
            return "prop";
    }
    return "?";
}

bool PropExists(int prop) { return prop >= 0 && prop < static_cast<int>(GameBean::playerProp.size()); }

// Returns the live counter, not a copy, so Apply can write through it. The index matters for
// Balance::Prop alone; null means that prop does not exist.
int* Field(Balance b, int prop) {
    switch (b) {
        case Balance::Golds:
            return &GameBean::playerGolds;
        case Balance::Keys:
            return &GameBean::playerKeyNum;
        case Balance::Energy:
            return &GameBean::playerEnergy;
        case Balance::Tickets:
            return &GameBean::endlessEnterTicket;
        case Balance::TicketAdverts:
            return &GameBean::endlessGetEnterTicket;
        case Balance::Prop:
            return PropExists(prop) ? &GameBean::playerProp[static_cast<std::size_t>(prop)] : nullptr;
    }
    return nullptr;
}

}  // namespace

// The sum is made in 64 bits before clamping: with a max of 999, 990 + 20 gives 999 and 5 - 8
// gives 0.
int Wallet::SaturatingAdd(int a, long long b, int max) {
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, 0LL, static_cast<long long>(max)));
}

int Wallet::Get(Balance balance, int prop) {
    const int* f = Field(balance, prop);
    return f ? *f : 0;
}

int Wallet::Max(Balance balance) { return balance == Balance::Golds ? SaveKeys::kCoinsMax : SaveKeys::kStockMax; }

bool Wallet::CanAfford(Balance balance, int amount, int prop) {
    // Field is tested as well because Get reports 0 for a missing prop, which would pass as enough
    // for an amount of 0.
    return amount >= 0 && Field(balance, prop) && Get(balance, prop) >= amount;
}

Wallet::Change& Wallet::Change::Add(Balance balance, int amount, int prop) {
    // A bad amount is only flagged, so the chain goes on and Apply refuses the whole change.
    if (amount < 0) badAmount_ = true;
    deltas_.push_back({balance, balance == Balance::Prop ? prop : 0, amount});
    return *this;
}

Wallet::Change& Wallet::Change::Spend(Balance balance, int amount, int prop) {
    if (amount < 0) badAmount_ = true;
    deltas_.push_back({balance, balance == Balance::Prop ? prop : 0, -static_cast<long long>(amount)});
    return *this;
}

Wallet::Change& Wallet::Change::Also(std::function<void()> write) {
    writes_.push_back(std::move(write));
    return *this;
}

bool Wallet::Change::CanApply(std::string* why) const {
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (badAmount_) return refuse("an amount below zero");
    // Deltas are summed per balance and prop first: two spends of 60 each fit 100 coins alone, but
    // their net of -120 is refused.
    std::map<std::pair<Balance, int>, long long> net;
    for (const BalanceDelta& d : deltas_) {
        if (!Field(d.balance, d.index)) return refuse("prop " + std::to_string(d.index) + " does not exist");
        net[{d.balance, d.index}] += d.amount;
    }
    for (const auto& [which, amount] : net) {
        const long long have = Get(which.first, which.second);
        if (have + amount < 0)
            return refuse(std::string("not enough ") + Name(which.first) + " (" + std::to_string(have) + ", " +
                          std::to_string(-amount) + " needed)");
    }
    return true;
}

bool Wallet::Change::Apply() {
    std::string why;
    if (!CanApply(&why)) {
        engine::Log::Info("Wallet: change refused: " + why);
        return false;
    }
    if (empty()) return true;
    bool player = false, energy = false, endless = false;
    {
        Transaction commitOnce;
        for (const BalanceDelta& d : deltas_) {
            int& f = *Field(d.balance, d.index);
            f = SaturatingAdd(f, d.amount, Max(d.balance));
            energy |= d.balance == Balance::Energy;
            endless |= d.balance == Balance::Tickets || d.balance == Balance::TicketAdverts;
            player |=
                !(d.balance == Balance::Energy || d.balance == Balance::Tickets || d.balance == Balance::TicketAdverts);
        }
        for (const auto& write : writes_) write();
        // A touched group is saved once, however many deltas fell in it; coins, keys and props
        // share this one.
        if (player) GameBean::savePlayerData();
        if (energy) GameBean::savePlayerEnergy();
        if (endless) GameBean::saveEndlessData();
    }
    // Raised after the scope has closed, so listeners run when the commit is over. A change made
    // of Also writes alone skips it.
    if (!deltas_.empty()) GameBean::FuncUpdateHUD();
    return true;
}
