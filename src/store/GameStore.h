#pragma once

#include "store/CombineLevelData.h"
#include "store/LevelManager.h"
#include "store/SaveData.h"
#include "store/SaveValue.h"
#include "store/RunRecording.h"
#include "store/StoreRecords.h"
#include "store/TutorialPhaseStore.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellix::Engine {
class IPrefStore;
}

namespace Pellix::Global {

// The player's profile: every saved value of the game, loaded at construction, brought up to the
// current layout by the migrations and saved whole by Save(). Beside them, transient fields through
// which the menus tell the run what to play (never saved). One per app run, owned by the service
// root; main thread only. Values change in memory; nothing reaches the preference store until
// Save(), which writes every value and then commits once, so the stored profile is always one
// whole generation.
class GameStore {
public:
    // Creates the saved values over prefs (which must outlive the store), loads them, takes
    // systemLanguage (0 En, 1 Rus, 2 Ukr) while the privacy notice is not accepted, migrates and
    // saves. Over existing values, a stored version that is missing, damaged or not above 0 counts
    // as the current one (no migration wipes a profile that exists), a damaged or missing tutorial
    // phase as End (the tutorial does not replay), and any other missing value is logged like a
    // damaged one; a damaged or missing dictionary loads as the record a fresh install writes. Throws ConfigError when "Configs/LevelsStore" or "Configs/LocationConfig" is bad.
    GameStore(Engine::IPrefStore& prefs, int systemLanguage);
    GameStore(const GameStore&) = delete;
    GameStore& operator=(const GameStore&) = delete;

    // Loads every saved value, in the order of Save.
    void Load();
    // Loads, migrates and saves again as the constructor does, over whatever the preference store
    // now holds (after a restore replaced it).
    void Reload(int systemLanguage);
    // Writes every saved value, then one commit of the preference store. False (and one log line)
    // when the commit failed: the stored profile is then the previous whole one.
    bool Save();

    // In memory only (the caller saves): coins, score, crystals 0; tutorial Greeting; first
    // location; no boosts, no runes; levels reset; sound and music on; highscores and advert
    // counters cleared.
    void ResetToDefault();
    // The debug reset: as ResetToDefault, but the tutorial phase and sound settings stay and the
    // repair boost is bought at level 0.
    void ResetToDefaultCheat();

    // Saved values, in load and save order (stored names in quotes).
    Store::SaveBool& IsPlayed() { return isPlayed; }                   // "IsPlayed", false
    Store::SaveInt& Version() { return version; }                      // "Version", 3 after migrations
    Store::SaveData<Store::AdStorage>& AdInfo() { return adInfo; }     // "AdInfo", counters 0
    Store::SaveInt& Coins() { return coins; }                          // "Coins", 0
    Store::SaveInt& Score() { return score; }                          // "Score", best endless score, 0
    Store::SaveInt& Crystals() { return crystals; }                    // "Crystals", 0
    Store::SaveString& LastLocation() { return lastLocation; }         // "Location", first location's id
    Store::SaveData<Store::BoostStoreDictionary>& Boosts() { return boosts; }  // "Boosts", all -1
    Store::SaveData<Store::RunesStoreDictionary>& Runes() { return runes; }    // "Runes", all false
    Store::SaveBool& Sound() { return sound; }                         // "Sound", true
    Store::SaveBool& Music() { return music; }                         // "Music", true
    Store::SaveInt& Language() { return language; }                    // "Language", device language
    Store::TutorialPhaseStore& TutorPhase() { return tutorPhase; }     // "TutorPhase", Greeting
    LevelManager& Levels() { return levels; }                          // "Forest", level 0 open
    Store::SaveData<Store::LocationHighscoreDictionary>& LocationHighscores() { return locationHighscores; } // "LocHighscores"
    Store::SaveData<Store::DailyRecords>& DailyBests() { return dailyBests; } // "Daily", none (from version 3)
    Store::SaveData<Store::ReplayRecords>& Replays() { return replays; } // "Replays", none (from version 4)
    Store::SaveString& Lessons() { return lessons; }                   // "Lessons", "": lesson names, comma-separated
    // The comfort settings, each applied at once where it shows (from version 5).
    Store::SaveBool& LeftHanded() { return leftHanded; }               // "LeftHanded", false: run buttons mirrored
    Store::SaveBool& ReducedMotion() { return reducedMotion; }         // "ReducedMotion", false: no shake or flashes
    // From version 6: shapes beside colours, and short pulses where the host can vibrate.
    Store::SaveBool& ClearShapes() { return clearShapes; }             // "ClearShapes", false: marks by shape too
    Store::SaveBool& Vibration() { return vibration; }                 // "Vibration", false: pulses on stacks and deaths

    const Store::SaveBool& IsPlayed() const { return isPlayed; }
    const Store::SaveInt& Version() const { return version; }
    const Store::SaveData<Store::AdStorage>& AdInfo() const { return adInfo; }
    const Store::SaveInt& Coins() const { return coins; }
    const Store::SaveInt& Score() const { return score; }
    const Store::SaveInt& Crystals() const { return crystals; }
    const Store::SaveString& LastLocation() const { return lastLocation; }
    const Store::SaveData<Store::BoostStoreDictionary>& Boosts() const { return boosts; }
    const Store::SaveData<Store::RunesStoreDictionary>& Runes() const { return runes; }
    const Store::SaveBool& Sound() const { return sound; }
    const Store::SaveBool& Music() const { return music; }
    const Store::SaveInt& Language() const { return language; }
    const Store::TutorialPhaseStore& TutorPhase() const { return tutorPhase; }
    const LevelManager& Levels() const { return levels; }
    const Store::SaveData<Store::LocationHighscoreDictionary>& LocationHighscores() const { return locationHighscores; }
    const Store::SaveData<Store::DailyRecords>& DailyBests() const { return dailyBests; }
    const Store::SaveData<Store::ReplayRecords>& Replays() const { return replays; }
    const Store::SaveString& Lessons() const { return lessons; }
    const Store::SaveBool& LeftHanded() const { return leftHanded; }
    const Store::SaveBool& ReducedMotion() const { return reducedMotion; }
    const Store::SaveBool& ClearShapes() const { return clearShapes; }
    const Store::SaveBool& Vibration() const { return vibration; }

