#include "LogCapture.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

using namespace Pellix::Engine;
namespace fs = std::filesystem;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("pellix-prefs-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before TearDown may have left a folder of
        // this name. Old files in it would be opened as existing profiles.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name = "prefs.sqlite3") const { return (dir_ / name).string(); }
    TestSupport::LogCapture log;

    // A file that can't be opened reads as an empty string here. Where absent and empty must
    // differ, use ProfileFiles.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream is closed at the end of the statement, so the bytes can be read by
    // others as soon as this returns.
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Rows as another program (the sqlite3 tool) would see them.
    static std::map<std::string, std::string> RowsOnDisk(const std::string& path) {
        // Opening read-only means a missing file is not created by the check itself. If the file
        // or the table can't be read, prepare fails, stmt stays null, which sqlite3_finalize
        // accepts, and the result is an empty map. Texts are taken as C strings, so a value with
        // an embedded NUL would be cut at it.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        std::map<std::string, std::string> rows;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    fs::path dir_;
};

// The buffering contract is the same for both stores.
void ExpectBufferedContract(IPrefStore& store) {
    // Leaves the store in a state the caller relies on: two commits made, c=3 committed, and c=4
    // and an empty d still pending.
    store.Set("a", "1");
    store.Set("b", "2");
    EXPECT_EQ(store.Get("a"), "1"); // pending sets are visible before the commit
    ASSERT_TRUE(store.Commit());
    store.DeleteAll();
    store.Set("c", "3");
    EXPECT_EQ(store.Get("a"), std::nullopt); // a pending DeleteAll hides committed entries
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"c"}));
    ASSERT_TRUE(store.Commit());
    store.Set("c", "4");
    store.Set("d", "");
    // Keys merges committed and pending entries: c is in both and is listed once. The comparison
    // is between vectors, so the order counts too.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(store.Get("c"), "4");
    // An empty value is an entry of its own and must not read as a missing key.
    EXPECT_EQ(store.Get("d"), "");
    EXPECT_EQ(store.Get("missing"), std::nullopt);
}

} // namespace

TEST_F(PrefStoreTest, BothStoresBufferUntilCommit) {
    MemoryPrefStore memory;
    ExpectBufferedContract(memory);
    EXPECT_EQ(memory.CommitCount(), 2);
    EXPECT_EQ(memory.Committed().count("c"), 1u);
    EXPECT_EQ(memory.Committed().at("c"), "3"); // "4" is still pending

    auto sqlite = SqlitePrefStore::Open(Path());
    ASSERT_TRUE(sqlite);
    ExpectBufferedContract(*sqlite);
    // The store is still open with c=4 and d pending, so this second connection proves that
    // neither reached the file.
    EXPECT_EQ(RowsOnDisk(Path()), (std::map<std::string, std::string>{{"c", "3"}}));
}

