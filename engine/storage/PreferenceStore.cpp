#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Written to the type column, so existing files depend on these numbers: add new ones at the end,
// in step with the alternatives of Value.
enum TypeCode { kInt = 0, kInt64 = 1, kFloat = 2, kString = 3 };

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The integrity report can run to many lines; the first ones say enough for a log line.
std::string FirstLines(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    if (text.size() > 160) text = text.substr(0, 160) + "...";
    return text;
}

// Whether this process may write the file and the log files beside it (those that exist), and create them.
std::string PermissionProblem(const std::string& file) {
    for (const std::string& f : {file, file + "-wal", file + "-shm"}) {
        std::error_code ec;
        if (fs::exists(f, ec) && access(f.c_str(), W_OK) != 0)
            return "no permission to write " + f + ": " + std::strerror(errno);
    }
    fs::path dir = fs::path(file).parent_path();
    if (dir.empty()) dir = ".";
    if (access(dir.c_str(), W_OK | X_OK) != 0)
        return "no permission to create files in " + dir.string() + ": " + std::strerror(errno);
    return {};
}

// The key of the test write made at open; no key the game writes starts with a NUL byte.
const std::string kProbeKey("\0open-check", 11);

bool IsBadFileCode(int rc) {
    // SQLITE_ERROR here means a database of another shape (our statements do not fit it): not our store either.
    rc &= 0xff;
    // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB)
    // masks to 11, SQLITE_CORRUPT.
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR;
}

}  // namespace

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::string& path) {
    Close();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    openError_.clear();
    std::string badReason;
    OpenResult r = tryOpen(path, badReason);
    if (r == OpenResult::BadFile) {
        // What could still be read from a file that refuses writes goes into the fresh store.
        auto salvaged = std::move(salvaged_);
        salvaged_.clear();
        moveAside(path, badReason, salvaged.size());
        r = tryOpen(path, badReason);
        if (r == OpenResult::Ok && !salvaged.empty()) {
            for (auto& [key, value] : salvaged) set(key, std::move(value));
            if (!Save()) Log::Error("Preferences: could not carry the readable entries over into " + path);
        }
    }
    if (r == OpenResult::Ok) {
        path_ = path;
        return true;
    }
    std::string error = std::move(openError_);
    OpenInMemory();
    openError_ = std::move(error);
    return false;
}

void PreferenceStore::OpenInMemory() {
    Close();
    std::string unused;
    tryOpen(":memory:", unused);
}

