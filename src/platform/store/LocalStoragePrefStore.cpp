#include "platform/store/LocalStoragePrefStore.h"

#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"

#include <algorithm>
#include <charconv>

namespace Pellix::Engine {
namespace {
constexpr const char* kComponent = "PrefStore";

// Takes plain digits and must use up the whole text: "12" gives 12, while "12a", "-1" and an empty
// text give nullopt. Any 19 digits fit, since 9999999999999999999 is below the uint64_t limit of
// 18446744073709551615.
std::optional<uint64_t> ParseNumber(std::string_view text) {
    uint64_t n = 0;
    if (text.empty() || text.size() > 19) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}
} // namespace

// ---- MemoryKeyValueArea ---------------------------------------------------------------------

std::vector<std::string> MemoryKeyValueArea::KeysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    // The map is sorted, so keys sharing a prefix sit side by side: lower_bound finds the first
    // and the loop ends at the first mismatch.
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        keys.push_back(it->first);
    }
    return keys;
}

std::optional<std::string> MemoryKeyValueArea::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool MemoryKeyValueArea::Set(const std::string& key, const std::string& value) {
    entries_[key] = value;
    return true;
}

void MemoryKeyValueArea::Remove(const std::string& key) { entries_.erase(key); }

// ---- LocalStoragePrefStore ------------------------------------------------------------------

LocalStoragePrefStore::LocalStoragePrefStore(IKeyValueArea& area, std::string prefix)
    : area_(area), prefix_(std::move(prefix)) {
    Load();
}

std::unique_ptr<IPrefStore> LocalStoragePrefStore::OpenProfileStore() {
    static std::unique_ptr<IKeyValueArea> area; // the page's storage, for the page's life
    if (!area) area = OpenBrowserLocalStorage();
    if (area) {
        auto store = std::make_unique<LocalStoragePrefStore>(*area, "pellix");
        store->OnSaveRefused(&ShowProgressNotSavedNotice);
        return store;
    }
    Log::Error(kComponent, "the browser keeps no storage for this page: progress of this session will not be saved");
    return std::make_unique<MemoryPrefStore>();
}

std::string LocalStoragePrefStore::AreaKey(uint64_t generation, bool deleted, const std::string& key) const {
    return prefix_ + "/" + std::to_string(generation) + (deleted ? "/d/" : "/v/") + key;
}

std::string LocalStoragePrefStore::ValueKey(uint64_t generation, const std::string& key) const {
    return AreaKey(generation, false, key);
}

std::optional<LocalStoragePrefStore::Parsed> LocalStoragePrefStore::Parse(const std::string& areaKey) const {
    // <prefix>/<generation>/<v|d>/<key>
    const size_t start = prefix_.size() + 1;
    if (areaKey.size() <= start || areaKey.compare(0, prefix_.size(), prefix_) != 0 || areaKey[prefix_.size()] != '/') {
        return std::nullopt;
    }
    const size_t slash = areaKey.find('/', start);
    // With prefix "pellix", "pellix/12/v/gold" has start 7 and slash 9, so the generation is "12",
    // the kind sits at 10 and the key starts at 12. Only the first slash after start is searched
    // for, so a key may itself contain slashes.
    if (slash == std::string::npos || slash + 3 > areaKey.size() || areaKey[slash + 2] != '/') return std::nullopt;
    const auto generation = ParseNumber(std::string_view(areaKey).substr(start, slash - start));
    const char kind = areaKey[slash + 1];
    if (!generation || (kind != 'v' && kind != 'd')) return std::nullopt;
    return Parsed{*generation, kind == 'd', areaKey.substr(slash + 3)};
}

std::string LocalStoragePrefStore::SealKey(uint64_t generation) const {
    return prefix_ + "/" + std::to_string(generation) + "/c";
}

