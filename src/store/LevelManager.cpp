/*
 * Keeps the star record of the first location and joins it with the configured levels. Lookups
 * take the level list from levelsConfig and the stars from the record, where a number below 0
 * means locked. Writes go through a reference into the record and change memory only, until Save
 * is called. Load has to run before the stars are read, because the constructor only creates the
 * record and names its default.
 */
#include "store/LevelManager.h"

#include "store/Saturating.h"

#include <stdexcept>

namespace Pellix::Global {
namespace {

// The record of a fresh install: level 0 open, nothing won.
Store::LevelsStoreList FreshRecord() {
    // Level 0 has to start open: TryOpenNextLevel opens a level only from an open or won
    // predecessor, so with level 0 locked it could open nothing.
    Store::LevelsStoreList fresh;
    fresh.Set(0, 0);
    return fresh;
}

} // namespace

LevelManager::LevelManager(Engine::IPrefStore& store) : LevelManager(store, Levels::LevelsStoreConfig::LoadConfig()) {}

LevelManager::LevelManager(Engine::IPrefStore& store, Levels::LevelsStoreConfig config)
    : levelsConfig(std::move(config)) {
    // Each record is held by pointer, so its address, which Values hands out, stays the same even
    // if the vector grows.
    levels.emplace_back(firstLocationName, std::make_unique<Record>(store, firstLocationName));
    // A missing or damaged record loads as a fresh install's: level 0 open.
    levels.back().second->SetDefault(&FreshRecord);
}

void LevelManager::Load() {
    for (auto& [id, record] : levels) record->Load();
}

void LevelManager::Save() {
    for (auto& [id, record] : levels) record->Save();
}

// The pointers are not owning: the records belong to this manager and must not be used after it is
// gone.
std::vector<Store::SaveValue*> LevelManager::Values() {
    std::vector<Store::SaveValue*> values;
    for (auto& [id, record] : levels) values.push_back(record.get());
    return values;
}

void LevelManager::ResetToDefault() { RecordOf(firstLocationName).SetValue(FreshRecord()); }

const LevelManager::Record* LevelManager::FindRecord(const std::string& locationName) const {
    for (const auto& [id, record] : levels) {
        if (id == locationName) return record.get();
    }
    return nullptr;
}

const LevelManager::Record& LevelManager::RecordOf(const std::string& locationName) const {
    const Record* record = FindRecord(locationName);
    if (!record) throw std::invalid_argument("[Level Manager] No level record for location \"" + locationName + "\"");
    return *record;
}

LevelManager::Record& LevelManager::RecordOf(const std::string& locationName) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away is allowed because the records themselves are not const objects.
    return const_cast<Record&>(std::as_const(*this).RecordOf(locationName));
}

int LevelManager::LevelsCount(const std::string& locationName) const {
    return static_cast<int>(levelsConfig.GetLevels(locationName).size());
}

std::optional<Levels::LevelConfig> LevelManager::GetLevelConfig(const LevelCoords& coords) const {
    const std::vector<Levels::LevelConfig>& list = levelsConfig.GetLevels(coords.locationName);
    // Negative numbers and numbers past the end give nullopt, so with 5 levels only 0 to 4 have a
    // configuration.
    if (coords.levelNumber < 0 || coords.levelNumber >= static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<size_t>(coords.levelNumber)];
}

// A number outside the configured levels still gives a result, with an empty levelConfig. A
// location without a record throws from GetLevelStars.
CombineLevelData LevelManager::GetLevelData(const LevelCoords& coords) const {
    CombineLevelData data;
    data.levelConfig = GetLevelConfig(coords);
    data.stars = GetLevelStars(coords);
    data.coords = coords;
    return data;
}

std::vector<CombineLevelData> LevelManager::GetAllLevelsData(const std::string& location) const {
    std::vector<CombineLevelData> out;
    const int count = LevelsCount(location);
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(GetLevelData({location, i}));
    return out;
}

CombineLevelData LevelManager::GetFirstLevelData() const { return GetLevelData({firstLocationName, 0}); }

int LevelManager::GetLevelStars(const LevelCoords& coords) const {
    const int* stars = RecordOf(coords.locationName).Value().Find(coords.levelNumber);
    // -1 stands both for a missing entry and for one stored as locked; HasEntry tells the two
    // apart.
    return stars ? *stars : -1;
}

void LevelManager::SetLevelStars(int stars, const LevelCoords& coords) {
    auto& record = RecordOf(coords.locationName).Value();
    // With 5 levels and only level 0 in the record, writing 2 stars to level 3 first adds levels 1
    // and 2 as -1. Existing entries are left alone. A number past the configured levels skips the
    // filling and writes just its own entry.
    if (coords.levelNumber < LevelsCount(coords.locationName)) {
        for (int i = 0; i < coords.levelNumber; ++i)
            if (!record.ContainsKey(i)) record.Set(i, -1);
    }
    record.Set(coords.levelNumber, stars);
}

bool LevelManager::HasEntry(const LevelCoords& coords) const {
    return RecordOf(coords.locationName).Value().ContainsKey(coords.levelNumber);
}

bool LevelManager::TryOpenNextLevel(const LevelCoords& coords) {
    if (GetLevelStars(coords) < 0) return false;
    // Stops at the last level: of 5 levels, number 4 has no successor.
    if (coords.levelNumber >= LevelsCount(coords.locationName) - 1) return false;
    const LevelCoords next = GetNextLevelCoords(coords);
    // A next level that is open or won is left as it is. Writing 0 here would erase its stars when
    // the earlier level is played again.
    if (GetLevelStars(next) >= 0) return false;
    SetLevelStars(0, next);
    return true;
}

bool LevelManager::NextLevelExist(const LevelCoords& coords) const {
    return coords.levelNumber < LevelsCount(coords.locationName) - 1;
}

LevelCoords LevelManager::GetNextLevelCoords(const LevelCoords& coords) const {
    return {coords.locationName, coords.levelNumber + 1};
}

int LevelManager::CalculateLocationStars(const std::string& locationName) const {
    // Uses FindRecord and not RecordOf, so a location without a record gives 0 and does not throw.
    const Record* record = FindRecord(locationName);
    if (!record) return 0;
    int sum = 0;
    // Locked entries count as 0, since adding their -1 would lower the total: 3, 2, 0 and -1 give
    // 5.
    for (const auto& [level, stars] : record->Value()) sum = Store::SaturatedAdd(sum, stars > 0 ? stars : 0);
    return sum;
}

void LevelManager::OpenAllLevels(const std::string& locationName) {
    // Counting comes first, so a location missing from the configuration throws before the record
    // is touched.
    const int count = LevelsCount(locationName);
    Store::LevelsStoreList& list = RecordOf(locationName).Value();
    for (int i = 0; i < count; ++i) {
        const int* stars = list.Find(i);
        // With 5 levels, a record of 3, 0, -1 becomes 3, 0, 0, 0, 0.
        if (!stars || *stars < 0) list.Set(i, 0);
    }
}

} // namespace Pellix::Global
