// The localStorage preference store over an in-memory area: commits survive a reload whole, a tab
// closed at any moment of a commit leaves the previous profile or the new one and never a mix, a
// full quota loses nothing, and a damaged generation switch throws no entry away.
#include "LogCapture.h"
#include "platform/store/LocalStoragePrefStore.h"

#include <gtest/gtest.h>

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
    // Superseded entries are gone: one entry per key, the switch, and the other app's entry.
    EXPECT_EQ(area.Entries().size(), kOld.size() + 2);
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
            EXPECT_EQ(area.Entries().size(), afterwards.size() + 1);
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
