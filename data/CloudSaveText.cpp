/*
 * Turns the running game's save state into one JSON text and reads such a text back under checks.
 * Write collects the values from GameBean, GuideManange and the stored preferences. Parse goes the
 * other way: ParseObject yields the document, small Read helpers check its members, and the
 * results gather in a local Copy that reaches the caller only when complete. The helpers report a
 * fault by throwing Bad, which Parse and ReadProgress catch and turn into false and an error line.
 * Parse only fills a Copy; it does not change the game's state.
 */
#include "data/CloudSaveText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GameData.h"
#include "data/GuideManange.h"
#include "data/SaveKeys.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using json = nlohmann::json;
using engine::DateTime;

// A failed check: the message names the member.
struct Bad {
    std::string what;
};

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The reference points into obj, so it must not outlive the document. The path is put before the
// name in the message, which tells "id" of one level from "id" of another.
const json& Member(const json& obj, const std::string& name, const std::string& path = {}) {
    auto it = obj.find(name);
    if (it == obj.end()) throw Bad{path + Quoted(name) + " is missing"};
    return *it;
}

// A whole number from lo to hi; a number with a fraction, a text or a flag is refused.
int IntIn(const json& v, const std::string& name, long long lo, long long hi) {
    long long n = 0;
    // The JSON library holds a parsed number without a minus sign as unsigned. One above LLONG_MAX
    // has to be refused before the cast, which would otherwise turn it negative and make the
    // message below report a wrong number.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(LLONG_MAX)) throw Bad{name + " is out of range"};
        n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
    } else {
        throw Bad{name + " is not a whole number"};
    }
    if (n < lo || n > hi)
        throw Bad{name + " is " + std::to_string(n) + ", outside " + std::to_string(lo) + "-" + std::to_string(hi)};
    // The cast loses nothing as long as lo and hi lie within int, which holds for the callers
    // here; a new caller must keep to that.
    return static_cast<int>(n);
}

int ReadInt(const json& obj, const std::string& name, long long lo, long long hi) {
    return IntIn(Member(obj, name), Quoted(name), lo, hi);
}
int ReadCount(const json& obj, const std::string& name) { return ReadInt(obj, name, 0, INT_MAX); }
int ReadFlag(const json& obj, const std::string& name) { return ReadInt(obj, name, 0, 1); }

// A point in time: the decimal text of its tick count, digits only.
DateTime ReadTicks(const json& obj, const std::string& name) {
    const json& v = Member(obj, name);
    if (!v.is_string()) throw Bad{Quoted(name) + " is not a tick text"};
    const std::string& s = v.get_ref<const std::string&>();
    std::int64_t ticks = 0;
    // from_chars alone would accept a leading minus, so "-5" is caught by this test. Trailing
    // characters are caught by comparing end, and a number too long for 64 bits, such as twenty
    // nines, by ec.
    const bool digits = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), ticks);
    if (!digits || ec != std::errc() || end != s.data() + s.size() || ticks > SaveKeys::kMaxTicks)
        throw Bad{Quoted(name) + " is not a tick count (\"" + s.substr(0, 40) + "\")"};
    return {ticks};
}

// Reads members named prefix plus index: "skin_state_p" with count 3 reads skin_state_p0 to
// skin_state_p2. One missing member fails the whole list, while members past count are not looked
// at. A count of 0 gives an empty list.
std::vector<int> ReadList(const json& obj, const std::string& prefix, int count, long long lo, long long hi) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(ReadInt(obj, prefix + std::to_string(i), lo, hi));
    return out;
}

json ParseObject(std::string_view text) {
    // The size is checked before parsing, so an overlong text costs no parsing time or memory.
    if (text.size() > CloudSaveText::kMaxBytes)
        throw Bad{"the text is " + std::to_string(text.size()) + " bytes, above the limit of " +
                  std::to_string(CloudSaveText::kMaxBytes)};
    json doc;
    // The library's own exception is turned into Bad here, because Parse and ReadProgress catch
    // nothing else.
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw Bad{std::string("the text is not JSON (") + e.what() + ")"};
    }
    if (!doc.is_object()) throw Bad{"the text is not a JSON object"};
    return doc;
}

