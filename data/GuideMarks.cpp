/*
 * Clears the stored marks at most once per save version: Mend compares the stored version with the
 * current one, walks the keys that Marks lists, then stores the new version. A guide key absent
 * from that list keeps its mark.
 */
#include "data/GuideMarks.h"

#include <string>

#include "data/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

const std::vector<std::string_view>& GuideMarks::Marks() {
    static const std::vector<std::string_view> marks = {
        "showGuide_buff_0",  "showGuide_buff_1",      "showGuide_buff_2",
        "showGuide_buff_3",  "showGuide_buff_5",      "showGuide_ice",
        "showGuide_prop345", "showGuide_tengwan",     "showGuide_nengliangchi",
        "showGuide_scarab",  "showGuide_qinwenchong", "showGuide_time",
        "guide_combo",       "showGuide_buff_score",  "showGuide_buff_4"};
    return marks;
}

bool GuideMarks::Mend() {
    const int version = SaveKeys::GetInt(kVersionKey, 0);
    // A save without a version reads as 0 and is mended; once version 1 is stored, the next call
    // stops here.
    if (version >= kSaveVersion) return false;
    int cleared = 0;
    for (std::string_view key : Marks())
        if (engine::PlayerPrefs::HasKey(key)) {
            engine::PlayerPrefs::DeleteKey(key);
            ++cleared;
        }
    // Stored even when no mark was found; otherwise marks set after this run would be cleared at
    // the next call.
    engine::PlayerPrefs::SetInt(kVersionKey, kSaveVersion);
    engine::Log::Info("GuideMarks: save version " + std::to_string(version) + " -> " + std::to_string(kSaveVersion) +
                      ", " + std::to_string(cleared) + " guide marks cleared");
    return cleared > 0;
}
