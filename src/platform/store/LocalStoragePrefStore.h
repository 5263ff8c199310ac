// Preference store in a browser's localStorage: one entry per key, with commits that a closed tab
// or a full quota can never leave half done.
//
// Layout under a prefix P (the game's is "pellix"):
//   P/generation          the number G of the last complete commit
//   P/<g>/v/<key>         the value of key as written by commit g (the store's text, as is)
//   P/<g>/d/<key>         key deleted by commit g (an empty entry)
// The live value of a key is its entry of the highest generation not above G. A commit writes
// its changed entries under G+1 and then switches P/generation to G+1: that one write decides.
// Entries of a generation above G are what an interrupted commit left and are removed at open;
// entries superseded by a complete commit are removed after its switch (or at the next open).
// Main thread only.
#pragma once

#include "platform/store/PrefStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pellix::Engine {

// A localStorage-like area: texts under text keys, shared with whatever else the origin keeps.
class IKeyValueArea {
public:
    virtual ~IKeyValueArea() = default;
    // Every key that starts with prefix.
    virtual std::vector<std::string> KeysWithPrefix(const std::string& prefix) const = 0;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // False when the area refuses the write (quota exceeded, storage disabled).
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

// The page's window.localStorage (web build only); nullptr where there is none.
std::unique_ptr<IKeyValueArea> OpenBrowserLocalStorage();

class LocalStoragePrefStore final : public IPrefStore {
public:
    // Reads the committed profile under prefix from area (which must outlive the store), removing
    // what an interrupted commit left behind.
    LocalStoragePrefStore(IKeyValueArea& area, std::string prefix);

    // The game's store on the page's localStorage (prefix "pellix"), or a MemoryPrefStore with one
    // log line when the browser keeps no storage for the page.
    static std::unique_ptr<IPrefStore> OpenProfileStore();

    std::optional<std::string> Get(const std::string& key) const override;
    void Set(const std::string& key, const std::string& value) override;
    void DeleteAll() override;
    bool Commit() override;
    bool IsPersistent() const override { return true; }
    std::vector<std::string> Keys() const override;

    uint64_t Generation() const { return generation_; }
    // The area's key of a value entry and of the generation switch (tests, tools).
    std::string ValueKey(uint64_t generation, const std::string& key) const;
    std::string GenerationKey() const { return prefix_ + "/generation"; }

private:
    struct Entry {
        uint64_t generation = 0;
        bool deleted = false;
    };
    struct Parsed {
        uint64_t generation = 0;
        bool deleted = false;
        std::string key;
    };
    std::optional<Parsed> Parse(const std::string& areaKey) const;
    std::string AreaKey(uint64_t generation, bool deleted, const std::string& key) const;
    void Load();

    IKeyValueArea& area_;
    std::string prefix_;
    uint64_t generation_ = 0;
    std::map<std::string, std::string> committed_;
    std::map<std::string, Entry> live_; // key -> its live entry in the area (values and deletions)
    PendingPrefs pending_;
};

// An area in memory, for tests and tools.
class MemoryKeyValueArea final : public IKeyValueArea {
public:
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) const override;
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    const std::map<std::string, std::string>& Entries() const { return entries_; }
    std::map<std::string, std::string>& Entries() { return entries_; }

private:
    std::map<std::string, std::string> entries_;
};

} // namespace Pellix::Engine
