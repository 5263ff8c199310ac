// The localStorage preference store over an in-memory area: commits survive a reload whole, a tab
// closed at any moment of a commit leaves the previous profile or the new one and never a mix, a
// full quota loses nothing, and a missing, lowered or damaged generation switch throws no entry
// away that a complete commit wrote.
#include "LogCapture.h"
#include "platform/store/LocalStoragePrefStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

using namespace Pellix::Engine;

namespace {

using Profile = std::map<std::string, std::string>;

Profile Visible(const IPrefStore& store) {
    Profile out;
    for (const std::string& key : store.Keys()) out[key] = *store.Get(key);
    return out;
}

// An area that stops changing after a number of writes and removals, as a closed tab does, or
// that refuses writes once it holds a number of entries, as a full quota does.
class FaultyArea final : public IKeyValueArea {
public:
    explicit FaultyArea(MemoryKeyValueArea& real) : real_(real) {}
    std::optional<int> changesLeft;  // writes and removals still applied
    std::optional<size_t> maxEntries; // writes refused beyond this many entries
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) const override { return real_.KeysWithPrefix(prefix); }
    std::optional<std::string> Get(const std::string& key) const override { return real_.Get(key); }
    bool Set(const std::string& key, const std::string& value) override {
        if (maxEntries && !real_.Get(key) && real_.Entries().size() >= *maxEntries) return false;
        if (changesLeft && (*changesLeft)-- <= 0) return true; // the page is gone: nothing lands
        return real_.Set(key, value);
    }
    void Remove(const std::string& key) override {
        if (changesLeft && (*changesLeft)-- <= 0) return;
        real_.Remove(key);
    }

private:
    MemoryKeyValueArea& real_;
};

const Profile kOld = {{"a1", "QUFB"}, {"b2", "QkJC"}, {"c3", "Q0ND"}};

// A profile committed in two commits, so that the area holds entries of two generations.
void CommitOld(MemoryKeyValueArea& area) {
    LocalStoragePrefStore store(area, "pellix");
    store.Set("a1", "x");
    store.Set("b2", "QkJC");
    ASSERT_TRUE(store.Commit());
    store.Set("a1", "QUFB");
    store.Set("c3", "Q0ND");
    ASSERT_TRUE(store.Commit());
}

} // namespace

TEST(LocalStoragePrefStoreTest, CommitsReadBackAfterReloadWithOneLiveEntryPerKey) {
    MemoryKeyValueArea area;
    area.Set("other-app/setting", "kept");
    CommitOld(area);
    LocalStoragePrefStore reloaded(area, "pellix");
    EXPECT_EQ(Visible(reloaded), kOld);
    EXPECT_EQ(reloaded.Generation(), 2u);
    // Superseded entries are gone: one entry per key, the switch, the live seal, and the other
    // app's entry.
    EXPECT_EQ(area.Entries().size(), kOld.size() + 3);
    EXPECT_TRUE(area.Get("pellix/2/c").has_value());
    EXPECT_EQ(area.Get("other-app/setting"), "kept");
    EXPECT_EQ(area.Get(reloaded.ValueKey(2, "a1")), "QUFB");
    EXPECT_EQ(area.Get(reloaded.ValueKey(1, "b2")), "QkJC") << "an unchanged value is not written again";
}

