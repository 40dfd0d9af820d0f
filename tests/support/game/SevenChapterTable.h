#pragma once
// A level table of seven chapters (280 rows) made from the shipped rows for the tests of the lobby and the level list:
// a boss every 20 levels, hard levels, scarab and timed levels on every page. It replaces the loaded table while it
// lives and puts the loaded one back after.
#include <cstddef>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/LevelData.h"

namespace game_test {

class SevenChapterTable {
public:
    static constexpr int kLevels = 280;

    SevenChapterTable() : kept_(GameData::instance().levelData) { Install(); }
    ~SevenChapterTable() { GameData::instance().levelData = std::move(kept_); }
    SevenChapterTable(const SevenChapterTable&) = delete;
    SevenChapterTable& operator=(const SevenChapterTable&) = delete;

    // Lays the table over the loaded one again (after a start-up has reloaded the shipped tables).
    void Install() const {
        std::vector<LevelData>& rows = GameData::instance().levelData;
        std::vector<LevelData> base = kept_.empty() ? std::vector<LevelData>(1) : kept_;
        rows.clear();
        for (int i = 0; i < kLevels; ++i) {
            LevelData row = base[static_cast<std::size_t>(i) % base.size()];
            row.levelId = i + 1;
            row.gameMode = (i + 1) % 20 == 0 ? 3 : 0;
            row.isHard = i % 13 == 6 || i % 20 == 19 ? 1 : 0;
            row.gamePlayMode = i % 7 == 3 ? 1 : i % 11 == 5 ? 2 : 0;
            rows.push_back(row);
        }
    }

private:
    std::vector<LevelData> kept_;
};

}  // namespace game_test
