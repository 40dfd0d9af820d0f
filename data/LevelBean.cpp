/*
 * Builds, repairs and writes the list of saved level progress. ParseList pairs stored record i
 * with table row i, mends each field on its own and fills up the missing rows; FromLevelTable
 * gives the same list without any stars, and ListToJson writes the text that ParseList reads back.
 * Within the table a record belongs to its level by position, not by id, so reordering the table's
 * rows would move stars to other levels.
 */
#include "data/LevelBean.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/LevelData.h"

namespace {

// A member of the wrong type or beyond int is unreadable: false, and the caller falls back for it alone.
bool readInt(const nlohmann::json& obj, const char* name, int& out) {
    auto it = obj.find(name);
    // A missing member counts as success and leaves `out` alone, so the caller's preset stands:
    // the row's id, or 0 stars.
    if (it == obj.end()) return true;
    // Tested before is_number_integer, which also holds for unsigned numbers: a value above the
    // signed 64-bit range must not be read as std::int64_t.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!it->is_number_integer()) return false;
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::vector<LevelBean> LevelBean::FromLevelTable(const std::vector<LevelData>& levels) {
    std::vector<LevelBean> list;
    list.reserve(levels.size());
    for (const auto& row : levels) list.push_back({row.levelId, 0, false});
    return list;
}

std::optional<std::vector<LevelBean>> LevelBean::ParseList(std::string_view text, const std::vector<LevelData>& levels,
                                                           std::string& error, std::vector<std::string>* problems) {
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        error = "not a JSON array";
        return std::nullopt;
    }
    auto problem = [problems](std::size_t i, const std::string& what) {
        if (problems) problems->push_back("record " + std::to_string(i) + ": " + what);
    };
    std::vector<LevelBean> list;
    list.reserve(std::max(doc.size(), levels.size()));
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& obj = doc[i];
        const bool row = i < levels.size();
        LevelBean bean;
        // Preset before any check, so that each fallback below keeps the row's id.
        if (row) bean.levelId = levels[i].levelId;
        // A damaged record inside the table must still fill its place: skipping it would shift the
        // later ones against their rows and start the filling loop at the wrong row. Past the
        // table there is no id to fall back on, so it is dropped.
        if (!obj.is_object()) {
            if (!row) {
                problem(i, "not an object; dropped");
                continue;
            }
            problem(i, "not an object; the level keeps no stars");
            list.push_back(bean);
            continue;
        }
        // Members are matched by name; older saves carried a "scores" member, which is simply not read.
        int id = bean.levelId;
        if (!readInt(obj, "levelId", id)) {
            problem(i, "\"levelId\" is not an integer; " + (row ? "set to its table row's" : std::string("dropped")));
            if (!row) continue;
        } else if (row && id != bean.levelId) {
            problem(i, "\"levelId\" " + std::to_string(id) + " is not its table row's; set to " +
                           std::to_string(bean.levelId));
        } else {
            bean.levelId = id;
        }
        int stars = 0;
        if (!readInt(obj, "levelStar", stars)) {
            problem(i, "\"levelStar\" is not an integer; the level keeps no stars");
            stars = 0;
        } else if (stars < 0 || stars > 3) {
            // For example, 5 becomes 3 and -2 becomes 0.
            const int clamped = std::clamp(stars, 0, 3);
            problem(i, "\"levelStar\" " + std::to_string(stars) + " is outside 0-3; set to " + std::to_string(clamped));
            stars = clamped;
        }
        bean.levelStar = stars;
        if (auto it = obj.find("isGetKey"); it != obj.end() && !it->is_boolean())
            problem(i, "\"isGetKey\" is not a boolean; read as false");
        list.push_back(bean);
    }
    // With 3 records and 5 rows this appends the rows at index 3 and 4; a list as long as the
    // table or longer gets nothing.
    for (std::size_t i = list.size(); i < levels.size(); ++i) list.push_back({levels[i].levelId, 0, false});
    return list;
}

std::string LevelBean::ListToJson(const std::vector<LevelBean>& list) {
    // ordered_json keeps members as inserted; plain json would sort them by name.
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const auto& bean : list)
        doc.push_back({{"levelId", bean.levelId}, {"levelStar", bean.levelStar}, {"isGetKey", false}});
    return doc.dump();
}
