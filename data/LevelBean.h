#pragma once
// Saved progress of one level, and the "levelBean" JSON text that holds the whole list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelData;

class LevelBean {
public:
    int levelId = 0;
    int levelStar = 0;  // best stars earned, 0 = not cleared
    bool isGetKey = false;

    bool operator==(const LevelBean&) const = default;

    // One record per table row, no stars.
    static std::vector<LevelBean> FromLevelTable(const std::vector<LevelData>& levels);

    // Parses a stored list and appends a starless record for every table row beyond its end (a longer list stays
    // longer). Text that is not a JSON array of objects with integer "levelId"/"levelStar" and boolean "isGetKey"
    // (members may be missing) gives nullopt and a description in `error`.
    static std::optional<std::vector<LevelBean>> ParseList(std::string_view text, const std::vector<LevelData>& levels,
                                                           std::string& error);
    // The stored form: members in the order levelId, levelStar, isGetKey.
    static std::string ListToJson(const std::vector<LevelBean>& list);
};
