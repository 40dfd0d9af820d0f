#pragma once
// Installed fonts found through fontconfig.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct FontFile {
    std::string path;       // empty: the family is not installed
    int index = 0;          // face within a collection (.ttc)
    bool boldFace = false;  // a real bold face (otherwise bold is synthesised)
};

// Finds a font file by family name, the bold face when bold is set. Injectable so tests can simulate missing fonts.
using FontLookup = std::function<FontFile(std::string_view family, bool bold)>;

class SdlFontconfig {
public:
    // The installed face of exactly this family (fontconfig's nearest substitute does not count).
    static FontFile Find(std::string_view family, bool bold);
};

}  // namespace engine
