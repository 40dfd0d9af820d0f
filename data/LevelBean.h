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

    // Parses a stored list record by record and appends a starless record for every table row beyond its end (a
    // longer list stays longer). Each damage falls back alone, with one line in `problems`: a record that is not an
    // object or whose stars are not an integer gets no stars, stars outside 0-3 are clamped, a levelId other than
    // its table row's is set to the row's (records past the table keep theirs), and "isGetKey"
    // always reads false (the key is paid through the key count). Text that is not a JSON array gives nullopt and a
    // description in `error`. Without a table the ids are taken as stored.
    static std::optional<std::vector<LevelBean>> ParseList(std::string_view text, const std::vector<LevelData>& levels,
                                                           std::string& error,
                                                           std::vector<std::string>* problems = nullptr);
    // The stored form: members in the order levelId, levelStar, isGetKey (always false).
    static std::string ListToJson(const std::vector<LevelBean>& list);
};
