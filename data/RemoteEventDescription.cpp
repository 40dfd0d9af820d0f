/*
 * Turns remote configuration text into checked event records. ParseReward cuts its text at
 * underscores and ParseTimed reads a JSON object through Member; both hand the date to
 * ParseHourDate, which reads each field with ParseInt. A record is filled in a local and copied to
 * out only after the last check, so the caller's record keeps its old content when the answer is
 * false. The error text is written only on failure.
 */
#include "data/RemoteEventDescription.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// Returns a view into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Empty pieces are kept and there is at least one piece: "a//b" at '/' gives "a", "" and "b", and
// empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto p = s.find(sep);
        parts.push_back(s.substr(0, p));
        if (p == std::string_view::npos) return parts;
        s.remove_prefix(p + 1);
    }
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, since it indexes the array unchecked.
int DaysIn(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A member that holds a whole number, or text that parses as one.
bool Member(const nlohmann::json& j, const char* name, int& out, std::string& error) {
    auto it = j.find(name);
    bool ok = false;
    if (it == j.end()) {
        error = std::string("missing member \"") + name + "\"";
        return false;
    }
    if (it->is_number_integer()) {
        auto v = it->get<std::int64_t>();
        // The range is tested on the 64-bit value, before the narrowing below could hide an
        // overflow.
        ok = v >= INT32_MIN && v <= INT32_MAX;
        out = static_cast<int>(v);
    } else if (it->is_number_float()) {
        double v = it->get<double>();
        // 5.0 passes and 5.5 does not. The cast waits for this test because converting a double
        // that does not fit an int is undefined.
        ok = std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= INT32_MAX;
        out = ok ? static_cast<int>(v) : 0;
    } else if (it->is_string()) {
        ok = RemoteEventDescription::ParseInt(it->get<std::string>(), out);
    }
    if (!ok) error = std::string("member \"") + name + "\" is not a whole number";
    return ok;
}

}  // namespace

bool RemoteEventDescription::ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    // std::from_chars takes a minus sign but no plus sign, so a plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The parse must reach the end of the text: "12a" stops after 12 and is refused, and a number
    // too large for int fails through ec.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool RemoteEventDescription::ParseFloat(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also reads "inf" and "nan", hence the finite test.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool RemoteEventDescription::ParseHourDate(std::string_view text, engine::DateTime& out) {
    auto parts = Split(Trim(text), '/');
    if (parts.size() != 4) return false;
    int f[4];
    for (int i = 0; i < 4; ++i)
        if (parts[i].empty() || parts[i].front() == '-' || parts[i].front() == '+' || !ParseInt(parts[i], f[i]))
            return false;
    const int year = f[0], month = f[1], day = f[2], hour = f[3];
    // The month is tested before the day because DaysIn needs a valid month. 2020/02/29/23 passes,
    // while 2021/02/29/23 fails as that February has 28 days.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23)
        return false;
    out = engine::DateTime::FromParts(year, month, day, hour);
    return true;
}

bool RemoteEventDescription::ParseReward(std::string_view text, Reward& out, std::string& error) {
    auto parts = Split(text, '_');
    if (parts.size() < 2) {
        out = Reward{};
        return true;
    }
    Reward r;
    r.none = false;
    if (!ParseInt(parts[0], r.number)) {
        error = "event number \"" + std::string(parts[0]) + "\" is not a whole number";
        return false;
    }
    if (!ParseHourDate(parts[1], r.end)) {
        error = "end \"" + std::string(parts[1]) + "\" is not a date of the form year/month/day/hour";
        return false;
    }
    out = r;
    return true;
}

bool RemoteEventDescription::ParseTimed(std::string_view text, Timed& out, std::string& error) {
    if (Trim(text).empty()) {
        out = Timed{};
        return true;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so it
    // ends in the same error as valid JSON of another kind.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Timed t;
    t.none = false;
    if (!Member(j, "openLevel", t.openLevel, error) || !Member(j, "count", t.count, error) ||
        !Member(j, "openTime", t.openTime, error))
        return false;
    auto end = j.find("endTime");
    if (end == j.end() || !end->is_string() || !ParseHourDate(end->get<std::string>(), t.endTime)) {
        error = "member \"endTime\" is not a date of the form yyyy/MM/dd/HH";
        return false;
    }
    out = t;
    return true;
}
