/*
 * Holds preferences in a map overlaid with buffered changes, which Commit merges into it unless a
 * failure is being simulated.
 */
#include "platform/store/MemoryPrefStore.h"

#include "platform/core/Log.h"

namespace Pellix::Engine {

std::optional<std::string> MemoryPrefStore::Get(const std::string& key) const { return pending_.Get(committed_, key); }

void MemoryPrefStore::Set(const std::string& key, const std::string& value) { pending_.Set(key, value); }

void MemoryPrefStore::DeleteAll() { pending_.DeleteAll(); }

bool MemoryPrefStore::Commit() {
    ++commitCount_;
    // Returning before ApplyTo is what keeps the buffer whole for the next attempt.
    if (failCommits_) {
        Log::Error("PrefStore", "commit failed (simulated); changes kept pending");
        return false;
    }
    pending_.ApplyTo(committed_);
    return true;
}

std::vector<std::string> MemoryPrefStore::Keys() const { return pending_.Keys(committed_); }

} // namespace Pellix::Engine