std::vector<CloudSaveText::Level> ReadLevels(const json& doc) {
    const json& lb = Member(doc, "lb");
    if (!lb.is_object()) throw Bad{"\"lb\" is not an object"};
    std::vector<CloudSaveText::Level> out;
    out.reserve(lb.size());
    // Named "0", "1", ... with none left out: as many names as members means no other name is there.
    for (std::size_t i = 0; i < lb.size(); ++i) {
        // With members "0", "1" and "5" the size is 3, so the loop asks for "2" and fails. The
        // position in the result therefore equals the member's name.
        const std::string name = std::to_string(i);
        const std::string path = "\"lb\"." + Quoted(name);
        const json& level = Member(lb, name, "\"lb\".");
        if (!level.is_object()) throw Bad{path + " is not an object"};
        CloudSaveText::Level l;
        l.id = IntIn(Member(level, "id", path + "."), path + ".\"id\"", INT_MIN, INT_MAX);
        l.stars = IntIn(Member(level, "s", path + "."), path + ".\"s\"", 0, 3);
        out.push_back(l);
    }
    return out;
}

// Rounds to two decimals in double, so that the float's error stays out of the text: 4.99f is
// about 4.98999977, times 100 rounds to 499, and gives 4.99. A negative or non-finite total
// becomes 0, since Parse would refuse it.
double StoredPurchaseTotal() {
    const float total = engine::PlayerPrefs::GetFloat("playerPurchaseTotal", GameBean::playerPurchaseTotal);
    return std::isfinite(total) && total >= 0 ? std::round(static_cast<double>(total) * 100) / 100 : 0.0;
}

}  // namespace

CloudSaveText::Limits CloudSaveText::Limits::Local() {
    Limits l;
    l.levels = static_cast<int>(GameData::instance().levelData.size());
    l.endlessLevels = static_cast<int>(GameBean::endlessStarCollect.size());
    // The shorter of the two skin lists sets the count, because Parse reads both kinds with this
    // one number.
    l.skins = static_cast<int>(std::min(GameBean::skin_state_p.size(), GameBean::skin_state_d.size()));
    for (int s = 0; s < static_cast<int>(GameBean::skillLv.size()); ++s)
        l.skillTop.push_back(GameBean::highestSkillLevel(s));
    l.signDays = static_cast<int>(GameData::instance().signData.size());
    return l;
}

std::string CloudSaveText::Write() {
    // The ordered variant keeps members in the order they are added; plain json would sort them by
    // name.
    nlohmann::ordered_json j;
    auto list = [&j](const std::string& prefix, const std::vector<int>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) j[prefix + std::to_string(i)] = values[i];
    };
    j["lp"] = GameBean::getLevelProgrees();
    j["playerGolds"] = GameBean::playerGolds;
    j["playerPurchaseTotal"] = StoredPurchaseTotal();
    j["playerKeyNum"] = GameBean::playerKeyNum;
    j["isVip"] = GameBean::isVip;
    j["currentLevelID"] = GameBean::currentLevelID;
    list("prop_", GameBean::playerProp);
    j["ent"] = GameBean::endlessEnterTicket;
    // This is the moment of writing, not a stored value, so two texts of the same state can differ
    // here.
    j["entTime"] = GameBean::TimeToText(FrameworkInit::GetNowTime());
    j["playerEnergy"] = GameBean::playerEnergy;
    j["playerAddEnergyTime"] = GameBean::TimeToText(GameBean::playerAddEnergyTime);
    j["date_infiniteEnergy"] = GameBean::TimeToText(GameBean::date_infiniteEnergy);
    list("skin_state_p", GameBean::skin_state_p);
    list("skin_state_d", GameBean::skin_state_d);
    list("endlessStarCollect", GameBean::endlessStarCollect);
    list("skillLv", GameBean::skillLv);
    j["skill_select_index"] = GameBean::skill_select_index;
    j["isAdState"] = GameBean::isAdState;
    j["signDay"] = GameBean::signDay;
    j["isSignToDay"] = GameBean::isSignToDay;
    j["signTime"] = GameBean::TimeToText(GameBean::signTime);
    j["dt_FreeBoxCd"] = GameBean::TimeToText(GameBean::dt_FreeBoxCd);
    j["guideIndex"] = GuideManange::guideIndex;
    j["firstPay"] = SaveKeys::GetInt("firstPay", 0);
    // Names run from "0" without gaps, the only form ReadLevels accepts.
    nlohmann::ordered_json lb = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < GameBean::levelBeanList.size(); ++i)
        lb[std::to_string(i)] = {{"id", GameBean::levelBeanList[i].levelId},
                                 {"s", GameBean::levelBeanList[i].levelStar}};
    j["lb"] = std::move(lb);
    return j.dump();
}

