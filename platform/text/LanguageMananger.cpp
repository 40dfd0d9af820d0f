/*
 * Parses the tab-separated language table into one key-to-text map per language and answers
 * look-ups from those maps. The first look-up loads the table through ensureLoaded, and
 * s_loadAttempted stops later look-ups from trying again after a failure. getText goes through
 * tryGetText and, on a miss, logs the key once and returns it as the text. InstallTextResolver
 * connects the same look-up to the text widgets and refreshes them on a language change. All state
 * is static, so ResetForTests has to put every piece back.
 */
#include "platform/text/LanguageMananger.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_set>

#include "engine/assets/TextLines.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Text.h"
#include "platform/text/Language.h"
#include "platform/text/LanguageSetting.h"

static const engine::JoinReset joinReset("LanguageMananger", &LanguageMananger::ResetForTests);

namespace {

constexpr const char* kTableName = "LanguageData";
// The key plus nine texts, so a complete line has 10 fields.
constexpr int kFieldCount = 1 + kLanguageCount;

// The position in this array is the language number, so the order must match the Language enum.
// The names stay lower case because ParseLanguageName lowers only its input.
constexpr std::array<std::string_view, kLanguageCount> kNames{"chinese", "english", "zhtw",       "french", "german",
                                                              "spanish", "turkish", "portuguese", "russian"};

// A failed load is not retried on every look-up: the table does not change while the game runs.
bool s_loadAttempted = false;
// Keys already logged as missing; parsing a table empties the set, so each table reports its own
// gaps.
std::unordered_set<std::string> s_reportedKeys;
// Unlike the reported keys this survives a table load, so a bad language number is logged once
// until ResetForTests.
bool s_reportedLanguage = false;
engine::Event<>::Id s_refreshId = 0;

// The fields are views into `line` and live only as long as its storage. Empty fields are kept:
// "a", two tabs and "b" give three fields, and an empty line gives one, so fields[0] exists for
// every input.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// Either empty or exactly kLanguageCount maps, so an empty() check is enough before indexing with
// a checked language.
std::vector<std::unordered_map<std::string, std::string>> LanguageMananger::languageDict;
std::unique_ptr<LanguageMananger> LanguageMananger::m_instance;

// Loads unconditionally, so the first instance() reads the table again even when a look-up has
// already loaded it.
LanguageMananger::LanguageMananger() { loadLanguageData(); }

LanguageMananger* LanguageMananger::instance() {
    if (!m_instance) m_instance.reset(new LanguageMananger());
    return m_instance.get();
}

void LanguageMananger::loadLanguageData() {
    s_loadAttempted = true;
    std::string text = engine::TextLines::LoadTrimmed(std::string("Datas/") + kTableName);
    std::string fileName = std::string("Datas/") + kTableName;
    if (text.empty()) {
        // The asset layer has logged why; say what it means for the game.
        languageDict.clear();
        engine::Log::Error(fileName + ": no language table; interface texts show their keys");
        return;
    }
    std::string error;
    if (!loadLanguageData(fileName, text, error))
        engine::Log::Error(error + "; the language table is not loaded and interface texts show their keys");
}

// The old texts go first and the new ones are built aside in `dict`, so a failed parse leaves no
// texts. Marking the attempt here too keeps a later look-up from reading the asset after this text
// was refused.
bool LanguageMananger::loadLanguageData(std::string_view fileName, std::string_view text, std::string& error) {
    s_loadAttempted = true;
    s_reportedKeys.clear();
    languageDict.clear();
    std::vector<std::unordered_map<std::string, std::string>> dict(kLanguageCount);
    std::unordered_map<std::string, int> keyLines;
    std::vector<std::string> lines = engine::TextLines::Split(text);
    std::size_t rows = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;  // as an editor counts, the header being line 1
        std::string_view line = lines[i];
        // Otherwise the last language's texts would end in a carriage return, and a blank line
        // would not count as empty.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // saved with Windows line ends
        if (line.empty()) continue;
        std::vector<std::string_view> fields = SplitTabs(line);
        std::string where =
            std::string(fileName) + " line " + std::to_string(lineNo) + " (key " + Quoted(fields[0]) + ")";
        // A bad line is refused alone: its key shows as itself, every other text is still there.
        if (static_cast<int>(fields.size()) < kFieldCount) {
            engine::Log::Error(where + ": " + std::to_string(fields.size()) + " fields, expected " +
                               std::to_string(kFieldCount) +
                               " (the key and one text per language, separated by tabs); line ignored");
            continue;
        }
        if (fields[0].empty()) {
            engine::Log::Error(where + ": no key; line ignored");
            continue;
        }
        if (static_cast<int>(fields.size()) > kFieldCount)
            engine::Log::Warning(where + ": " + std::to_string(fields.size()) + " fields, expected " +
                                 std::to_string(kFieldCount) + "; the extra ones are ignored");
        std::string key(fields[0]);
        // emplace keeps the existing entry, so `it` gives the first definition's line number for
        // the message and the first definition wins.
        auto [it, fresh] = keyLines.emplace(key, lineNo);
        if (!fresh) {
            engine::Log::Error(where + ": duplicate key, first defined on line " + std::to_string(it->second) +
                               "; line ignored");
            continue;
        }
        // Column 0 is the key, so english (1) comes from fields[2]. A key enters all nine maps
        // together, even where a text is empty, so it is never missing in one language only.
        for (int lang = 0; lang < kLanguageCount; ++lang) dict[lang].emplace(key, fields[lang + 1]);
        ++rows;
    }
    if (rows == 0) {
        error = std::string(fileName) + ": no readable line";
        return false;
    }
    languageDict = std::move(dict);
    return true;
}

