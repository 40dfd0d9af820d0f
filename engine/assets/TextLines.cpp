/*
 * Cuts loaded text into lines by narrowing views over one buffer, and copies characters only into
 * the strings it returns.
 */
#include "engine/assets/TextLines.h"

#include "engine/assets/Assets.h"

namespace engine::TextLines {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string LoadTrimmed(const std::string& path) {
    auto text = Assets::LoadText(path);
    // The copy is made while text still owns the characters that Trim's view points into.
    return text ? std::string(Trim(*text)) : std::string();
}

std::vector<std::string> Split(std::string_view text) {
    text = Trim(text);
    std::vector<std::string> lines;
    // Empty text still yields one empty line, and "a\n\nb" yields "a", "" and "b".
    for (;;) {
        size_t lf = text.find('\n');
        lines.emplace_back(text.substr(0, lf));
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

}  // namespace engine::TextLines
