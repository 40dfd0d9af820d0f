/*
 * Turns a run's result into one line of JSON and back. Both directions rely on the same key names,
 * so a renamed key has to change in both.
 */
#include "app/autoplay/RunReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace {
// Seconds to the millisecond, printed as such (a double rounded in binary prints its binary tail).
std::string Millis(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}
}  // namespace

std::string RunReport::ToJson() const {
    nlohmann::ordered_json j;
    // The key itself tells the mode: "endless":3 or "level":3.
    j[endless ? "endless" : "level"] = level;
    j["seed"] = seed;
    j["result"] = result;
    j["score"] = score;
    j["stars"] = stars;
    j["shots"] = shots;
    std::string line = j.dump();
    // Takes off the closing brace so the two times can be added as ready-made text.
    line.pop_back();
    return line + ",\"simulated_seconds\":" + Millis(simulatedSeconds) + ",\"wall_seconds\":" + Millis(wallSeconds) +
           "}";
}

std::optional<RunReport> RunReport::FromJson(const std::string& line) {
    // With exceptions off, broken text such as a cut line yields a discarded value, which is no
    // object.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("result") || !j.contains("seed")) return std::nullopt;
    RunReport r;
    try {
        // A field of the wrong type throws, while a missing one takes its default.
        r.endless = j.contains("endless");
        r.level = j.value(r.endless ? "endless" : "level", 0);
        r.seed = j.value("seed", std::uint64_t{0});
        r.result = j.value("result", std::string());
        r.score = j.value("score", -1);
        r.stars = j.value("stars", 0);
        r.shots = j.value("shots", 0);
        r.simulatedSeconds = j.value("simulated_seconds", 0.0);
        r.wallSeconds = j.value("wall_seconds", 0.0);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return r;
}
