#pragma once
// UTF-8 decoding for text measurement and font choice.
#include <string_view>

namespace engine {

class Utf8 {
public:
    // The code point at i, advancing i; a malformed byte reads as U+FFFD and advances by one.
    static char32_t Next(std::string_view s, std::size_t& i);
    // Han, kana, Hangul, CJK punctuation and symbols, fullwidth forms: the characters that need the CJK font.
    static bool IsCjk(char32_t cp);
    static bool HasCjk(std::string_view s);
};

}  // namespace engine
