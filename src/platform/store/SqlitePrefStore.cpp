#include "platform/store/SqlitePrefStore.h"

#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"

#include <sqlite3.h>

#include <stdlib.h>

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
        if (db) {
            // The last connection to close would otherwise copy the write-ahead log into the file.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db);
        }
        return nullptr;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("it is a folder", nullptr);

    // Validate before anything writes: a file we refuse must stay byte for byte as it was, its
    // -wal and -shm included, for the player (or a developer) to rescue.
    std::string why;
    if (!Validate(path, why)) return fail(why, nullptr);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return fail(db ? sqlite3_errmsg(db) : "out of memory", db);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) return fail("the file is read-only", db);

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
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return nullptr;
    }
    return store;
}

namespace {

// The URI that opens path read-only as an immutable file: no lock, no journal or log read or
// written, no -shm made; SQLite only reads the file's pages.
std::string ImmutableUri(const std::string& path) {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).string();
    if (ec) absolute = path;
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : absolute) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '?' || c == '#' || c == '%' || byte < 0x21 || byte >= 0x7f) {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// The checks of an opened database: integrity_check, and a "prefs" that is a table of our shape.
bool CheckDatabase(sqlite3* db, std::string& why) {
    // integrity_check, not quick_check: only it finds an index that disagrees with its table (a
    // damaged primary-key index lets the upsert write a second row under the same key). The
    // profile is a few kilobytes.
    std::string check;
    if (!QueryText(db, "PRAGMA integrity_check", check)) {
        why = sqlite3_errmsg(db);
        return false;
    }
    if (check != "ok") {
        for (char& c : check) c = c == '\n' ? ' ' : c;
        why = "damaged database (" + check.substr(0, 200) + ")";
        return false;
    }
    // Whatever is called prefs must be our table: a view, or a table of another shape, is not
    // ours to convert.
    std::string type;
    if (!QueryText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", type)) {
        why = sqlite3_errmsg(db);
        return false;
    }
    if (!type.empty() && type != "table") {
        why = "its prefs is a " + type + ", not a table";
        return false;
    }
    if (type == "table") {
        sqlite3_stmt* probe = nullptr;
        const bool shaped = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (!shaped) {
            why = std::string("its prefs table has another shape (") + sqlite3_errmsg(db) + ")";
            return false;
        }
    }
    return true;
}

// Opens the database file (a URI when flags hold SQLITE_OPEN_URI), checks it, closes it.
bool CheckFile(const std::string& name, int flags, std::string& why) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    bool sound = false;
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        sound = CheckDatabase(db, why);
    }
    if (db) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
    }
    return sound;
}

} // namespace

bool SqlitePrefStore::Validate(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool hasMain = fs::exists(path, ec);
    const bool hasWal = fs::exists(path + "-wal", ec);
    const bool hasJournal = fs::exists(path + "-journal", ec);
    if (!hasMain && !hasWal) return true; // a new profile
    // The checks change nothing and need no room anywhere: a refused profile stays byte for byte
    // as it was, and a full or read-only temporary folder refuses nothing.
    const int immutable = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    if (!hasWal && !hasJournal) {
        // The file alone is what the real open will read: it is checked in place, as an
        // immutable file (read-only, without locks, nothing made beside it).
        return CheckFile(ImmutableUri(path), immutable, why);
    }
    // A write-ahead log (or a rollback journal left by a crash) holds commits the file alone
    // lacks. A reader of a log may rebuild the -shm index, and the last connection to close
    // checkpoints the log into the file, so even a read-only connection to the player's files
    // could change them: the checks read a private copy of the files, made in a scratch folder
    // beside the profile, and see what the real open will see (a journal's transaction rolled back).
    std::string scratch = (fs::absolute(path, ec).parent_path() / ".pellix-check-XXXXXX").string();
    if (!mkdtemp(scratch.data())) scratch.clear();
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ignored;
            if (!dir.empty()) fs::remove_all(dir, ignored);
        }
    } cleanup{scratch};
    std::string problem = scratch.empty() ? std::string("no scratch folder beside it") : std::string();
    const std::string copy = scratch + "/prefs.sqlite3";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (!problem.empty()) break;
        const std::string from = path + suffix;
        if (fs::exists(from, ec) && !fs::copy_file(from, copy + suffix, ec)) {
            problem = "copying " + from + " for the checks failed (" + ec.message() + ")";
        }
    }
    // Read-write, though only read: a copy with a log but no -shm needs its index rebuilt.
    if (problem.empty()) return CheckFile(copy, SQLITE_OPEN_READWRITE, why);
    // No room for a copy (a full disk, say): the file is checked in place without the log. The
    // log's frames carry checksums, and the real open drops a torn or damaged tail of them.
    Log::Warning(kComponent, "'" + path + "': " + problem + "; checking the file without its log");
    if (!hasMain) return true; // a log without its file: the real open starts afresh, as it would after the check
    return CheckFile(ImmutableUri(path), immutable, why);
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
