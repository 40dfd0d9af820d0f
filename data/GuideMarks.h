#pragma once
// The "shown" marks of the in-level guides and the save-format version that mends them. Saves before version 1
// marked a guide shown even where no overlay opened, so those guides were spent unseen: such a save has every mark
// of the guide table cleared once (the boss guide's panel was real, its mark stays), then version 1 is stored.
#include <string_view>
#include <vector>

class GuideMarks {
public:
    static constexpr int kSaveVersion = 1;
    static constexpr std::string_view kVersionKey = "saveVersion";
    // The preference of every guide of the in-level guide table.
    static const std::vector<std::string_view>& Marks();
    // Brings an older save up to kSaveVersion; true when it cleared marks.
    static bool Mend();
};
