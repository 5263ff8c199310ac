#pragma once

#include "levels/LevelsStoreConfig.h"
#include "store/CombineLevelData.h"
#include "store/LevelCoords.h"
#include "store/SaveData.h"
#include "store/StoreRecords.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Pellix::Global {

// The level progress: per level of "Forest", locked (-1), open (0) or won with 1..3 stars, saved
// as one record named by the location id, joined with the level configuration. Only "Forest" has
// a record: a star lookup or write for any other location throws std::invalid_argument. A location
// missing from the level configuration throws "Can't find levels of <name> location". Nothing
// here saves; the game store does.
class LevelManager {
public:
    static constexpr const char* FIRST_LOCATION = "Forest";
    // The stars of a location's levels that open its endless run.
    static constexpr int ENDLESS_STARS_NEED = 60;

    // Loads "Configs/LevelsStore" (ConfigError on a bad asset); the record stays empty until Load,
    // and a missing or damaged record loads as level 0 open.
    explicit LevelManager(Engine::IPrefStore& store);
    LevelManager(Engine::IPrefStore& store, Levels::LevelsStoreConfig levelsConfig);

    void Load();
    void Save();
    // The saved records (one per location that has one).
    std::vector<Store::SaveValue*> Values();
    // The "Forest" record becomes one entry: level 0 open (0).
    void ResetToDefault();

    int LevelsCount(const std::string& locationName) const;
    CombineLevelData GetLevelData(const LevelCoords& coords) const;
    // One record per configured level of the location, level 0 first.
    std::vector<CombineLevelData> GetAllLevelsData(const std::string& location) const;
    CombineLevelData GetFirstLevelData() const;
    // The star value; -1 for a level without an entry.
    int GetLevelStars(const LevelCoords& coords) const;
    // Writes the entry whatever its previous value, adding it when missing. The record never has
    // gaps: configured levels below it that have no entry are first added as locked (-1) (a level
    // played before it was reached, --play level:L:N).
    void SetLevelStars(int stars, const LevelCoords& coords);
    // Whether the record has an entry for the level (locked ones included).
    bool HasEntry(const LevelCoords& coords) const;
    // Opens the following level when this one is open or won, is not the last configured one, and
    // the next one is locked; true when it did.
    bool TryOpenNextLevel(const LevelCoords& coords);
    bool NextLevelExist(const LevelCoords& coords) const;
    // The same location, levelNumber + 1 (no check that such a level exists).
    LevelCoords GetNextLevelCoords(const LevelCoords& coords) const;
    // Sum of the location's positive star values; 0 for a location without a record.
    int CalculateLocationStars(const std::string& locationName) const;
    // Debug: every configured level that is missing or locked becomes open; won levels keep stars.
    void OpenAllLevels(const std::string& locationName);

private:
    using Record = Store::SaveData<Store::LevelsStoreList>;
    const Record* FindRecord(const std::string& locationName) const;
    Record& RecordOf(const std::string& locationName);
    const Record& RecordOf(const std::string& locationName) const;
    std::optional<Levels::LevelConfig> GetLevelConfig(const LevelCoords& coords) const;

    std::string firstLocationName = FIRST_LOCATION;
    std::vector<std::pair<std::string, std::unique_ptr<Record>>> levels;
    Levels::LevelsStoreConfig levelsConfig;
};

} // namespace Pellix::Global
