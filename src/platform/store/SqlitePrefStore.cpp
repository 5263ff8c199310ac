#include "platform/store/SqlitePrefStore.h"

#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace Pellix::Engine {
namespace {

constexpr const char* kComponent = "PrefStore";

// Runs a constant statement and returns its first column of the first row ("" when none).
bool QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(stmt);
    result.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text) result = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string Text(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

} // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, int busyTimeoutMs) {
    auto fail = [&](const std::string& why, sqlite3* db) -> std::unique_ptr<SqlitePrefStore> {
        Log::Error(kComponent, "can't open '" + path + "': " + why);
        if (db) sqlite3_close(db);
        return nullptr;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("it is a folder", nullptr);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return fail(db ? sqlite3_errmsg(db) : "out of memory", db);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    // Validate before writing anything: a damaged file must stay as it is for the player (or a
    // developer) to rescue. quick_check reads every page; the profile is a few kilobytes.
    std::string check;
    if (!QueryText(db, "PRAGMA quick_check", check)) return fail(sqlite3_errmsg(db), db);
    if (check != "ok") {
        for (char& c : check) c = c == '\n' ? ' ' : c;
        return fail("damaged database (" + check.substr(0, 200) + ")", db);
    }
    if (sqlite3_db_readonly(db, "main") == 1) return fail("the file is read-only", db);
    // A prefs table of another shape is not ours to convert: refuse before the WAL switch writes.
    std::string existing;
    if (!QueryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", existing)) {
        return fail(sqlite3_errmsg(db), db);
    }
    if (existing != "0") {
        sqlite3_stmt* probe = nullptr;
        const bool shaped = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (!shaped) return fail(std::string("its prefs table has another shape (") + sqlite3_errmsg(db) + ")", db);
    }

    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode=WAL", mode)) return fail(sqlite3_errmsg(db), db);
    if (mode != "wal") {
        // Still atomic with a rollback journal; only slower.
        Log::Warning(kComponent, "'" + path + "' runs in journal mode '" + mode + "' instead of WAL");
    }
    if (!Exec(db, "PRAGMA synchronous=FULL") ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
        return fail(sqlite3_errmsg(db), db);
    }

    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path, db));
    std::string error;
    if (!store->Prepare() || !store->LoadAll(error)) {
        Log::Error(kComponent, "can't open '" + path + "': " + (error.empty() ? sqlite3_errmsg(db) : error));
        return nullptr;
    }
    return store;
}

std::unique_ptr<IPrefStore> SqlitePrefStore::OpenProfileStore(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
    if (auto store = Open(path)) return store;
    Log::Error(kComponent, "running on an in-memory profile: progress of this session will not be saved");
    return std::make_unique<MemoryPrefStore>();
}

SqlitePrefStore::SqlitePrefStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqlitePrefStore::~SqlitePrefStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
}

bool SqlitePrefStore::Prepare() {
    return sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr) == SQLITE_OK;
}

bool SqlitePrefStore::LoadAll(std::string& error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_); // e.g. a prefs table of another shape
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) committed_[Text(select, 0)] = Text(select, 1);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

std::optional<std::string> SqlitePrefStore::Get(const std::string& key) const { return pending_.Get(committed_, key); }

void SqlitePrefStore::Set(const std::string& key, const std::string& value) { pending_.Set(key, value); }

void SqlitePrefStore::DeleteAll() { pending_.DeleteAll(); }

std::vector<std::string> SqlitePrefStore::Keys() const { return pending_.Keys(committed_); }

bool SqlitePrefStore::WriteTransaction(std::string& error) {
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = true;
    if (pending_.DeletesAll()) {
        ok = sqlite3_step(deleteAll_) == SQLITE_DONE;
        sqlite3_reset(deleteAll_);
    }
    for (auto it = pending_.Sets().begin(); ok && it != pending_.Sets().end(); ++it) {
        // Keys and values are only ever bound, never spliced into SQL text.
        sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, it->second.data(), static_cast<int>(it->second.size()), SQLITE_STATIC);
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (ok && Exec(db_, "COMMIT")) return true;
    error = sqlite3_errmsg(db_);
    // A failed COMMIT may leave the transaction open (busy); roll back so the file keeps the old state.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return false;
}

bool SqlitePrefStore::Commit() {
    if (pending_.Empty()) return true;
    std::string error;
    if (!WriteTransaction(error)) {
        Log::Error(kComponent, "commit to '" + path_ + "' failed: " + error + "; changes kept pending");
        return false;
    }
    pending_.ApplyTo(committed_);
    return true;
}

} // namespace Pellix::Engine
