/*
 * Overlays buffered changes on a committed map that the caller passes in; only ApplyTo alters that
 * map.
 */
#include "platform/store/PrefStore.h"

namespace Pellix::Engine {

std::optional<std::string> PendingPrefs::Get(const std::map<std::string, std::string>& committed,
                                             const std::string& key) const {
    // Buffered writes come first, even after DeleteAll: it empties sets_, so whatever is there was
    // set later.
    if (auto it = sets_.find(key); it != sets_.end()) return it->second;
    if (deleteAll_) return std::nullopt;
    if (auto it = committed.find(key); it != committed.end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> PendingPrefs::Keys(const std::map<std::string, std::string>& committed) const {
    // The map sorts and drops duplicates: committed a and c with buffered b and c give a, b, c.
    std::map<std::string, bool> all;
    if (!deleteAll_) {
        for (const auto& [key, value] : committed) all[key] = true;
    }
    for (const auto& [key, value] : sets_) all[key] = true;
    std::vector<std::string> keys;
    keys.reserve(all.size());
    for (const auto& [key, unused] : all) keys.push_back(key);
    return keys;
}

void PendingPrefs::ApplyTo(std::map<std::string, std::string>& committed) {
    // Clearing must precede the writes, or they would be lost too.
    if (deleteAll_) committed.clear();
    for (auto& [key, value] : sets_) committed[key] = std::move(value);
    deleteAll_ = false;
    sets_.clear();
}

} // namespace Pellix::Engine
