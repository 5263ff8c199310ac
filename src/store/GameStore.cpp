#include "store/GameStore.h"

#include "levels/LocationConfig.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "store/MigrationManager.h"

namespace Pellix::Global {

GameStore::GameStore(Engine::IPrefStore& prefs_, int systemLanguage)
    : prefs(&prefs_),
      isPlayed(prefs_, "IsPlayed"),
      version(prefs_, "Version"),
      adInfo(prefs_, "AdInfo"),
      coins(prefs_, "Coins"),
      score(prefs_, "Score"),
      crystals(prefs_, "Crystals"),
      lastLocation(prefs_, "Location"),
      boosts(prefs_, "Boosts"),
      runes(prefs_, "Runes"),
      sound(prefs_, "Sound"),
      music(prefs_, "Music"),
      language(prefs_, "Language"),
      tutorPhase(prefs_),
      levels(prefs_),
      locationHighscores(prefs_, "LocHighscores") {
    Load();
    // Until the privacy notice is accepted, every start follows the device's language.
    if (!isPlayed.Value()) language.SetValue(systemLanguage);
    int loadedVersion = version.Value();
    if (version.LoadedDamaged()) {
        // An unreadable version must not run the first migration over a profile that exists: it
        // would wipe the player's currencies and possessions. Only a fresh install lacks it.
        // (The value's own log line already names it.)
        loadedVersion = Migrations::MigrationManager::LAST_VERSION;
    }
    Migrations::MigrationManager(loadedVersion, *this).Execute();
}

void GameStore::Load() {
    isPlayed.Load();
    version.Load();
    adInfo.Load();
    coins.Load();
    score.Load();
    crystals.Load();
    lastLocation.Load();
    boosts.Load();
    runes.Load();
    sound.Load();
    music.Load();
    language.Load();
    tutorPhase.Load();
    levels.Load();
    locationHighscores.Load();
}

bool GameStore::Save() {
    isPlayed.Save();
    version.Save();
    adInfo.Save();
    coins.Save();
    score.Save();
    crystals.Save();
    lastLocation.Save();
    boosts.Save();
    runes.Save();
    sound.Save();
    music.Save();
    language.Save();
    tutorPhase.Save();
    levels.Save();
    locationHighscores.Save();
    if (prefs->Commit()) return true;
    Engine::Log::Error("GameStore", "The profile could not be written; the stored profile is the previous one");
    return false;
}

void GameStore::ResetToDefault() {
    coins.SetValue(0);
    score.SetValue(0);
    crystals.SetValue(0);
    tutorPhase.SetValue(Tutor::TutorialPhase::Greeting);
    lastLocation.SetValue(FirstLocationId());
    boosts.SetValue(NewBoosts());
    runes.SetValue(NewRunes());
    levels.ResetToDefault();
    sound.SetValue(true);
    music.SetValue(true);
    locationHighscores.SetValue({});
    adInfo.SetValue({});
}

void GameStore::ResetToDefaultCheat() {
    coins.SetValue(0);
    score.SetValue(0);
    crystals.SetValue(0);
    lastLocation.SetValue(FirstLocationId());
    boosts.SetValue(NewBoosts(0));
    runes.SetValue(NewRunes());
    levels.ResetToDefault();
    locationHighscores.SetValue({});
    adInfo.SetValue({});
}

Store::BoostStoreDictionary GameStore::NewBoosts(int repairLevel) {
    using Pellix::Boosts::BOOST_TYPE;
    Store::BoostStoreDictionary d;
    d.Set(BOOST_TYPE::HEALTH, -1);
    d.Set(BOOST_TYPE::REPAIR, repairLevel);
    d.Set(BOOST_TYPE::TIME, -1);
    return d;
}

Store::RunesStoreDictionary GameStore::NewRunes() {
    using Pellix::Runes::RUNE_TYPE;
    Store::RunesStoreDictionary d;
    for (RUNE_TYPE t : {RUNE_TYPE::Golem, RUNE_TYPE::Gate, RUNE_TYPE::Skeleton, RUNE_TYPE::Repair}) d.Set(t, false);
    return d;
}

std::string GameStore::FirstLocationId() { return Locations::LocationConfig::LoadConfig().FirsrLocation().id; }

} // namespace Pellix::Global