TEST_F(PrefStoreTest, SqliteRoundTripsAnyTextAndReopens) {
    // Quotes, SQL fragments, Cyrillic and an embedded NUL must come back byte for byte.
    const std::map<std::string, std::string> values = {
        {"plain", "Zm9vYmFy"},
        {"quote'); DROP TABLE prefs; --", "it's \"quoted\""},
        {"cyrillic", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
        {"nul", std::string("a\0b", 3)},
    };
    {
        // The inner scope destroys the store, so the values below come from the file and not from
        // its memory. It also shows that destroying a store drops uncommitted changes instead of
        // saving them.
        auto store = SqlitePrefStore::Open(Path());
        ASSERT_TRUE(store);
        for (const auto& [k, v] : values) store->Set(k, v);
        ASSERT_TRUE(store->Commit());
        store->Set("uncommitted", "lost");
    }
    auto store = SqlitePrefStore::Open(Path());
    ASSERT_TRUE(store);
    for (const auto& [k, v] : values) EXPECT_EQ(store->Get(k), v) << k;
    EXPECT_EQ(store->Get("uncommitted"), std::nullopt);
    EXPECT_EQ(store->Keys().size(), values.size());

    std::string mode;
    sqlite3* db = nullptr;
    sqlite3_open(Path().c_str(), &db);
    // WAL mode is recorded in the database file, so a new connection reports what the store has
    // set. The callback receives the single result row, and returning 0 lets sqlite3_exec finish
    // normally.
    sqlite3_exec(db, "PRAGMA journal_mode", [](void* out, int, char** v, char**) {
        *static_cast<std::string*>(out) = v[0];
        return 0;
    }, &mode, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(mode, "wal");
}

TEST_F(PrefStoreTest, FailedCommitWritesNothingAndKeepsChangesPending) {
    auto store = SqlitePrefStore::Open(Path(), 0);
    ASSERT_TRUE(store);
    store->Set("coins", "10");
    store->Set("gems", "1");
    ASSERT_TRUE(store->Commit());

    // Another connection holds the write lock: the whole commit must fail, not half of it.
    sqlite3* other = nullptr;
    sqlite3_open(Path().c_str(), &other);
    // BEGIN IMMEDIATE takes the write lock at once without changing a row, so the store's commit
    // meets a lock while the data stays as it was.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->DeleteAll();
    store->Set("coins", "20");
    EXPECT_FALSE(store->Commit());
    EXPECT_NE(Log::Captured().find("[PrefStore] commit to"), std::string::npos);
    EXPECT_EQ(store->Get("coins"), "20");
    // The file still holds gems, but the DeleteAll that failed to commit is still pending and goes
    // on hiding it.
    EXPECT_EQ(store->Get("gems"), std::nullopt);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Both old rows are present with their old values: neither the delete nor the new coins value
    // was written.
    EXPECT_EQ(RowsOnDisk(Path()), (std::map<std::string, std::string>{{"coins", "10"}, {"gems", "1"}}));

    EXPECT_TRUE(store->Commit()); // the retry writes the kept changes
    EXPECT_EQ(RowsOnDisk(Path()), (std::map<std::string, std::string>{{"coins", "20"}}));

    MemoryPrefStore memory;
    memory.Set("k", "v");
    memory.SetFailCommits(true);
    EXPECT_FALSE(memory.Commit());
    EXPECT_TRUE(memory.Committed().empty());
    memory.SetFailCommits(false);
    EXPECT_TRUE(memory.Commit());
    EXPECT_EQ(memory.Committed().at("k"), "v");
}

TEST_F(PrefStoreTest, DamagedProfileFallsBackToMemoryWithoutTouchingTheFile) {
    // A real database whose second page is overwritten: the header is fine, the content is not.
    std::string damagedDb;
    {
        auto store = SqlitePrefStore::Open(Path("good.sqlite3"));
        ASSERT_TRUE(store);
        // 200 values of 100 characters make at least 20000 bytes, well past the two 4096-byte
        // pages that the damage below needs.
        for (int i = 0; i < 200; ++i) store->Set("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store->Commit());
    }
    {
        sqlite3* db = nullptr; // checkpoint and leave rollback mode so the file stands alone
        sqlite3_open(Path("good.sqlite3").c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        damagedDb = ReadBytes(Path("good.sqlite3"));
        ASSERT_GT(damagedDb.size(), 8192u);
        // With 4096-byte pages this range is exactly the second page, as the first one takes bytes
        // 0 to 4095.
        for (size_t i = 4096; i < 8192; ++i) damagedDb[i] = static_cast<char>(i * 7);
    }
    std::string otherShape;
    {
        sqlite3* db = nullptr;
        sqlite3_open(Path("other.sqlite3").c_str(), &db);
        // A sound database with a table of the right name but other columns, so neither the file
        // format nor the table name is enough to accept it.
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 'b')", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        otherShape = ReadBytes(Path("other.sqlite3"));
    }
    const std::pair<const char*, std::string> cases[] = {
        {"another shape", otherShape},
        {"text", "this is not a database, it is the player's only copy of something\n"},
        {"binary", std::string(5000, '\x5a')},
        {"damaged pages", damagedDb},
    };
    for (const auto& [what, bytes] : cases) {
        const std::string path = Path(std::string("profile-") + what);
        WriteBytes(path, bytes);
        Log::ClearCaptured();
        auto store = SqlitePrefStore::OpenProfileStore(path);
        ASSERT_TRUE(store) << what;
        EXPECT_FALSE(store->IsPersistent()) << what;
        EXPECT_NE(Log::Captured().find("[PrefStore] can't open '" + path + "'"), std::string::npos) << what;
        // The fallback takes changes and commits them like any other store, yet none of it may
        // reach the refused file.
        store->Set("a", "b");
        EXPECT_TRUE(store->Commit());
        // Closing could write as well, so the store goes before the bytes are compared.
        store.reset();
        EXPECT_EQ(ReadBytes(path), bytes) << what;
        EXPECT_FALSE(fs::exists(path + "-wal")) << what;
    }
}

TEST_F(PrefStoreTest, UnopenablePathFallsBackToMemory) {
    WriteBytes(Path("a-file"), "x");
    fs::create_directories(Path("a-folder"));
    // The first path has a regular file where its folder should be, so the folder can't be
    // created. The second path is itself a folder.
    for (const std::string& path : {Path("a-file") + "/prefs.sqlite3", Path("a-folder")}) {
        auto store = SqlitePrefStore::OpenProfileStore(path);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->IsPersistent()) << path;
    }
    EXPECT_EQ(ReadBytes(Path("a-file")), "x");

    if (geteuid() != 0) { // root writes through permissions, so this case only holds for a player
        fs::create_directories(Path("locked"));
        // Read and execute without write: the folder can be entered, but no file can be created in
        // it.
        fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
        auto store = SqlitePrefStore::OpenProfileStore(Path("locked") + "/prefs.sqlite3");
        EXPECT_FALSE(store->IsPersistent());
        // Write permission comes back so that TearDown can delete the folder along with anything
        // in it.
        fs::permissions(Path("locked"), fs::perms::owner_all);
    }
}

TEST_F(PrefStoreTest, ProfileStoreCreatesItsFolder) {
    // Neither "new" nor "new/profile" exists yet, so two levels have to be created.
    const std::string path = Path("new/profile") + "/prefs.sqlite3";
    auto store = SqlitePrefStore::OpenProfileStore(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsPersistent());
    store->Set("k", "v");
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(RowsOnDisk(path).at("k"), "v");
}

namespace {

// ASSERT_EQ returns from this helper only, and the caller runs on after a failed statement. A
// caller that must stop has to check HasFatalFailure.
void RunSql(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

// The bytes of a profile's files; an absent file reads as nullopt.
std::map<std::string, std::optional<std::string>> ProfileFiles(const std::string& path) {
    // The map has an entry for each of the four suffixes, so comparing two results catches a file
    // that was created, deleted or changed, even one created empty.
    std::map<std::string, std::optional<std::string>> files;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::ifstream in(path + suffix, std::ios::binary);
        if (in) {
            files[suffix] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            files[suffix] = std::nullopt;
        }
    }
    return files;
}

// Copies main file, -wal and -shm of a database that a connection still holds open, as a process
// killed at that moment leaves them.
void SnapshotLive(const std::string& from, const std::string& to) {
    // Call it while the source connection is open and idle: closing the last connection normally
    // checkpoints the log and deletes it. A missing source file is skipped, and a file already at
    // that target name is then left there.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(from + suffix)) fs::copy_file(from + suffix, to + suffix, fs::copy_options::overwrite_existing);
    }
}

// Page numbers held by the frames of a write-ahead log.
std::set<uint32_t> PagesInWal(const std::string& wal, uint32_t pageSize) {
    // A log starts with a 32-byte header. Each frame after it is a 24-byte header, whose first
    // four bytes are the page number, followed by the page. With 4096-byte pages the frames start
    // at 32, 4152, 8272 and so on. An incomplete last frame is ignored, and a missing log gives an
    // empty set.
    std::ifstream in(wal, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<uint32_t> pages;
    for (size_t at = 32; at + 24 + pageSize <= bytes.size(); at += 24 + pageSize) {
        // Page numbers are stored big-endian, so bytes 0, 0, 1, 2 mean page 258. Going through
        // unsigned char matters where char is signed: 0x80 would otherwise widen to 0xFFFFFF80 and
        // spoil the other bytes.
        const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
        pages.insert(b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3));
    }
    return pages;
}

} // namespace

// Regression: a refused profile was changed on the way out (the close checkpointed its log into
// the damaged file and deleted -wal and -shm; the switch to WAL rewrote the header of a file whose
// prefs is a view), and quick_check passed a damaged primary-key index, over which the upsert
// then wrote a second row under the same key. Every case is refused and left byte for byte.
TEST_F(PrefStoreTest, RefusedProfileStaysByteIdenticalWithItsLogAndIndex) {
    // make builds the profile to be refused at path. work is a second database for the cases that
    // need a live log: it is written there and copied to path while still open.
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::string& work);
    };
    const Case cases[] = {
        {"prefs is a view (rollback journal)",
         [](const std::string& path, const std::string&) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // The view has the expected name and columns, so a SELECT on it works, but SQLite
             // refuses to insert into a view.
             RunSql(db, "CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                     "INSERT INTO data VALUES('coins', '10');"
                     "CREATE VIEW prefs AS SELECT key, value FROM data");
             sqlite3_close(db);
         }},
        {"prefs is a view (live write-ahead log)",
         [](const std::string& path, const std::string& work) {
             sqlite3* db = nullptr;
             sqlite3_open(work.c_str(), &db);
             RunSql(db, "PRAGMA journal_mode=WAL");
             RunSql(db, "CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                     "INSERT INTO data VALUES('coins', '10');"
                     "CREATE VIEW prefs AS SELECT key, value FROM data");
             // Taken before the close, which would fold the log into the main file and remove it.
             SnapshotLive(work, path);
             sqlite3_close(db);
         }},
        {"damaged page under a live write-ahead log",
         [](const std::string& path, const std::string& work) {
             sqlite3* db = nullptr;
             sqlite3_open(work.c_str(), &db);
             RunSql(db, "PRAGMA journal_mode=WAL");
             RunSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
             RunSql(db, "BEGIN");
             for (int i = 0; i < 200; ++i) {
                 const std::string sql =
                     "INSERT INTO prefs VALUES('key" + std::to_string(i) + "', '" + std::string(100, 'x') + "')";
                 RunSql(db, sql.c_str());
             }
             RunSql(db, "COMMIT");
             // Moves every page into the main file and cuts the log to zero length, so the frames
             // read below come from the one UPDATE that follows.
             RunSql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
             RunSql(db, "UPDATE prefs SET value = 'new' WHERE key = 'key0'"); // one commit left in the log
             SnapshotLive(work, path);
             sqlite3_close(db);
             // Damage a page of the main file that the log does not replace.
             const std::set<uint32_t> logged = PagesInWal(path + "-wal", 4096);
             ASSERT_FALSE(logged.empty());
             std::string bytes = ReadBytes(path);
             const uint32_t pages = static_cast<uint32_t>(bytes.size() / 4096);
             uint32_t victim = 0;
             // Searches from the last page down to page 3 for one without a copy in the log, since
             // a logged copy would be read in its place and hide the damage. If pages 12 and 11
             // are logged and 10 is not, victim becomes 10 and the loop ends. Page 1, with the
             // file header, is never chosen.
             for (uint32_t p = pages; p >= 3 && victim == 0; --p) victim = logged.count(p) ? 0 : p;
             ASSERT_NE(victim, 0u);
             // Pages are numbered from 1, so page 10 covers bytes 36864 to 40959.
             for (size_t i = (victim - 1) * 4096u; i < victim * 4096u; ++i) bytes[i] = static_cast<char>(i * 13);
             WriteBytes(path, bytes);
         }},
        {"damaged primary-key index",
         [](const std::string& path, const std::string&) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             RunSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                     "INSERT INTO prefs VALUES('coins', '10')");
             sqlite3_stmt* stmt = nullptr;
             // A TEXT primary key is kept in an automatic index with its own b-tree. Its root page
             // tells where in the file the index copy of the key lies.
             sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'", -1,
                                &stmt, nullptr);
             ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
             const size_t root = static_cast<size_t>(sqlite3_column_int(stmt, 0));
             sqlite3_finalize(stmt);
             sqlite3_close(db);
             // The index entry of "coins" now says "coinz": the b-tree is sound (quick_check passes),
             // but the index no longer finds the row.
             std::string bytes = ReadBytes(path);
             // The text "coins" is also in the table's own page, so the search starts at the index
             // page. With root 3 it starts at byte 8192 and must hit before 12288. The assertion
             // also fails when nothing is found, as npos is larger than any bound.
             const size_t at = bytes.find("coins", (root - 1) * 4096);
             ASSERT_LT(at, root * 4096);
             bytes[at + 4] = 'z';
             WriteBytes(path, bytes);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("refused" + std::to_string(n) + ".sqlite3");
        // The counter moves on only after both names are built, so a case's two files share a
        // number and no case meets files of another.
        const std::string work = Path("work" + std::to_string(n++) + ".sqlite3");
        c.make(path, work);
        // A failed assertion inside make leaves only that function. Without this check the test
        // would go on with a half-built profile.
        if (::testing::Test::HasFatalFailure()) return;
        const auto before = ProfileFiles(path);
        Log::ClearCaptured();
        EXPECT_EQ(SqlitePrefStore::Open(path), nullptr);
        EXPECT_NE(Log::Captured().find("[PrefStore] can't open '" + path + "'"), std::string::npos) << Log::Captured();
        EXPECT_EQ(ProfileFiles(path), before);
        auto fallback = SqlitePrefStore::OpenProfileStore(path);
        EXPECT_FALSE(fallback->IsPersistent());
        // The fallback is destroyed before the last comparison, so anything done to the files on
        // closing would show.
        fallback.reset();
        EXPECT_EQ(ProfileFiles(path), before);
    }
}

