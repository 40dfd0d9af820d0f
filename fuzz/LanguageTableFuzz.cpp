// The language table is a file a translator edits: a bad line is refused alone, and a table with no readable line
// loads nothing and says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "platform/text/LanguageMananger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!LanguageMananger::loadLanguageData("Datas/LanguageData", text, error)) {
        if (error.empty() || LanguageMananger::loaded()) __builtin_trap();
    } else {
        if (!LanguageMananger::loaded() || LanguageMananger::languageDict.size() != 9) __builtin_trap();
        std::string out;
        for (int lang = -1; lang <= 9; ++lang) LanguageMananger::tryGetText(lang, "key_start", out);
    }
    return 0;
}
