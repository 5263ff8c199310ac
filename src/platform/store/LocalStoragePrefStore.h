// Preference store in a browser's localStorage: one entry per key, with commits that a closed tab
// or a full quota can never leave half done.
//
// Layout under a prefix P (the game's is "pellix"):
//   P/generation          the number G of the last complete commit
//   P/<g>/v/<key>         the value of key as written by commit g (the store's text, as is)
//   P/<g>/d/<key>         key deleted by commit g (an empty entry)
//   P/<g>/c               the seal of commit g, written after its last entry (the number of its
//                         entries): only the live generation's is kept
// The live value of a key is its entry of the highest generation not above G. A commit writes
// its changed entries under G+1 and then switches P/generation to G+1: that one write decides.
// Entries of a generation above G are what an interrupted commit left and are removed at open;
// entries superseded by a complete commit are removed after its switch (or at the next open).
// A switch that is missing, damaged or below the entries (another page, an extension or the
// player's tools removed or rewrote it) removes nothing the store cannot prove stale: the store
// reads the newest whole generation the entries hold (the newest one when sealed, else the one
// below it) and writes the switch again, with one log line.
// Main thread only.
#pragma once

#include "platform/store/PrefStore.h"

#include <cstdint>
#include <functional>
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

// The page's window.localStorage (web build only); nullptr where the page may not read it. A
// storage that is full is still opened: what it holds is read, and only its writes fail.
std::unique_ptr<IKeyValueArea> OpenBrowserLocalStorage();
// Shows the page's small notice that progress is not being saved (web build only; elsewhere
// nothing).
void ShowProgressNotSavedNotice();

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

    // Called once, at the first commit the area refuses (the page tells the player that progress
    // is not being saved); commits go on being tried.
    void OnSaveRefused(std::function<void()> callback) { onSaveRefused_ = std::move(callback); }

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
    std::optional<uint64_t> ParseSeal(const std::string& areaKey) const;
    std::string SealKey(uint64_t generation) const;
    void Load();

    IKeyValueArea& area_;
    std::string prefix_;
    uint64_t generation_ = 0;
    std::map<std::string, std::string> committed_;
    std::map<std::string, Entry> live_; // key -> its live entry in the area (values and deletions)
    PendingPrefs pending_;
    std::function<void()> onSaveRefused_;
    bool refusalReported_ = false;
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
