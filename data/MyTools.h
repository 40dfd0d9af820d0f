#pragma once
// Shared helpers of the interface and data code. The text-asset readers come first; the panel helpers (closing
// routine, back-key entries, grey drawing, number tweens, random picks) join this class with the interface work.
#include <string>
#include <string_view>
#include <vector>

class MyTools {
public:
    // Whole text of the asset "Datas/" + fileName, trimmed; empty (with an error logged) when it is missing.
    static std::string loadTxt(const std::string& fileName);
    // Trims the text again and splits it at every line feed; empty pieces stay in place.
    static std::vector<std::string> splitTxt(std::string_view text);
};
