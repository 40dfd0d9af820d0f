// The "levelBean" text and the stored points in time come from the player's disk: a damaged save must be refused
// with a reason, and what is accepted must survive being written back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameBean.h"
#include "data/LevelBean.h"
#include "data/LevelData.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

const std::vector<LevelData>& Table() {
    static const std::vector<LevelData> table = [] {
        std::vector<LevelData> rows(6);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].levelId = static_cast<int>(i) + 1;
        return rows;
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    auto list = LevelBean::ParseList(text, Table(), error);
    if (!list) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
    } else {
        if (list->size() < Table().size()) __builtin_trap();
        std::string again;
        auto reread = LevelBean::ParseList(LevelBean::ListToJson(*list), Table(), again);
        if (!reread || *reread != *list) __builtin_trap();
    }

    engine::PlayerPrefs::SetString("fuzzTime", text);
    const engine::DateTime t = GameBean::ReadTime("fuzzTime");
    if (t.ticks < 0) __builtin_trap();
    engine::PlayerPrefs::SetString("fuzzTime", GameBean::TimeToText(t));
    if (GameBean::ReadTime("fuzzTime") != t) __builtin_trap();
    return 0;
}