void LanguageMananger::ensureLoaded() {
    if (languageDict.empty() && !s_loadAttempted) loadLanguageData();
}

// Keeps the index within languageDict: 9 or -1 becomes 0, while 8 passes unchanged.
int LanguageMananger::checkedLanguage(int language) {
    if (language >= 0 && language < kLanguageCount) return language;
    if (!s_reportedLanguage) {
        s_reportedLanguage = true;
        engine::Log::Error("LanguageMananger: language " + std::to_string(language) +
                           " is not one of 0-8; showing language 0 (chinese)");
    }
    return 0;
}

// `out` is written only on success, so a caller may pass its present text and keep it on a miss.
bool LanguageMananger::tryGetText(int language, const std::string& key, std::string& out) {
    ensureLoaded();
    if (languageDict.empty()) return false;
    const auto& dict = languageDict[checkedLanguage(language)];
    auto it = dict.find(key);
    if (it == dict.end()) return false;
    out = it->second;
    return true;
}

std::string LanguageMananger::getText(const std::string& key) { return getText(LanguageSetting::gameLanguage, key); }

std::string LanguageMananger::getText(int language, const std::string& key) {
    std::string text;
    if (tryGetText(language, key, text)) return text;
    reportMissingKey(key);
    return key;
}

void LanguageMananger::reportMissingKey(const std::string& key) {
    if (s_reportedKeys.insert(key).second)
        engine::Log::Error("LanguageMananger: key " + Quoted(key) + " is not in Datas/" + kTableName);
}

// The old subscription is removed before the new one is added, so repeated calls leave one refresh
// per signal.
void LanguageMananger::InstallTextResolver() {
    engine::Text::keyResolver = [](const std::string& key) { return getText(key); };
    LanguageSetting::updateText.Remove(s_refreshId);
    s_refreshId = LanguageSetting::updateText.Add(&engine::Text::RefreshAllKeys);
}

bool LanguageMananger::ParseLanguageName(std::string_view name, int& out) {
    std::string lower(name);
    // tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
    // have; hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (int i = 0; i < kLanguageCount; ++i)
        if (kNames[i] == lower) {
            out = i;
            return true;
        }
    return false;
}

std::string_view LanguageMananger::LanguageName(int language) {
    return language >= 0 && language < kLanguageCount ? kNames[language] : std::string_view();
}

// The next look-up loads the table again, and pointers from instance() are no longer valid.
void LanguageMananger::ResetForTests() {
    m_instance.reset();
    languageDict.clear();
    s_loadAttempted = false;
    s_reportedKeys.clear();
    s_reportedLanguage = false;
    LanguageSetting::updateText.Remove(s_refreshId);
    s_refreshId = 0;
    engine::Text::keyResolver = [](const std::string& key) { return key; };
}
