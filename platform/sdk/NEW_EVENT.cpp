/*
 * Finds an event's name by its position in a hand-kept table, which must follow the enumeration's
 * order: a value inserted there needs its name at the same place here.
 */
#include "platform/sdk/NEW_EVENT.h"

#include <array>

std::string NewEventName(NEW_EVENT e) {
    static constexpr std::array<const char*, 21> names{
        "video1_level3",  "video1_level4", "video1_level5", "video1_level6",  "video1_level7",  "video1_level11",
        "video1_level20", "video2_level4", "video2_level7", "video2_level11", "video2_level20", "video3_level11",
        "video3_level20", "level7_Leve1",  "level11_Leve1", "level14_Leve1",  "level7_shop",    "level11_shop",
        "event_11",       "shopMore",      "signIn"};
    // A negative value turns huge in the unsigned cast, so the single upper check rejects it too.
    auto i = static_cast<std::size_t>(e);
    return i < names.size() ? names[i] : std::string();
}