    // The one-off lessons of a run (the first tap, the ideal stack, each action's first meeting...):
    // whether this player has had the named one, and marking it had (in memory; the caller saves).
    // A name holds no comma; an empty name counts as had.
    bool LessonGiven(const std::string& name) const;
    void GiveLesson(const std::string& name);

    // Transient fields, set by the menus before the game scene is asked for.
    const std::optional<std::string>& PlayingLocation() const { return playingLocation; } // = none
    void SetPlayingLocation(std::optional<std::string> id) { playingLocation = std::move(id); }
    bool TutorialLocation() const { return tutorialLocation; } // = false // the chosen location is "Tutorial"
    void SetTutorialLocation(bool v) { tutorialLocation = v; }
    bool IsPlayLevel() const { return isPlayLevel; } // = false // a level run, not an endless one
    void SetIsPlayLevel(bool v) { isPlayLevel = v; }
    const CombineLevelData& LevelData() const { return levelData; } // the level chosen for a level run
    void SetLevelData(CombineLevelData data) { levelData = std::move(data); }
    // Chooses the next game scene's run in one step, so that no field of an earlier choice
    // lingers: the location played, level or endless mode, and the tutorial flag, which holds
    // exactly when the location is the tutorial's. (A level run also sets LevelData.)
    static constexpr const char* TUTORIAL_LOCATION_ID = "Tutorial";
    void ChooseRun(const std::string& locationId, bool playLevel) {
        dailyDate.reset();
        replay.reset();
        playingLocation = locationId;
        isPlayLevel = playLevel;
        tutorialLocation = locationId == TUTORIAL_LOCATION_ID;
    }

    // The daily bridge of a local date (YYYYMMDD) on location locationId: an endless run whose
    // bridge comes from the date alone.
    void ChooseDailyRun(const std::string& locationId, int date) {
        ChooseRun(locationId, false);
        dailyDate = date;
    }
    const std::optional<int>& DailyDate() const { return dailyDate; } // = none // set by ChooseDailyRun only

    // A recorded run to watch: the next game scene replays it instead of a run of the player's
    // (its location and daily date chosen with it). ChooseRun clears it.
    void ChooseReplay(Store::RunRecording recording);
    const std::optional<Store::RunRecording>& Replay() const { return replay; } // = none
    // The run just played, kept by the game scene until the score is settled (the highscore
    // transaction keeps it in Replays when the score is a best); none when it can't be replayed.
    std::optional<Store::RunRecording>& PendingRecording() { return pendingRecording; }
    // What the run plays with: a replay's boosts and runes, else the saved ones.
    const Store::BoostStoreDictionary& RunBoosts() const { return replay ? replay->boosts : boosts.Value(); }
    const Store::RunesStoreDictionary& RunRunes() const { return replay ? replay->runes : runes.Value(); }
    // The lessons given, comma-separated: a replay's recorded ones, else the saved ones.
    const std::string& RunLessons() const { return replay ? replay->lessons : lessons.Value(); }

    // Fresh records as the resets and migrations fill them ("_keys" in this order).
    static Store::BoostStoreDictionary NewBoosts(int repairLevel = -1); // HEALTH -1, REPAIR, TIME -1
    static Store::RunesStoreDictionary NewRunes();                      // Golem, Gate, Skeleton, Repair false
    // The id of the first location of "Configs/LocationConfig", loaded afresh.
    static std::string FirstLocationId();

private:
    // Every saved value, in load and save order.
    std::vector<Store::SaveValue*> Values();
    // The values that arrived after the first layout, with the version that brought each.
    struct LaterValue {
        Store::SaveValue* value;
        int since;
    };
    std::vector<LaterValue> LaterValues();
    // The constructor's load and migration (see there).
    void Open(int systemLanguage);

    Engine::IPrefStore* prefs;
    Store::SaveBool isPlayed;
    Store::SaveInt version;
    Store::SaveData<Store::AdStorage> adInfo;
    Store::SaveInt coins;
    Store::SaveInt score;
    Store::SaveInt crystals;
    Store::SaveString lastLocation;
    Store::SaveData<Store::BoostStoreDictionary> boosts;
    Store::SaveData<Store::RunesStoreDictionary> runes;
    Store::SaveBool sound;
    Store::SaveBool music;
    Store::SaveInt language;
    Store::TutorialPhaseStore tutorPhase;
    LevelManager levels;
    Store::SaveData<Store::LocationHighscoreDictionary> locationHighscores;
    Store::SaveData<Store::DailyRecords> dailyBests;
    Store::SaveData<Store::ReplayRecords> replays;
    Store::SaveString lessons;
    Store::SaveBool leftHanded;
    Store::SaveBool reducedMotion;
    Store::SaveBool clearShapes;
    Store::SaveBool vibration;

    std::optional<std::string> playingLocation;
    bool tutorialLocation = false;
    bool isPlayLevel = false;
    std::optional<int> dailyDate;
    std::optional<Store::RunRecording> replay;
    std::optional<Store::RunRecording> pendingRecording;
    CombineLevelData levelData;
};

} // namespace Pellix::Global
