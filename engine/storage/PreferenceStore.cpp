#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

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

bool IsBadFileCode(int rc) {
    // SQLITE_ERROR here means a database of another shape (our statements do not fit it): not our store either.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR;
}

}  // namespace

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::string& path) {
    Close();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string badReason;
    OpenResult r = tryOpen(path, badReason);
    if (r == OpenResult::BadFile) {
        moveAside(path, badReason);
        r = tryOpen(path, badReason);
    }
    if (r == OpenResult::Ok) {
        path_ = path;
        return true;
    }
    OpenInMemory();
    return false;
}

void PreferenceStore::OpenInMemory() {
    Close();
    std::string unused;
    tryOpen(":memory:", unused);
}

PreferenceStore::OpenResult PreferenceStore::tryOpen(const std::string& file, std::string& badReason) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& why) {
        closeDb();
        if (IsBadFileCode(code)) {
            badReason = why;
            return OpenResult::BadFile;
        }
        Log::Error("Preferences: cannot use " + file + ": " + why + "; keeping preferences in memory only");
        return OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(SQLITE_CANTOPEN, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    auto lastError = [&] { return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_)); };
    sqlite3_busy_timeout(db_, 2000);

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
    return OpenResult::Ok;
}

bool PreferenceStore::load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        int type = sqlite3_column_int(st, 1);
        int stored = sqlite3_column_type(st, 2);
        if (type == kInt && stored == SQLITE_INTEGER) {
            std::int64_t v = sqlite3_column_int64(st, 2);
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

void PreferenceStore::moveAside(const std::string& file, const std::string& reason) {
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
               " and starting with defaults");
}

void PreferenceStore::closeDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::Close() {
    if (db_) {
        Save();
        closeDb();
    }
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    path_.clear();
}

bool PreferenceStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

template <class T>
const T* PreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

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
    dirty_.emplace(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PreferenceStore::writeEntry(const std::string& key, const Value* value) {
    static_assert(std::is_same_v<std::variant_alternative_t<kInt64, Value>, std::int64_t> &&
                  std::is_same_v<std::variant_alternative_t<kFloat, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>);
    sqlite3_stmt* st = value ? upsert_ : erase_;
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
