#pragma once
// Interface texts by key in nine languages, from the table "Datas/LanguageData": a header line, then one line per
// key with the key and its nine texts separated by tabs (column L + 1 holds language L). Texts may carry the
// placeholders "~" and "|" and the two characters backslash-n, which callers replace.
//
// A table that does not load (missing, a line with fewer than ten fields, a duplicate key) is logged once with its
// file, line and key and leaves no texts at all, so every look-up falls back to its key; the game keeps running.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LanguageMananger {
public:
    // The single instance; the first request builds the data tables and loads the language table.
    static LanguageMananger* instance();

    // The key's text in GameBean::gameLanguage, loading the table first when nothing is loaded yet. A missing key
    // logs one error per key and gives the key itself.
    static std::string getText(const std::string& key);
    static std::string getText(int language, const std::string& key);
    // False when the key is not in the table (nothing logged); callers that keep their old text use this.
    static bool tryGetText(int language, const std::string& key, std::string& out);
    // Logs that a key is missing, once per key.
    static void reportMissingKey(const std::string& key);

    // Replaces the loaded texts with those of "Datas/LanguageData".
    static void loadLanguageData();
    // Replaces the loaded texts with those of a table's text; fileName names it in messages. A malformed line (too
    // few fields, no key, a duplicate key) is logged with file, line and key and ignored alone. With no readable
    // line at all: false, `error` says why, and no texts are loaded.
    static bool loadLanguageData(std::string_view fileName, std::string_view text, std::string& error);
    static bool loaded() { return !languageDict.empty(); }

    // Lets JSON widget trees name keys (engine::Text's key resolver is getText) and re-resolves those texts
    // whenever the save state's text list is raised. Calling it again replaces the earlier installation.
    static void InstallTextResolver();

    // Command-line names: chinese, english, zhtw, french, german, spanish, turkish, portuguese, russian (any case).
    static bool ParseLanguageName(std::string_view name, int& out);
    // The command-line name of a language index; empty for an unknown index.
    static std::string_view LanguageName(int language);

    static void ResetForTests();

    // One key -> text map per language, entry L for language L; empty while no table is loaded.
    static std::vector<std::unordered_map<std::string, std::string>> languageDict;

private:
    LanguageMananger();
    static void ensureLoaded();
    // An index outside 0-8 (a damaged save) reads as language 0, with one error.
    static int checkedLanguage(int language);

    static std::unique_ptr<LanguageMananger> m_instance;
};