PreferenceStore::OpenResult PreferenceStore::tryOpen(const std::string& file, std::string& badReason) {
    const bool onDisk = file != ":memory:";
    auto notWritable = [&](const std::string& why) {
        closeDb();
        openError_ = "the save " + file + " cannot be written (" + why + ")";
        return OpenResult::NotWritable;
    };
    std::error_code ec;
    // SQLite takes an empty file for a new store; a save that became empty lost what it held, which the player
    // should hear of, and the empty file is kept beside the new store.
    if (onDisk && fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
        badReason = "the file is empty";
        return OpenResult::BadFile;
    }
    // Asked before SQLite touches the files: it gives a log file it opened the modes of the store.
    if (onDisk) {
        if (std::string why = PermissionProblem(file); !why.empty()) return notWritable(why);
    }
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& why) {
        closeDb();
        if (IsBadFileCode(code)) {
            badReason = why;
            return OpenResult::BadFile;
        }
        openError_ = "cannot use " + file + ": " + why;
        Log::Error("Preferences: " + openError_ + "; keeping preferences in memory only");
        return OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(SQLITE_CANTOPEN, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    auto lastError = [&] { return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_)); };
    sqlite3_busy_timeout(db_, 2000);

    // SQLite learns from the file's header whether it may write it: read it first.
    if (!exec("SELECT count(*) FROM sqlite_master")) return lastError();
    // SQLite falls back to reading only when it may not write: for want of permission (stop and say so: the
    // player can mend that), or because the file's header asks for a newer format than this SQLite writes, which
    // a sound store never does (the file is damaged: its readable entries move on into a fresh store).
    if (onDisk && sqlite3_db_readonly(db_, "main") == 1) {
        if (std::string why = PermissionProblem(file); !why.empty()) return notWritable(why);
        if (load()) salvaged_ = std::move(values_);
        values_.clear();
        closeDb();
        badReason = "SQLite opens it read-only: its header is damaged";
        return OpenResult::BadFile;
    }

    // A database of another program is not ours to write into (nor to turn to WAL, which rewrites its header).
    if (onDisk) {
        sqlite3_stmt* tables = nullptr;
        std::string foreign;
        if (sqlite3_prepare_v2(db_,
                               "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name <> 'prefs' "
                               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' LIMIT 1",
                               -1, &tables, nullptr) == SQLITE_OK &&
            sqlite3_step(tables) == SQLITE_ROW)
            foreign = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        sqlite3_finalize(tables);
        if (!foreign.empty())
            return fail(SQLITE_NOTADB, "a database of another program (it has a table '" + foreign + "')");
    }

    // WAL with synchronous=FULL: COMMIT returns only after the transaction is in the log file and synced, so a
    // committed save survives the process being killed (and power loss); an interrupted transaction is discarded
    // as a whole on the next open. Saves are rare, so the sync per commit costs nothing noticeable.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL")) return lastError();

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(check);
        return lastError();
    }
    std::string verdict(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    sqlite3_finalize(check);
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + FirstLines(verdict));

    if (!exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
              "WITHOUT ROWID") ||
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &upsert_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK || !load())
        return lastError();

    // A test write, committed, finds what only a write meets: log files of another user, a locked or full disk,
    // a trigger that refuses writes. It leaves the store as it was.
    if (onDisk) {
        const Value probe = std::string();
        bool ok = exec("BEGIN IMMEDIATE") && writeEntry(kProbeKey, &probe) && writeEntry(kProbeKey, nullptr) &&
                  exec("COMMIT");
        if (!ok) {
            const int code = sqlite3_extended_errcode(db_);
            std::string why = sqlite3_errmsg(db_);
            if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
            if (IsBadFileCode(code) && (code & 0xff) != SQLITE_ERROR) return fail(code, why);
            if (std::string perm = PermissionProblem(file); !perm.empty()) why = perm;
            values_.clear();
            return notWritable("a test write failed: " + why);
        }
    }
    return OpenResult::Ok;
}

// An entry whose stored class or range does not fit its type code is skipped with a warning and
// does not fail the load. False means the query itself broke off, which tryOpen treats as a failed
// open.
bool PreferenceStore::load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Built from the byte count, so a null character inside a key does not cut it short.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        int type = sqlite3_column_int(st, 1);
        int stored = sqlite3_column_type(st, 2);
        if (type == kInt && stored == SQLITE_INTEGER) {
            std::int64_t v = sqlite3_column_int64(st, 2);
            // A row marked kInt that holds 3000000000 fails this test and falls through to the
            // warning instead of being truncated.
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
                values_.emplace(std::move(key), static_cast<std::int32_t>(v));
                continue;
            }
        } else if (type == kInt64 && stored == SQLITE_INTEGER) {
            values_.emplace(std::move(key), static_cast<std::int64_t>(sqlite3_column_int64(st, 2)));
            continue;
        } else if (type == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 2)));
            continue;
        } else if (type == kFloat && stored == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (type == kString && stored == SQLITE_TEXT) {
            values_.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                                        static_cast<std::size_t>(sqlite3_column_bytes(st, 2))));
            continue;
        }
        Log::Warning("Preferences: ignoring entry '" + key + "' with unreadable value (type " + std::to_string(type) +
                     ")");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void PreferenceStore::moveAside(const std::string& file, const std::string& reason, std::size_t carried) {
    std::string target = file + ".corrupt-" + Timestamp();
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = file + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("Preferences: " + file + " is not a valid preference store (" + reason +
                   ") and could not be moved to " + target + ": " + ec.message() +
                   "; keeping preferences in memory only");
        return;
    }
    // The log belongs to the bad file; left in place it would be replayed into the fresh store.
    fs::rename(file + "-wal", target + "-wal", ec);
    fs::remove(file + "-shm", ec);
    Log::Error("Preferences: " + file + " is not a valid preference store (" + reason + "); moved it to " + target +
               (carried ? " and carrying its " + std::to_string(carried) + " readable entries over"
                        : std::string(" and starting with defaults")));
}

