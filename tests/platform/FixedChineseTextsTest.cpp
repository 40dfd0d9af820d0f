// Every Chinese text a player reads comes from the language table, so each one has its eight translations. This
// check reads the game's code and widget trees and fails on a line holding a CJK character that is not one of the
// few texts that stay as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Decodes UTF-8 far enough to find CJK ideographs, CJK punctuation and full-width forms.
bool HasCjk(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        char32_t cp = c & (len == 4 ? 0x07 : len == 3 ? 0x0F : 0x1F);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF))
            return true;
        i += static_cast<size_t>(len);
    }
    return false;
}

// The texts that stay in Chinese: the language's own name in the language lists, the title's Chinese name on the
// logo and the engine demo's sample line that checks CJK rendering.
struct Exception {
    const char* file;  // path from the source root
    const char* text;
};
constexpr Exception kExceptions[] = {
    {"meta/SettingControl.cpp", "\"简体中文\", \"English\", \"繁體中文\""},
    {"platform/text/MyTextLanguageExtension.h", "\"简体中文\""},
    {"assets/ui/Menu.json", "\"弹珠连连消\""},
    {"assets/ui/Demo.json", "\"弹珠连连消 · 引擎演示\""},
};

bool IsLogLine(const std::string& line) {
    return line.find("Log::") != std::string::npos || line.find("LOG_") != std::string::npos;
}

TEST(FixedChineseTexts, NoCjkInCodeOrWidgetTreesButTheListedExceptions) {
    const fs::path root = MC_SOURCE_DIR;
    const char* codeDirs[] = {"app", "data", "economy", "engine", "gameplay", "meta", "platform", "tools"};
    std::vector<fs::path> files;
    for (const char* dir : codeDirs) {
        if (!fs::is_directory(root / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
        }
    }
    for (const auto& e : fs::recursive_directory_iterator(root / "assets/ui"))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << root;

    std::vector<std::string> found;
    for (const fs::path& path : files) {
        const std::string rel = fs::relative(path, root).generic_string();
        std::ifstream in(path);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!HasCjk(line) || IsLogLine(line)) continue;
            for (const Exception& x : kExceptions) {
                if (rel != x.file) continue;
                for (size_t at; (at = line.find(x.text)) != std::string::npos;)
                    line.erase(at, std::string(x.text).size());
            }
            if (HasCjk(line)) found.push_back(rel + ":" + std::to_string(n) + ": " + line);
        }
    }
    std::string report;
    for (const std::string& f : found) report += f + "\n";
    EXPECT_TRUE(found.empty())
        << "Chinese outside the language table (make it a key of assets/Datas/LanguageData.txt):\n"
        << report;
}

TEST(FixedChineseTexts, TheCheckSeesChineseAndNotOtherScripts) {
    struct Case {
        const char* text;
        bool cjk;
    } cases[] = {{"剩余:", true},           {"。", true},          {"：", true},
                 {"Осталось ∞ · ©", false}, {"Kalan: ğüş", false}, {"", false}};
    for (const Case& k : cases) EXPECT_EQ(HasCjk(k.text), k.cjk) << k.text;
}

}  // namespace