// A profile killed with its newest commit still in the log opens with that commit, and checking
// it first changes nothing a sound profile needs.
TEST_F(PrefStoreTest, LiveLogOfAKilledSessionOpensWithItsLastCommit) {
    const std::string work = Path("work.sqlite3");
    const std::string path = Path("killed.sqlite3");
    {
        auto store = SqlitePrefStore::Open(work);
        ASSERT_TRUE(store);
        store->Set("coins", "10");
        ASSERT_TRUE(store->Commit());
        store->Set("coins", "20");
        ASSERT_TRUE(store->Commit());
        // Copied while the store is open, so the log is still there. The store then closes work,
        // and the copy at path stays as a killed process would leave it.
        SnapshotLive(work, path);
    }
    // Without a log in the copy, the value below could come from the main file and the test would
    // prove nothing about logs.
    ASSERT_TRUE(fs::exists(path + "-wal"));
    auto store = SqlitePrefStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("coins"), "20");
    // A log left by a killed session is normal, so opening such a profile must not report
    // anything.
    EXPECT_EQ(Log::Captured(), "");
}

namespace {

// Every write past the first 64 KB of a file fails (EFBIG, the signal ignored), as on a full
// disk, until the guard goes.
class FullDisk {
public:
    static constexpr rlim_t LIMIT = 64 * 1024;
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved_;
        full.rlim_cur = LIMIT;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int) = SIG_DFL;
};

