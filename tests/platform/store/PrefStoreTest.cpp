#include "LogCapture.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Pellix::Engine;
namespace fs = std::filesystem;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pellix-prefs-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name = "prefs.sqlite3") const { return (dir_ / name).string(); }
    TestSupport::LogCapture log;

    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Rows as another program (the sqlite3 tool) would see them.
    static std::map<std::string, std::string> RowsOnDisk(const std::string& path) {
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
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(store.Get("c"), "4");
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
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->DeleteAll();
    store->Set("coins", "20");
    EXPECT_FALSE(store->Commit());
    EXPECT_NE(Log::Captured().find("[PrefStore] commit to"), std::string::npos);
    EXPECT_EQ(store->Get("coins"), "20");
    EXPECT_EQ(store->Get("gems"), std::nullopt);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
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
        for (size_t i = 4096; i < 8192; ++i) damagedDb[i] = static_cast<char>(i * 7);
    }
    std::string otherShape;
    {
        sqlite3* db = nullptr;
        sqlite3_open(Path("other.sqlite3").c_str(), &db);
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
        store->Set("a", "b");
        EXPECT_TRUE(store->Commit());
        store.reset();
        EXPECT_EQ(ReadBytes(path), bytes) << what;
        EXPECT_FALSE(fs::exists(path + "-wal")) << what;
    }
}

TEST_F(PrefStoreTest, UnopenablePathFallsBackToMemory) {
    WriteBytes(Path("a-file"), "x");
    fs::create_directories(Path("a-folder"));
    for (const std::string& path : {Path("a-file") + "/prefs.sqlite3", Path("a-folder")}) {
        auto store = SqlitePrefStore::OpenProfileStore(path);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->IsPersistent()) << path;
    }
    EXPECT_EQ(ReadBytes(Path("a-file")), "x");

    if (geteuid() != 0) { // root writes through permissions, so this case only holds for a player
        fs::create_directories(Path("locked"));
        fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
        auto store = SqlitePrefStore::OpenProfileStore(Path("locked") + "/prefs.sqlite3");
        EXPECT_FALSE(store->IsPersistent());
        fs::permissions(Path("locked"), fs::perms::owner_all);
    }
}

TEST_F(PrefStoreTest, ProfileStoreCreatesItsFolder) {
    const std::string path = Path("new/profile") + "/prefs.sqlite3";
    auto store = SqlitePrefStore::OpenProfileStore(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsPersistent());
    store->Set("k", "v");
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(RowsOnDisk(path).at("k"), "v");
}
