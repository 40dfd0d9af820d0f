#pragma once
// The preference facade game code uses, over one current store. Until a store is opened it works on an in-memory
// one, so tests never touch disk by accident.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class Engine;

class PlayerPrefs {
public:
    // Commits and closes the current store, then opens the file (see PreferenceStore::Open).
    static bool Open(const std::string& path);
    static void UseInMemory();
    // Commits pending writes and closes; the next call works on a fresh in-memory store.
    static void Close();

    // $XDG_DATA_HOME/marblechain, else ~/.local/share/marblechain; created if missing.
    static std::string DefaultDataDir();
    static std::string DefaultPath();  // DefaultDataDir() + "/prefs.sqlite"

    // Commits pending writes when the engine quits in order and when the window loses focus.
    static void AttachToEngine(Engine& engine);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetInt64(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

    // Saves made while a scope lives join one commit, made when the outermost scope ends: a flow that writes
    // several groups of the save (a win: energy, coins, the level's stars) leaves all of them or none.
    class CommitScope {
    public:
        CommitScope();
        ~CommitScope();
        CommitScope(const CommitScope&) = delete;
        CommitScope& operator=(const CommitScope&) = delete;
    };
    static bool InCommitScope();

    static PreferenceStore& store();
};

}  // namespace engine
