/*
 * Turns the saved level list into JSON text and back, and makes up records for levels that have
 * none. ParseList reads the stored records in order, gives up at the first bad one, then fills the
 * tail from the table rows the save does not reach. Records and rows are paired by position;
 * levelId is never used to look one up.
 */
#include "data/LevelBean.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/LevelData.h"

namespace {

// A stored member of the wrong type or range is a damaged save, not a value to guess at.
bool readInt(const nlohmann::json& obj, const char* name, int& out, std::size_t index, std::string& error) {
    auto it = obj.find(name);
    // A missing member counts as success and leaves out untouched, so the default set in LevelBean
    // stands.
    if (it == obj.end()) return true;
    bool fits = false;
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // signed 64-bit range would wrap when read as signed. 2147483648 fails here, one past the
    // largest int.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        fits = v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        if (fits) out = static_cast<int>(v);
    } else if (it->is_number_integer()) {
        auto v = it->get<std::int64_t>();
        fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        if (fits) out = static_cast<int>(v);
    }
    if (!fits) error = "record " + std::to_string(index) + ": \"" + name + "\" is not an integer";
    return fits;
}

}  // namespace

std::vector<LevelBean> LevelBean::FromLevelTable(const std::vector<LevelData>& levels) {
    std::vector<LevelBean> list;
    list.reserve(levels.size());
    for (const auto& row : levels) list.push_back({row.levelId, 0, false});
    return list;
}

std::optional<std::vector<LevelBean>> LevelBean::ParseList(std::string_view text, const std::vector<LevelData>& levels,
                                                           std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        error = "not a JSON array";
        return std::nullopt;
    }
    std::vector<LevelBean> list;
    list.reserve(std::max(doc.size(), levels.size()));
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& obj = doc[i];
        if (!obj.is_object()) {
            error = "record " + std::to_string(i) + " is not an object";
            return std::nullopt;
        }
        // Members are matched by name; older saves carried a "scores" member, which is simply not read.
        LevelBean bean;
        if (!readInt(obj, "levelId", bean.levelId, i, error) || !readInt(obj, "levelStar", bean.levelStar, i, error))
            return std::nullopt;
        if (auto it = obj.find("isGetKey"); it != obj.end()) {
            if (!it->is_boolean()) {
                error = "record " + std::to_string(i) + ": \"isGetKey\" is not a boolean";
                return std::nullopt;
            }
            bean.isGetKey = it->get<bool>();
        }
        list.push_back(bean);
    }
    // Starts at the first row without a record: with 3 saved records and 5 rows, rows 3 and 4 are
    // appended.
    for (std::size_t i = list.size(); i < levels.size(); ++i) list.push_back({levels[i].levelId, 0, false});
    return list;
}

std::string LevelBean::ListToJson(const std::vector<LevelBean>& list) {
    // ordered_json keeps insertion order, where plain json would sort the members by name.
    // Starting from array() makes an empty list dump as [] rather than null.
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const auto& bean : list)
        doc.push_back({{"levelId", bean.levelId}, {"levelStar", bean.levelStar}, {"isGetKey", bean.isGetKey}});
    return doc.dump();
}