std::optional<uint64_t> LocalStoragePrefStore::ParseSeal(const std::string& areaKey) const {
    // <prefix>/<generation>/c
    const size_t start = prefix_.size() + 1;
    if (areaKey.size() < start + 3 || areaKey.compare(0, prefix_.size(), prefix_) != 0 || areaKey[prefix_.size()] != '/' ||
        areaKey.compare(areaKey.size() - 2, 2, "/c") != 0) {
        return std::nullopt;
    }
    return ParseNumber(std::string_view(areaKey).substr(start, areaKey.size() - 2 - start));
}

void LocalStoragePrefStore::Load() {
    const std::vector<std::string> keys = area_.KeysWithPrefix(prefix_ + "/");
    std::vector<Parsed> entries;
    std::vector<uint64_t> seals;
    uint64_t highest = 0;
    for (const std::string& areaKey : keys) {
        if (areaKey == GenerationKey()) continue;
        if (auto parsed = Parse(areaKey)) {
            highest = std::max(highest, parsed->generation);
            entries.push_back(std::move(*parsed));
        } else if (auto sealed = ParseSeal(areaKey)) {
            highest = std::max(highest, *sealed);
            seals.push_back(*sealed);
        }
    }
    const auto hasSeal = [&](uint64_t g) { return std::find(seals.begin(), seals.end(), g) != seals.end(); };
    const std::optional<std::string> switchText = area_.Get(GenerationKey());
    const std::optional<uint64_t> parsed = switchText ? ParseNumber(*switchText) : std::nullopt;
    // A plain pair rather than the optional: GCC's -O3 misreads the optional's value as unset here.
    const bool hasSwitch = parsed.has_value();
    const uint64_t switchValue = parsed.value_or(0);
    // The entries above the generation that the store reads are removed as the leftovers of an
    // interrupted commit only when that is certain.
    bool removeAbove = true;
    if (hasSwitch && switchValue >= highest) {
        generation_ = switchValue;
    } else if (entries.empty() && seals.empty()) {
        generation_ = switchValue; // a fresh profile (or a switch over nothing)
        if (switchText && !hasSwitch) Log::Warning(kComponent, "'" + GenerationKey() + "' holds '" + *switchText + "' over no entries");
    } else {
        // The switch is missing, damaged, or below the newest entries. Every generation below the
        // newest is whole (a later commit began only after it had switched); the newest is whole
        // when its seal landed, which a commit writes after its last entry. Without its seal it
        // is an interrupted commit's when the store seals its commits (an older seal is there) or
        // when the switch stands right below it; a profile that predates seals keeps everything.
        const bool interrupted = !hasSeal(highest) && (!seals.empty() || (hasSwitch && switchValue + 1 == highest));
        generation_ = interrupted ? highest - 1 : highest;
        removeAbove = interrupted;
        const std::string found = !switchText ? "is missing" : hasSwitch ? "holds " + *switchText : "holds '" + *switchText + "', not a generation";
        if (!(interrupted && hasSwitch && switchValue == generation_)) {
            Log::Warning(kComponent, "'" + GenerationKey() + "' " + found + " over entries up to generation " + std::to_string(highest) +
                                         "; reading generation " + std::to_string(generation_) + ", the newest whole one");
            area_.Set(GenerationKey(), std::to_string(generation_)); // repaired now; else by the next commit
        }
    }

    // The live entry of each key: the newest generation not above the switch.
    for (const Parsed& e : entries) {
        if (e.generation > generation_) continue;
        auto it = live_.find(e.key);
        if (it == live_.end() || e.generation > it->second.generation ||
            (e.generation == it->second.generation && e.deleted)) {
            live_[e.key] = Entry{e.generation, e.deleted};
        }
    }
    for (const auto& [key, entry] : live_) {
        if (entry.deleted) continue;
        if (auto value = area_.Get(AreaKey(entry.generation, false, key))) committed_[key] = *value;
    }
    // Tidy up: entries of an interrupted commit, then superseded values, then deletion marks
    // that no longer hide anything, then seals older than the live one (in this order, so an
    // interruption here changes nothing).
    for (const Parsed& e : entries) {
        if (e.generation > generation_ && removeAbove) area_.Remove(AreaKey(e.generation, e.deleted, e.key));
    }
    for (const uint64_t g : seals) {
        if (g > generation_ && removeAbove) area_.Remove(SealKey(g));
    }
    for (const Parsed& e : entries) {
        if (e.generation > generation_) continue;
        const Entry& live = live_[e.key];
        if (e.generation != live.generation || e.deleted != live.deleted) area_.Remove(AreaKey(e.generation, e.deleted, e.key));
    }
    for (auto it = live_.begin(); it != live_.end();) {
        if (it->second.deleted) {
            area_.Remove(AreaKey(it->second.generation, true, it->first));
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    for (const uint64_t g : seals) {
        if (g < generation_) area_.Remove(SealKey(g));
    }
}

std::optional<std::string> LocalStoragePrefStore::Get(const std::string& key) const { return pending_.Get(committed_, key); }

void LocalStoragePrefStore::Set(const std::string& key, const std::string& value) { pending_.Set(key, value); }

void LocalStoragePrefStore::DeleteAll() { pending_.DeleteAll(); }

std::vector<std::string> LocalStoragePrefStore::Keys() const { return pending_.Keys(committed_); }

bool LocalStoragePrefStore::Commit() {
    if (pending_.Empty()) return true;
    const uint64_t next = generation_ + 1;
    std::vector<std::string> written;
    auto fail = [&](const std::string& what) {
        for (const std::string& k : written) area_.Remove(k);
        Log::Error(kComponent, "can't save the profile: the browser refused " + what + " (storage full?); it stays pending");
        if (!refusalReported_ && onSaveRefused_) onSaveRefused_();
        refusalReported_ = true;
        return false;
    };
    for (const auto& [key, value] : pending_.Sets()) {
        const std::string areaKey = AreaKey(next, false, key);
        if (!area_.Set(areaKey, value)) return fail("'" + areaKey + "'");
        written.push_back(areaKey);
    }
    std::vector<std::string> deleted;
    if (pending_.DeletesAll()) {
        for (const auto& [key, value] : committed_) {
            if (pending_.Sets().count(key)) continue;
            const std::string areaKey = AreaKey(next, true, key);
            if (!area_.Set(areaKey, "")) return fail("'" + areaKey + "'");
            written.push_back(areaKey);
            deleted.push_back(key);
        }
    }
    // The seal: every entry of this commit is written (a reload that finds no sound switch
    // can still tell this generation whole).
    if (!area_.Set(SealKey(next), std::to_string(written.size()))) return fail("'" + SealKey(next) + "'");
    written.push_back(SealKey(next));
    // The switch: from here on a reload sees this commit whole.
    if (!area_.Set(GenerationKey(), std::to_string(next))) return fail("the generation switch");
    const uint64_t previous = generation_;
    generation_ = next;

    for (const auto& [key, value] : pending_.Sets()) {
        auto it = live_.find(key);
        if (it != live_.end()) area_.Remove(AreaKey(it->second.generation, false, key));
        live_[key] = Entry{next, false};
    }
    for (const std::string& key : deleted) {
        auto it = live_.find(key);
        if (it != live_.end()) area_.Remove(AreaKey(it->second.generation, false, key));
        area_.Remove(AreaKey(next, true, key));
        live_.erase(key);
    }
    area_.Remove(SealKey(previous));
    pending_.ApplyTo(committed_);
    return true;
}

} // namespace Pellix::Engine

#ifndef __EMSCRIPTEN__
namespace Pellix::Engine {
// Only the web build has a page; its LocalStorageWeb.cpp defines the real one.
std::unique_ptr<IKeyValueArea> OpenBrowserLocalStorage() { return nullptr; }
void ShowProgressNotSavedNotice() {}
} // namespace Pellix::Engine
#endif
