// Preference store in an SQLite file (WAL journal, synchronous=FULL, table
// prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)); every Commit is one transaction.
#pragma once

#include "platform/store/PrefStore.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Pellix::Engine {

class SqlitePrefStore final : public IPrefStore {
public:
    // Opens (creating when absent) the store at path. Returns nullptr, with the reason logged, when
    // the file cannot be opened, is read-only, or is not a sound database (integrity_check, and a
    // "prefs" that is a table of our shape); such a file is left byte for byte as it was, its -wal
    // and -shm included: the checks read the file in place as an immutable one, or, when a log or
    // journal lies beside it, a copy of them all made beside the profile (never in the temporary
    // folder), and nothing is checkpointed. busyTimeoutMs: how long a commit waits for another
    // process holding the file.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, int busyTimeoutMs = 2000);

    // The profile's store: an SqlitePrefStore at path (its folder created when missing), or, when
    // that fails, a MemoryPrefStore, with one log line saying the game runs on without saving.
    static std::unique_ptr<IPrefStore> OpenProfileStore(const std::string& path);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    std::optional<std::string> Get(const std::string& key) const override;
    void Set(const std::string& key, const std::string& value) override;
    void DeleteAll() override;
    bool Commit() override;
    bool IsPersistent() const override { return true; }
    std::vector<std::string> Keys() const override;

    const std::string& Path() const { return path_; }

private:
    SqlitePrefStore(std::string path, sqlite3* db);
    // Checks the files at path, changing none (true for a path with no database yet); why says the
    // fault. Without room for a copy of a log, the file is checked alone (with one log line).
    static bool Validate(const std::string& path, std::string& why);
    bool Prepare();
    bool LoadAll(std::string& error);
    bool WriteTransaction(std::string& error);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::map<std::string, std::string> committed_; // the file's rows, read once at open
    PendingPrefs pending_;
};

} // namespace Pellix::Engine