TEST(LocalStoragePrefStoreTest, ClosedTabMidCommitLeavesOldOrNewProfileWhole) {
    struct Change {
        const char* name;
        bool deleteAll;
        Profile sets;
    };
    const Change changes[] = {
        {"update and add", false, {{"a1", "TkVX"}, {"d4", "RERE"}}},
        {"delete all then set", true, {{"b2", "TkVX"}}},
        {"delete all", true, {}},
    };
    for (const Change& change : changes) {
        Profile expectedNew = change.deleteAll ? Profile{} : kOld;
        for (const auto& [k, v] : change.sets) expectedNew[k] = v;
        // Every cut point from "nothing written" to "the commit and its tidying done".
        for (int cut = 0;; ++cut) {
            SCOPED_TRACE(std::string(change.name) + ", cut after " + std::to_string(cut) + " changes");
            MemoryKeyValueArea area;
            CommitOld(area);
            FaultyArea faulty(area);
            bool finished = false;
            {
                LocalStoragePrefStore store(faulty, "pellix");
                faulty.changesLeft = cut;
                if (change.deleteAll) store.DeleteAll();
                for (const auto& [k, v] : change.sets) store.Set(k, v);
                store.Commit();
                finished = *faulty.changesLeft >= 0;
            }
            LocalStoragePrefStore reloaded(area, "pellix");
            const Profile seen = Visible(reloaded);
            EXPECT_TRUE(seen == kOld || seen == expectedNew);
            if (finished) {
                EXPECT_EQ(seen, expectedNew);
                break;
            }
            // The reload tidied what the cut left: a later save lands on a clean area.
            reloaded.Set("e5", "RUVF");
            ASSERT_TRUE(reloaded.Commit());
            LocalStoragePrefStore again(area, "pellix");
            Profile afterwards = seen;
            afterwards["e5"] = "RUVF";
            EXPECT_EQ(Visible(again), afterwards);
            EXPECT_EQ(area.Entries().size(), afterwards.size() + 2) << "one entry per key, the switch and the seal";
        }
    }
}

TEST(LocalStoragePrefStoreTest, FullQuotaKeepsTheSavePendingAndTheStoredProfile) {
    TestSupport::LogCapture log;
    MemoryKeyValueArea area;
    CommitOld(area);
    FaultyArea faulty(area);
    LocalStoragePrefStore store(faulty, "pellix");
    faulty.maxEntries = area.Entries().size() + 1; // room for one new entry, not for two
    store.Set("a1", "TkVX");
    store.Set("d4", "RERE");
    EXPECT_FALSE(store.Commit());
    EXPECT_NE(log.Lines().find("can't save the profile"), std::string::npos) << log.Lines();
    EXPECT_EQ(store.Get("a1"), "TkVX") << "the failed save stays pending";
    EXPECT_EQ(Visible(LocalStoragePrefStore(area, "pellix")), kOld) << "nothing of the failed save is stored";
    faulty.maxEntries.reset();
    EXPECT_TRUE(store.Commit());
    Profile expected = kOld;
    expected["a1"] = "TkVX";
    expected["d4"] = "RERE";
    EXPECT_EQ(Visible(LocalStoragePrefStore(area, "pellix")), expected);
}

TEST(LocalStoragePrefStoreTest, DamagedGenerationSwitchKeepsEveryEntryAndIsRepairedBySaving) {
    TestSupport::LogCapture log;
    MemoryKeyValueArea area;
    CommitOld(area);
    const size_t entries = area.Entries().size();
    area.Set("pellix/generation", "2x");
    LocalStoragePrefStore store(area, "pellix");
    EXPECT_EQ(Visible(store), kOld);
    EXPECT_EQ(area.Entries().size(), entries);
    EXPECT_NE(log.Lines().find("pellix/generation"), std::string::npos) << log.Lines();
    store.Set("b2", "TkVX");
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(area.Get("pellix/generation"), "3");
    Profile expected = kOld;
    expected["b2"] = "TkVX";
    EXPECT_EQ(Visible(LocalStoragePrefStore(area, "pellix")), expected);
}

