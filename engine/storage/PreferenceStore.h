#pragma once
// Typed key-value preferences kept in an SQLite file. Writes stay in memory until Save(), which commits all of them
// in one transaction: a crash between saves loses only the unsaved writes and never leaves a half-written store.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    PreferenceStore() = default;
    ~PreferenceStore();  // commits pending writes
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens or creates the store file. A file that is not a valid store (damaged, empty, a database of another
    // program) is moved aside to "<path>.corrupt-<timestamp>" and the store starts empty, or with what could still
    // be read from it. A store that cannot be written (no permission, a test write refused) or opened at all is
    // not used: the store keeps working in memory, this returns false and openError() says why, naming the file.
    // Any previously open store is committed and closed first.
    bool Open(const std::string& path);
    // Why the last Open returned false; empty after a successful one.
    const std::string& openError() const { return openError_; }
    void OpenInMemory();
    // Commits pending writes and closes; reads then see an empty store.
    void Close();

    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }  // empty in memory
    bool hasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetInt64(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits pending writes and deletes in one transaction. On failure nothing is written, the writes stay
    // pending and this returns false.
    bool Save();

    // The points of a commit, in order; a test hook sees each one (kill tests stop the process there).
    enum class CommitPoint { Begin, Written, Committed };
    using CommitHook = void (*)(CommitPoint);
    static void SetCommitHook(CommitHook hook) { commitHook_ = hook; }

private:
    // Index order is the type code stored in the file.
    using Value = std::variant<std::int32_t, std::int64_t, float, std::string>;

    enum class OpenResult { Ok, BadFile, NotWritable, Failed };
    OpenResult tryOpen(const std::string& file, std::string& badReason);
    bool load();
    void closeDb();
    void moveAside(const std::string& file, const std::string& reason, std::size_t carried);
    bool exec(const char* sql);
    bool writeEntry(const std::string& key, const Value* value);
    void set(std::string_view key, Value v);
    template <class T>
    const T* find(std::string_view key) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;    // what reads see: committed plus pending
    std::set<std::string, std::less<>> dirty_;            // keys written or deleted since the last commit
    bool clearAll_ = false;                               // DeleteAll since the last commit
    std::map<std::string, Value, std::less<>> salvaged_;  // read from a file that is then moved aside
    std::string openError_;
    static inline CommitHook commitHook_ = nullptr;
};

}  // namespace engine
