#include "store/GameStore.h"

#include "store/LocationConfig.h"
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
      locationHighscores(prefs_, "LocHighscores"),
      dailyBests(prefs_, "Daily"),
      replays(prefs_, "Replays"),
      lessons(prefs_, "Lessons"),
      leftHanded(prefs_, "LeftHanded"),
      reducedMotion(prefs_, "ReducedMotion"),
      clearShapes(prefs_, "ClearShapes"),
      vibration(prefs_, "Vibration") {
    Open(systemLanguage);
}

void GameStore::Reload(int systemLanguage) { Open(systemLanguage); }

void GameStore::Open(int systemLanguage) {
    // A fresh install is a store with no entries (beside, at most, a version): only there do the
    // migrations start from the stored version, a missing or damaged one or one below 0 counting
    // as 0. Over existing values, a version that is missing, damaged or not above 0 never comes
    // from the game, and running the first migration would wipe the player's currencies and
    // possessions: it counts as the current version instead.
    bool existingProfile = false;
    for (const std::string& key : prefs->Keys()) existingProfile = existingProfile || key != version.Name();
    boosts.SetDefault([] { return NewBoosts(); });
    runes.SetDefault(&GameStore::NewRunes);
    if (existingProfile) {
        // The game saves every value at every start, so over an existing profile a missing value
        // is damage and is logged as such (a missing version logs its own line below).
        // A value that arrived with a later version is missing by right below it (checked after
        // the load, once the version is known).
        for (Store::SaveValue* value : Values()) {
            bool later = value == &version;
            for (const LaterValue& v : LaterValues()) later = later || v.value == value;
            value->SetReportMissing(!later);
        }
        // A tutorial phase that cannot be read belongs to a player who has played: the tutorial
        // (and its prize) never starts over for them. Only a fresh install starts at Greeting.
        tutorPhase.SetDefault(Tutor::TutorialPhase::End);
    }
    Load();
    // Until the privacy notice is accepted, every start follows the device's language.
    if (!isPlayed.Value()) language.SetValue(systemLanguage);
    int loadedVersion = version.LoadedDamaged() ? 0 : version.Value();
    for (const LaterValue& v : LaterValues()) {
        if (existingProfile && v.value->LoadedMissing() && loadedVersion >= v.since) {
            v.value->ReportMissing();
        }
    }
    if (existingProfile && (version.LoadedMissing() || version.LoadedDamaged() || loadedVersion <= 0)) {
        // A damaged version has already logged its own line.
        if (!version.LoadedDamaged()) {
            Engine::Log::Warning("GameStore", std::string("Saved value \"Version\" ") +
                                                  (version.LoadedMissing() ? "is missing"
                                                                           : "is " + std::to_string(loadedVersion)) +
                                                  " over an existing profile; it counts as the current version " +
                                                  std::to_string(Migrations::MigrationManager::LAST_VERSION));
        }
        loadedVersion = Migrations::MigrationManager::LAST_VERSION;
    }
    Migrations::MigrationManager(loadedVersion, *this).Execute();
}

std::vector<GameStore::LaterValue> GameStore::LaterValues() {
    return {{&dailyBests, 3}, {&replays, 4}, {&leftHanded, 5}, {&reducedMotion, 5},
            {&clearShapes, 6}, {&vibration, 6}};
}

std::vector<Store::SaveValue*> GameStore::Values() {
    std::vector<Store::SaveValue*> values = {&isPlayed, &version, &adInfo, &coins, &score, &crystals, &lastLocation,
                                             &boosts, &runes, &sound, &music, &language, &tutorPhase.Saved()};
    for (Store::SaveValue* record : levels.Values()) values.push_back(record);
    values.push_back(&locationHighscores);
    values.push_back(&dailyBests);
    values.push_back(&replays);
    values.push_back(&lessons);
    values.push_back(&leftHanded);
    values.push_back(&reducedMotion);
    values.push_back(&clearShapes);
    values.push_back(&vibration);
    return values;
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
    dailyBests.Load();
    replays.Load();
    lessons.Load();
    leftHanded.Load();
    reducedMotion.Load();
    clearShapes.Load();
    vibration.Load();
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
    dailyBests.Save();
    replays.Save();
    lessons.Save();
    leftHanded.Save();
    reducedMotion.Save();
    clearShapes.Save();
    vibration.Save();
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
    dailyBests.SetValue({});
    replays.SetValue({});
    adInfo.SetValue({});
    lessons.SetValue({});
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
    dailyBests.SetValue({});
    replays.SetValue({});
    adInfo.SetValue({});
}

void GameStore::ChooseReplay(Store::RunRecording recording) {
    ChooseRun(recording.location, false);
    if (recording.daily) dailyDate = recording.daily;
    replay = std::move(recording);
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

bool GameStore::LessonGiven(const std::string& name) const {
    if (name.empty()) return true;
    const std::string& list = RunLessons();
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (list.compare(start, end - start, name) == 0) return true;
        start = end + 1;
    }
    return false;
}

void GameStore::GiveLesson(const std::string& name) {
    if (LessonGiven(name) || name.find(',') != std::string::npos) return;
    // A replay's lessons are the recorded run's; the player's stay as they are.
    if (replay) {
        replay->lessons = replay->lessons.empty() ? name : replay->lessons + "," + name;
        return;
    }
    lessons.SetValue(lessons.Value().empty() ? name : lessons.Value() + "," + name);
}

std::string GameStore::FirstLocationId() { return Locations::LocationConfig::LoadConfig().FirsrLocation().id; }

} // namespace Pellix::Global
