// In-memory preference store: the profile of unit tests, and the fallback when the profile file
// cannot be opened. Nothing outlives the object.
#pragma once

#include "platform/store/PrefStore.h"

namespace Pellix::Engine {

class MemoryPrefStore final : public IPrefStore {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    void Set(const std::string& key, const std::string& value) override;
    void DeleteAll() override;
    bool Commit() override;
    bool IsPersistent() const override { return false; }
    std::vector<std::string> Keys() const override;

    // Calls of Commit so far, successful or not (tests check "one save, one commit").
    int CommitCount() const { return commitCount_; }
    // While set, Commit fails as a full disk would (tests of the failure path).
    void SetFailCommits(bool fail) { failCommits_ = fail; }
    // The committed entries only, without pending changes.
    const std::map<std::string, std::string>& Committed() const { return committed_; }

private:
    std::map<std::string, std::string> committed_;
    PendingPrefs pending_;
    int commitCount_ = 0;
    bool failCommits_ = false;
};

} // namespace Pellix::Engine
