#pragma once
// Every integer and time entry of the save with its one declared range. Reads go through here: a value outside its
// range is clamped with one log line and its stored text kept under "<key>.refused"; the wallet keeps balances
// inside the same ranges (saturating). The hostile-save test walks this table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SaveKey {
    enum class Kind { Int, Time };
    std::string_view name;  // the key, or the prefix of a family (prefix + index or name)
    Kind kind = Kind::Int;
    std::int64_t min = 0;
    std::int64_t max = 0;
    bool family = false;
    int sweepCount = 1;                 // family members the hostile-save test sets: prefix + 0 … sweepCount − 1
    std::string_view sweepSuffix = {};  // or prefix + this, for a family named by text (a scene, a product)
    // A choice among a few values (a skin state, the equipped skill): outside its range it reads as the default
    // given to GetInt, since the nearest bound would be another valid choice the player never made.
    bool outsideReadsDefault = false;
};

class SaveKeys {
public:
    // Bounds shared by the balances and counters: wide enough for any play, far enough below INT_MAX that a sum
    // of a few of them or one more reward never wraps.
    static constexpr int kCoinsMax = 999'999'999;
    static constexpr int kCountMax = 99'999'999;
    static constexpr int kStockMax = 99'999;  // keys, props, tickets, energy bought above the cap
    // DateTime's largest tick count (31 December 9999, 23:59:59.9999999).
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    static const std::vector<SaveKey>& All();
    // The concrete keys of a row: the key itself, or the family members named by sweepCount / sweepSuffix.
    static std::vector<std::string> Members(const SaveKey& k);
    // The entry of a key: its own row, or the family whose prefix it starts with.
    static const SaveKey* Find(std::string_view key);

    // The stored integer, or `defaultValue` when absent; outside the key's range it is clamped (logged once, the
    // stored value kept under the side key until the next save of its group writes the clamped one); a choice
    // key reads as `defaultValue` instead.
    static int GetInt(std::string_view key, int defaultValue);
    // `value` brought into the key's range, without logging (keys not in the table pass unchanged).
    static int Clamp(std::string_view key, std::int64_t value);

    static std::string RefusedKey(std::string_view key) { return std::string(key) + ".refused"; }
    // Keeps text that could not be used under the key's side key, so a damaged value is never lost.
    static void KeepRefused(std::string_view key, std::string_view raw);
};