// Statements are finalized before their connection is closed. These SQLite calls accept null, so a
// database that opened only halfway can be closed here too.
void PreferenceStore::closeDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::Close() {
    if (db_) {
        // Must come before closeDb and the clears below: it needs the connection, values_ and
        // dirty_.
        Save();
        closeDb();
    }
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    path_.clear();
}

bool PreferenceStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Null for a missing key and also for one that holds another type, so the getters return the
// default in both cases. The pointer lasts until the entry is changed or erased.
template <class T>
const T* PreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// A value stored with SetInt64 is not narrowed: it reads as the default here, even if it would
// fit.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto* v = find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

std::int64_t PreferenceStore::GetInt64(std::string_view key, std::int64_t defaultValue) const {
    // An int reads as int64 too: widening loses nothing.
    if (const auto* v = find<std::int64_t>(key)) return *v;
    const auto* v = find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* v = find<float>(key);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

// Changes memory alone; the key in dirty_ makes the next Save write its latest value.
void PreferenceStore::set(std::string_view key, Value v) {
    values_.insert_or_assign(std::string(key), std::move(v));
    dirty_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) { set(key, static_cast<std::int32_t>(value)); }
void PreferenceStore::SetInt64(std::string_view key, std::int64_t value) { set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // A key in dirty_ but not in values_ is how Save knows to delete the row.
    dirty_.emplace(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Emptying the table covers these keys. Later sets go into dirty_ again: after DeleteAll and
    // SetInt("b", 1), Save clears the table and then writes b.
    dirty_.clear();
    clearAll_ = true;
}

// A null value deletes the row, anything else inserts or replaces it. Meant to run inside Save's
// transaction.
bool PreferenceStore::writeEntry(const std::string& key, const Value* value) {
    // The variant index is stored as the type code below, so reordering Value would make load()
    // misread existing files; this stops the build instead.
    static_assert(std::is_same_v<std::variant_alternative_t<kInt64, Value>, std::int64_t> &&
                  std::is_same_v<std::variant_alternative_t<kFloat, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>);
    sqlite3_stmt* st = value ? upsert_ : erase_;
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so key and value must
    // stay unchanged until the step is done. Clearing the bindings afterwards drops those
    // pointers.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_int(st, 2, static_cast<int>(value->index()));
        std::visit(
            [st](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>)
                    sqlite3_bind_text(st, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                else if constexpr (std::is_same_v<T, float>)
                    sqlite3_bind_double(st, 3, v);
                else
                    sqlite3_bind_int64(st, 3, v);
            },
            *value);
    }
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    // Reset after failure as well, so that the statement can be bound again for the next entry.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

bool PreferenceStore::Save() {
    if (!hasUnsavedChanges()) return true;
    if (!db_) return false;
    if (commitHook_) commitHook_(CommitPoint::Begin);
    bool ok = exec("BEGIN IMMEDIATE");
    if (ok && clearAll_) ok = exec("DELETE FROM prefs");
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        auto v = values_.find(*it);
        ok = writeEntry(*it, v == values_.end() ? nullptr : &v->second);
    }
    if (ok && commitHook_) commitHook_(CommitPoint::Written);
    if (ok) ok = exec("COMMIT");
    if (!ok) {
        std::string why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        Log::Error("Preferences: could not save to " + (path_.empty() ? std::string("memory") : path_) + ": " + why +
                   "; changes kept pending");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    if (commitHook_) commitHook_(CommitPoint::Committed);
    return true;
}

}  // namespace engine