bool CloudSaveText::Parse(std::string_view text, const Limits& limits, Copy& out, std::string& error) {
    try {
        const json doc = ParseObject(text);
        Copy c;
        // Absence is allowed and leaves lp empty, but an lp that is present and malformed still
        // fails the whole copy.
        if (doc.contains("lp")) c.lp = ReadCount(doc, "lp");
        c.playerGolds = ReadCount(doc, "playerGolds");
        const json& total = Member(doc, "playerPurchaseTotal");
        // The type test must come first: get<double> on a text would throw the library's
        // exception, which the catch below does not handle.
        if (!total.is_number() || !std::isfinite(total.get<double>()) || total.get<double>() < 0 ||
            total.get<double>() > INT_MAX)
            throw Bad{"\"playerPurchaseTotal\" is not an amount from 0"};
        c.playerPurchaseTotal = total.get<double>();
        c.playerKeyNum = ReadCount(doc, "playerKeyNum");
        c.isVip = ReadFlag(doc, "isVip");
        // A selected level past the table (a copy from a longer game) is brought to its end, as a load does.
        c.currentLevelID = ReadCount(doc, "currentLevelID");
        // With no level rows the step is skipped, since it would yield the index -1.
        if (limits.levels > 0 && c.currentLevelID > limits.levels) c.currentLevelID = limits.levels - 1;
        for (std::size_t p = 0; p < c.props.size(); ++p) c.props[p] = ReadCount(doc, "prop_" + std::to_string(p));
        if (doc.contains("prop_6")) c.prop6 = ReadCount(doc, "prop_6");
        c.ent = ReadCount(doc, "ent");
        c.entTime = ReadTicks(doc, "entTime");
        c.playerEnergy = ReadCount(doc, "playerEnergy");
        c.playerAddEnergyTime = ReadTicks(doc, "playerAddEnergyTime");
        c.date_infiniteEnergy = ReadTicks(doc, "date_infiniteEnergy");
        c.skinP = ReadList(doc, "skin_state_p", limits.skins, 0, 2);
        c.skinD = ReadList(doc, "skin_state_d", limits.skins, 0, 2);
        c.endlessStars = ReadList(doc, "endlessStarCollect", limits.endlessLevels, 0, 5);
        // Each skill has its own top level, so this cannot go through ReadList, which applies one
        // range to all its members.
        for (std::size_t s = 0; s < limits.skillTop.size(); ++s)
            c.skillLv.push_back(ReadInt(doc, "skillLv" + std::to_string(s), 0, limits.skillTop[s]));
        c.skill_select_index = ReadInt(doc, "skill_select_index", 0, 2);
        c.isAdState = ReadFlag(doc, "isAdState");
        c.signDay = ReadInt(doc, "signDay", 0, limits.signDays);
        c.isSignToDay = ReadInt(doc, "isSignToDay", 0, 2);
        c.signTime = ReadTicks(doc, "signTime");
        c.dt_FreeBoxCd = ReadTicks(doc, "dt_FreeBoxCd");
        c.guideIndex = ReadInt(doc, "guideIndex", 0, GuideManange::kFinished);
        // The range check above lets through numbers between the last step and the finished mark;
        // those stand for no step and are refused here.
        if (c.guideIndex > GuideManange::kLastStep && c.guideIndex != GuideManange::kFinished)
            throw Bad{"\"guideIndex\" is " + std::to_string(c.guideIndex) + ", no tutorial step"};
        c.firstPay = ReadFlag(doc, "firstPay");
        c.lb = ReadLevels(doc);
        // Assigned only after the last check, so a failed parse leaves the caller's copy as it
        // was.
        out = std::move(c);
        return true;
    } catch (const Bad& bad) {
        error = bad.what;
        return false;
    }
}

bool CloudSaveText::ReadProgress(std::string_view text, std::optional<int>& lp, std::string& error) {
    try {
        const json doc = ParseObject(text);
        // Cleared only once the text has parsed: for a text that is no JSON object lp keeps its
        // former value, while for a malformed "lp" it is left empty. Callers should look at the
        // result before using lp.
        lp.reset();
        if (doc.contains("lp")) lp = ReadCount(doc, "lp");
        return true;
    } catch (const Bad& bad) {
        error = bad.what;
        return false;
    }
}
