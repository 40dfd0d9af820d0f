#pragma once
// The cloud save text: one JSON object built from the save state, and its reader. The text comes back from the
// platform, so it is outside input: the reader checks every member (present, of its form, in range) and gives
// either a whole copy or one line naming the first bad member, never half of one.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/DateTime.h"

class CloudSaveText {
public:
    // Longer texts are refused unread.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // What the reader needs of the local game: how many of each list it holds and the ranges its tables allow.
    struct Limits {
        int levels = 0;             // rows of the level table
        int endlessLevels = 0;      // "endlessStarCollect" members expected
        int skins = 3;              // "skin_state_p" / "skin_state_d" members of each kind
        std::vector<int> skillTop;  // one per skill: its highest level in the skill table
        int signDays = 0;           // rows of the sign-in table
        static Limits Local();      // the running game's
    };

    struct Level {
        int id = 0;
        int stars = 0;
    };
    // A checked copy, member by member.
    struct Copy {
        std::optional<int> lp;  // absent in copies that predate it
        int playerGolds = 0;
        double playerPurchaseTotal = 0;
        int playerKeyNum = 0;
        int isVip = 0;
        int currentLevelID = 0;  // already brought into the level table
        std::array<int, 6> props{};
        std::optional<int> prop6;  // absent in copies from before prop 6 existed
        int ent = 0;
        engine::DateTime entTime;
        int playerEnergy = 0;
        engine::DateTime playerAddEnergyTime, date_infiniteEnergy;
        std::vector<int> skinP, skinD, endlessStars, skillLv;
        int skill_select_index = 0, isAdState = 0, signDay = 0, isSignToDay = 0;
        engine::DateTime signTime, dt_FreeBoxCd;
        int guideIndex = 0;
        int firstPay = 0;
        std::vector<Level> lb;  // "lb" members "0", "1", ... in order
    };

    // The text of the current save state, members in their fixed order.
    static std::string Write();
    // Reads and checks a whole text; false with `error` naming the member and the fault.
    static bool Parse(std::string_view text, const Limits& limits, Copy& out, std::string& error);
    // Only the level progress of a cloud copy (for the automatic upload): `lp` stays empty when the copy has none.
    // False when the text is not a JSON object or its "lp" is not a whole number from 0.
    static bool ReadProgress(std::string_view text, std::optional<int>& lp, std::string& error);
};