TEST(LocalStoragePrefStoreTest, MissingOrLowerSwitchReadsTheNewestWholeGenerationAndLosesNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> switchText; // nullopt: the key is removed
    };
    const Case cases[] = {
        {"missing", std::nullopt}, {"one below the entries", "1"}, {"zero", "0"}, {"damaged", "2x"}, {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        MemoryKeyValueArea area;
        CommitOld(area);
        const auto before = area.Entries();
        if (c.switchText) {
            area.Set("pellix/generation", *c.switchText);
        } else {
            area.Remove("pellix/generation");
        }
        LocalStoragePrefStore store(area, "pellix");
        EXPECT_EQ(Visible(store), kOld);
        EXPECT_EQ(store.Generation(), 2u);
        EXPECT_EQ(area.Entries(), before) << "every entry kept, the switch written again";
        EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), '\n'), 1) << log.Lines();
        EXPECT_NE(log.Lines().find("pellix/generation"), std::string::npos) << log.Lines();
        // Saving goes on from there, and a reload sees the save.
        store.Set("b2", "TkVX");
        ASSERT_TRUE(store.Commit());
        EXPECT_EQ(area.Get("pellix/generation"), "3");
        Profile expected = kOld;
        expected["b2"] = "TkVX";
        EXPECT_EQ(Visible(LocalStoragePrefStore(area, "pellix")), expected);
    }
}

TEST(LocalStoragePrefStoreTest, UnsealedNewestGenerationUnderALostSwitchIsAnInterruptedCommit) {
    // A commit cut after some of its entries (before its seal), then the switch lost: the entries
    // of the cut commit are not whole and go; the generation below is read whole.
    for (const bool switchLost : {true, false}) {
        SCOPED_TRACE(switchLost ? "switch lost" : "switch kept");
        MemoryKeyValueArea area;
        CommitOld(area);
        FaultyArea faulty(area);
        {
            LocalStoragePrefStore store(faulty, "pellix");
            faulty.changesLeft = 1; // one entry of the two lands
            store.Set("a1", "TkVX");
            store.Set("d4", "RERE");
            store.Commit();
        }
        ASSERT_TRUE(area.Get("pellix/3/v/a1").has_value());
        ASSERT_FALSE(area.Get("pellix/3/c").has_value());
        if (switchLost) area.Remove("pellix/generation");
        LocalStoragePrefStore reloaded(area, "pellix");
        EXPECT_EQ(Visible(reloaded), kOld);
        EXPECT_EQ(reloaded.Generation(), 2u);
        EXPECT_FALSE(area.Get("pellix/3/v/a1").has_value());
        EXPECT_EQ(area.Get("pellix/generation"), "2");
    }
}

TEST(LocalStoragePrefStoreTest, ProfileWithoutSealsAndWithoutSwitchKeepsEverythingAndReadsTheNewest) {
    // Entries written before commits were sealed: nothing tells a whole newest generation from a
    // cut one, so nothing is removed and the newest entries are read.
    TestSupport::LogCapture log;
    MemoryKeyValueArea area;
    area.Set("pellix/1/v/a1", "QUFB");
    area.Set("pellix/1/v/b2", "eA==");
    area.Set("pellix/2/v/b2", "QkJC");
    area.Set("pellix/2/d/c3", "");
    area.Set("pellix/1/v/c3", "Q0ND");
    LocalStoragePrefStore store(area, "pellix");
    EXPECT_EQ(Visible(store), (Profile{{"a1", "QUFB"}, {"b2", "QkJC"}}));
    EXPECT_EQ(store.Generation(), 2u);
    EXPECT_EQ(area.Get("pellix/generation"), "2");
    EXPECT_NE(log.Lines().find("is missing"), std::string::npos) << log.Lines();
}

TEST(LocalStoragePrefStoreTest, RefusedSavesAreReportedOnceAndRetried) {
    MemoryKeyValueArea area;
    CommitOld(area);
    FaultyArea faulty(area);
    LocalStoragePrefStore store(faulty, "pellix");
    int reports = 0;
    store.OnSaveRefused([&] { ++reports; });
    TestSupport::LogCapture log;
    faulty.maxEntries = area.Entries().size(); // full
    for (int i = 0; i < 3; ++i) {
        store.Set("coins", std::to_string(1234 + i));
        EXPECT_FALSE(store.Commit());
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Visible(LocalStoragePrefStore(area, "pellix")), kOld) << "the stored profile stays";
    faulty.maxEntries.reset();
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(LocalStoragePrefStore(area, "pellix").Get("coins"), "1236");
}
