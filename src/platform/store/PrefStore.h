// Engine preference store: the key-value store of texts that holds the player's profile.
// IPrefStore is the interface; SqlitePrefStore keeps it on disk, MemoryPrefStore in memory.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Pellix::Engine {

// Sets and deletes are buffered; Commit writes all of them at once (all or nothing), so a crash
// at any moment leaves either the whole previous state or the whole new one. Main thread only.
class IPrefStore {
public:
    virtual ~IPrefStore() = default;

    // The value under key, pending (uncommitted) changes included; nullopt when absent.
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // Buffers a write of value under key until the next Commit.
    virtual void Set(const std::string& key, const std::string& value) = 0;
    // Buffers the removal of every entry (committed and pending) until the next Commit; Sets after
    // it survive.
    virtual void DeleteAll() = 0;
    // Writes the buffered changes in one transaction. On failure logs the reason and returns false;
    // the changes stay pending (visible to Get) and the next Commit tries them again.
    virtual bool Commit() = 0;
    // True when commits reach the device's storage (false for an in-memory store).
    virtual bool IsPersistent() const = 0;
    // Every key, pending changes included, in ascending order.
    virtual std::vector<std::string> Keys() const = 0;
};

// The committed entries plus the buffered changes, shared by both stores.
class PendingPrefs {
public:
    std::optional<std::string> Get(const std::map<std::string, std::string>& committed, const std::string& key) const;
    std::vector<std::string> Keys(const std::map<std::string, std::string>& committed) const;
    void Set(const std::string& key, const std::string& value) { sets_[key] = value; }
    void DeleteAll() {
        deleteAll_ = true;
        sets_.clear();
    }
    bool Empty() const { return !deleteAll_ && sets_.empty(); }
    bool DeletesAll() const { return deleteAll_; }
    const std::map<std::string, std::string>& Sets() const { return sets_; }
    // Applies the changes to committed and forgets them (after a successful write).
    void ApplyTo(std::map<std::string, std::string>& committed);

private:
    bool deleteAll_ = false;
    std::map<std::string, std::string> sets_;
};

} // namespace Pellix::Engine