// TMPDIR set to a value until the guard goes.
class TempDirVariable {
public:
    explicit TempDirVariable(const std::string& value) {
        const char* old = std::getenv("TMPDIR");
        if (old) saved_ = old;
        setenv("TMPDIR", value.c_str(), 1);
    }
    ~TempDirVariable() {
        if (saved_) {
            setenv("TMPDIR", saved_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    TempDirVariable(const TempDirVariable&) = delete;
    TempDirVariable& operator=(const TempDirVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace

// Regression: the checks copied the profile into the temporary folder first; where that copy
// failed (a full or unwritable temporary folder) an intact profile was refused and blamed ("can't
// read .../prefs.sqlite3"), and the session ran in memory, saving nothing. The checks need no
// temporary folder and no room: a profile alone is checked in place, one with a killed session's
// log in a copy beside it, or, with no room for that, the file alone. They leave nothing behind,
// and the store saves as soon as there is room again.
TEST_F(PrefStoreTest, ChecksNeedNoTemporaryFolderAndNoRoom) {
    struct Case {
        const char* what;
        bool killed;    // the profile holds the log of a session killed after its last commit
        const char* tmp; // TMPDIR: "file" a regular file, "missing" no such folder, "folder" a writable one
        bool full;       // every file stops at 64 KB meanwhile
    };
    const Case cases[] = {
        {"a profile alone, TMPDIR a file", false, "file", false},
        {"a profile alone, a full disk", false, "folder", true},
        {"a killed session, TMPDIR missing", true, "missing", false},
        {"a killed session, a full disk", true, "folder", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path profile = dir_ / ("profile" + std::to_string(n));
        const fs::path tmp = dir_ / ("tmp" + std::to_string(n++));
        fs::create_directories(profile);
        const std::string path = (profile / "prefs.sqlite3").string();
        {
            // Larger than the full disk allows a copy of: 100 rows of a kilobyte.
            auto store = SqlitePrefStore::Open(path);
            ASSERT_TRUE(store);
            for (int i = 0; i < 100; ++i) store->Set("row" + std::to_string(i), std::string(1000, 'r'));
            store->Set("coins", "10");
            ASSERT_TRUE(store->Commit());
        }
        ASSERT_GT(fs::file_size(path), FullDisk::LIMIT);
        if (c.killed) {
            const std::string work = (profile / "work.sqlite3").string();
            fs::copy_file(path, work);
            auto store = SqlitePrefStore::Open(work);
            ASSERT_TRUE(store);
            store->Set("coins", "20");
            ASSERT_TRUE(store->Commit());
            SnapshotLive(work, path); // overwrites the file with the same pages; the log says 20
            store.reset();
            fs::remove(work);
            ASSERT_TRUE(fs::exists(path + "-wal"));
        }
        if (std::string(c.tmp) == "file") WriteBytes(tmp.string(), "not a folder");
        if (std::string(c.tmp) == "folder") fs::create_directories(tmp);

        Log::ClearCaptured();
        std::unique_ptr<IPrefStore> store;
        {
            TempDirVariable tmpdir(tmp.string());
            std::optional<FullDisk> full;
            if (c.full) full.emplace();
            store = SqlitePrefStore::OpenProfileStore(path);
        }
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->IsPersistent()) << Log::Captured();
        EXPECT_EQ(Log::Captured().find("can't"), std::string::npos) << Log::Captured();
        EXPECT_EQ(store->Get("coins"), c.killed ? "20" : "10");
        EXPECT_EQ(store->Get("row99"), std::string(1000, 'r'));
        store->Set("coins", "30");
        EXPECT_TRUE(store->Commit());
        store.reset();
        EXPECT_EQ(RowsOnDisk(path).at("coins"), "30");
        for (const auto& entry : fs::directory_iterator(profile)) {
            EXPECT_EQ(entry.path().filename().string().rfind(".pellix-check", 0), std::string::npos) << entry.path();
        }
        if (fs::is_directory(tmp)) {
            EXPECT_TRUE(fs::is_empty(tmp)) << "nothing is made in the temporary folder";
        }
    }
}
