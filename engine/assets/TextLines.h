#pragma once
// The text tables' reading: a text asset without its surrounding white space, cut into lines.
#include <string>
#include <string_view>
#include <vector>

namespace engine::TextLines {

std::string_view Trim(std::string_view s);
// The asset at path (below the asset root) trimmed; empty when it cannot be read (the asset layer logs why).
std::string LoadTrimmed(const std::string& path);
// The trimmed text's lines, split at "\n" (a line keeps a trailing "\r").
std::vector<std::string> Split(std::string_view text);

}  // namespace engine::TextLines
