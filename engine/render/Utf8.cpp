#include "engine/render/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xfffd;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (b & 0x3f);
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

bool Utf8::IsCjk(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11ff)        // Hangul Jamo
           || (cp >= 0x2e80 && cp <= 0x2fdf)     // radicals
           || (cp >= 0x3000 && cp <= 0x303f)     // CJK symbols and punctuation
           || (cp >= 0x3040 && cp <= 0x30ff)     // Hiragana, Katakana
           || (cp >= 0x3100 && cp <= 0x31ff)     // Bopomofo, Hangul compatibility Jamo, Katakana extensions
           || (cp >= 0x3200 && cp <= 0x4dbf)     // enclosed, compatibility, extension A
           || (cp >= 0x4e00 && cp <= 0x9fff)     // unified ideographs
           || (cp >= 0xac00 && cp <= 0xd7af)     // Hangul syllables
           || (cp >= 0xf900 && cp <= 0xfaff)     // compatibility ideographs
           || (cp >= 0xfe30 && cp <= 0xfe4f)     // compatibility forms
           || (cp >= 0xff00 && cp <= 0xffef)     // fullwidth and halfwidth forms
           || (cp >= 0x20000 && cp <= 0x3ffff);  // supplementary ideographs
}

bool Utf8::HasCjk(std::string_view s) {
    for (std::size_t i = 0; i < s.size();)
        if (IsCjk(Next(s, i))) return true;
    return false;
}

}  // namespace engine
