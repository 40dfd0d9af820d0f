/*
 * Forwards static preference calls to a single process-wide PreferenceStore, which is created in
 * memory the first time one is needed. Open, UseInMemory and Close swap that store, while the
 * getters and setters reach it through store(). Writes stay pending in the store until a commit.
 * Save() commits at once, unless a CommitScope is alive: then it only sets a flag that the
 * outermost scope acts on when it ends.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
int scopeDepth = 0;
bool saveDeferred = false;

std::unique_ptr<PreferenceStore>& Current() {
    // The store commits when destroyed at exit and may log then: touching the log first makes it outlive the store.
    static std::unique_ptr<PreferenceStore> s = (Log::messageReceived(), nullptr);
    return s;
}
}  // namespace

PreferenceStore& PlayerPrefs::store() {
    auto& s = Current();
    if (!s) {
        s = std::make_unique<PreferenceStore>();
        s->OpenInMemory();
    }
    return *s;
}

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    // The new store is installed before it opens the file, so after a failed open later calls
    // still work on it, in memory.
    Current() = std::make_unique<PreferenceStore>();
    return Current()->Open(path);
}

void PlayerPrefs::UseInMemory() {
    Close();
    store();
}

// Destroying the store commits its pending writes directly, without consulting scopeDepth.
void PlayerPrefs::Close() { Current().reset(); }

std::string PlayerPrefs::DefaultDataDir() {
    namespace fs = std::filesystem;
    fs::path dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg && *xdg == '/')
        dir = fs::path(xdg) / "marblechain";
    else if (home && *home)
        dir = fs::path(home) / ".local" / "share" / "marblechain";
    else
        dir = fs::current_path() / "marblechain-data";
    std::error_code ec;
    // With an error code this does not throw, and an existing directory is no error. On failure
    // the path is still returned.
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Preferences: cannot create data directory " + dir.string() + ": " + ec.message());
    return dir.string();
}

std::string PlayerPrefs::DefaultPath() { return (std::filesystem::path(DefaultDataDir()) / "prefs.sqlite").string(); }

void PlayerPrefs::AttachToEngine(Engine& engine) {
    engine.onQuitCommit().Add([] { Save(); });
    engine.onFocusChanged().Add([](bool focused) {
        if (!focused) Save();
    });
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
std::int64_t PlayerPrefs::GetInt64(std::string_view key, std::int64_t defaultValue) {
    return store().GetInt64(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
void PlayerPrefs::SetInt64(std::string_view key, std::int64_t value) { store().SetInt64(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
bool PlayerPrefs::Save() {
    if (scopeDepth > 0) {
        // True here means only that the commit was noted; its outcome is not known yet.
        saveDeferred = true;
        return true;
    }
    return store().Save();
}

PlayerPrefs::CommitScope::CommitScope() { ++scopeDepth; }

PlayerPrefs::CommitScope::~CommitScope() {
    // With two nested scopes and a Save() in the inner one, the depth goes 2 to 1 and returns,
    // then 1 to 0 and commits once. Without a Save() the writes simply stay pending.
    if (--scopeDepth > 0 || !saveDeferred) return;
    saveDeferred = false;
    store().Save();
}

bool PlayerPrefs::InCommitScope() { return scopeDepth > 0; }

}  // namespace engine
