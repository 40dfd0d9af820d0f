// The cloud save text comes back from the platform: a bad copy is refused whole with a reason, and an accepted one
// holds only values the game can use. The automatic upload's reader agrees with the full reader on "lp".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/CloudSaveText.h"

namespace {

// Small fixed limits, built once, so that short inputs can reach both sides of each bound. The
// size checks in the fuzz entry repeat these counts as literals, so change them together.
const CloudSaveText::Limits& Limits() {
    static const CloudSaveText::Limits limits = [] {
        CloudSaveText::Limits l;
        l.levels = 6;
        l.endlessLevels = 2;
        l.skins = 3;
        l.skillTop = {2, 2, 1};
        l.signDays = 15;
        return l;
    }();
    return limits;
}

// Both ends are inclusive: 3 passes for 0 to 3, 4 does not.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CloudSaveText::Limits& l = Limits();

    CloudSaveText::Copy c;
    std::string error;
    const bool accepted = CloudSaveText::Parse(text, l, c, error);
    if (!accepted && error.empty()) __builtin_trap();  // a refusal always says why
    if (accepted) {
        for (int v : {c.playerGolds, c.playerKeyNum, c.ent, c.playerEnergy})
            if (v < 0) __builtin_trap();
        for (int p : c.props)
            if (p < 0) __builtin_trap();
        if (c.prop6 && *c.prop6 < 0) __builtin_trap();
        // The guide index has one accepted value outside its range: 6 and 100 pass, 7 traps.
        if (!In(c.currentLevelID, 0, l.levels) || !In(c.isVip, 0, 1) || !In(c.isAdState, 0, 1) ||
            !In(c.firstPay, 0, 1) || !In(c.signDay, 0, l.signDays) || !In(c.isSignToDay, 0, 2) ||
            !In(c.skill_select_index, 0, 2) || !(In(c.guideIndex, 0, 6) || c.guideIndex == 100))
            __builtin_trap();
        // Must come before the skill loop, which indexes skillTop by position in skillLv and
        // relies on there being exactly three entries.
        if (c.skinP.size() != 3u || c.skinD.size() != 3u || c.endlessStars.size() != 2u || c.skillLv.size() != 3u)
            __builtin_trap();
        for (std::size_t s = 0; s < c.skillLv.size(); ++s)
            if (!In(c.skillLv[s], 0, l.skillTop[s])) __builtin_trap();
        for (const auto& level : c.lb)
            if (!In(level.stars, 0, 3)) __builtin_trap();
        // The negated comparison also traps on a NaN, which a plain "less than zero" test would
        // let through.
        if (!(c.playerPurchaseTotal >= 0)) __builtin_trap();
        for (const auto& t : {c.entTime, c.signTime, c.dt_FreeBoxCd, c.playerAddEnergyTime, c.date_infiniteEnergy})
            if (t.ticks < 0) __builtin_trap();
    }

    // Runs even when the full parse refused the text, since this reader must also explain its own
    // refusals.
    std::optional<int> lp;
    std::string lpError;
    const bool readsProgress = CloudSaveText::ReadProgress(text, lp, lpError);
    if (!readsProgress && lpError.empty()) __builtin_trap();
    if (readsProgress && lp && *lp < 0) __builtin_trap();
    // Agreement is required in one direction only: this reader may succeed on text the full parse
    // refuses. When the full parse accepts, both must give the same value or both leave it absent.
    if (accepted && (!readsProgress || lp != c.lp)) __builtin_trap();
    return 0;
}
