/*
 * These tests drive a GameStore over an in-memory preference store and check what it loads,
 * migrates, repairs and commits. Constructing a GameStore is already the act under test: it reads
 * the entries, brings the profile to the last layout version and saves once. Many tests therefore
 * write a profile with one store, alter single entries in the preferences, and then construct a
 * second store to see the outcome. The helpers go round the store and work on the encrypted
 * entries directly. The captured log is shared across a test, so it has to be cleared right before
 * the construction whose lines are counted.
 */
#include "LogCapture.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/Cipher.h"
#include "store/GameStore.h"
#include "store/MigrationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace {

using Pellix::Boosts::BOOST_TYPE;
using Pellix::Engine::Crypto;
using Pellix::Engine::Log;
using Pellix::Engine::MemoryPrefStore;
using Pellix::Global::GameStore;
using Pellix::Global::LevelCoords;
using Pellix::Runes::RUNE_TYPE;
using Pellix::Store::Cipher;
using Pellix::Tutor::TutorialPhase;

// The numbers are also the stored form of the language: a profile started with RUS holds the text
// "1" under "Language".
constexpr int EN = 0, RUS = 1, UKR = 2;
// The cases below treat versions 2 to 5 as older than this one, and use this one and anything
// above it as versions that need no migration.
constexpr int LAST = Pellix::Global::Migrations::MigrationManager::LAST_VERSION;

// The entries of a fresh profile, compared as an exact set, so a value added to the store has to
// be added here too. The deleted-row test also walks this list and expects one log line for each
// name except "Version". "Forest" is the entry with that location's level stars.
const char* const VALUE_NAMES[] = {"IsPlayed", "Version", "AdInfo", "Coins", "Score", "Crystals", "Location", "Boosts",
                                   "Runes", "Sound", "Music", "Language", "TutorPhase", "Forest", "LocHighscores", "Daily", "Replays", "Lessons",
                                   "LeftHanded", "ReducedMotion", "ClearShapes", "Vibration"};

// One hash serves twice, as the name of the entry in the preferences and as the cipher key of its
// text. A text therefore belongs to its own name: copied under another name, it no longer decrypts
// to a usable value.
std::string Key(const std::string& name) { return Crypto::Sha256Hex(name); }

// Each test gets a new fixture, so it begins with empty preferences and a commit count of zero. A
// test that needs several profiles makes further local stores and uses this one as the template or
// not at all.
class GameStoreTest : public ::testing::Test {
protected:
    // Capturing begins before a test body runs, so the lines of the first construction are caught
    // as well. Several tests declare a local variable of the same name for the captured text,
    // which hides this member there.
    TestSupport::LogCapture log;
    // The committed plain text of a value, as a profile inspector would read it.
    std::optional<std::string> StoredPlain(const std::string& name) const {
        // Looks only at committed entries, so a value that was set but not committed stays
        // invisible here. A name without an entry gives nullopt, which keeps a missing entry apart
        // from an empty text.
        auto it = prefs.Committed().find(Key(name));
        if (it == prefs.Committed().end()) return std::nullopt;
        return Cipher::Decrypt(it->second, Key(name));
    }
    // Writes and commits one entry without a GameStore, because constructing one would at once
    // fill in and save the whole profile.
    void StorePlain(const std::string& name, const std::string& plain) {
        prefs.Set(Key(name), Cipher::Encrypt(plain, Key(name)));
        prefs.Commit();
    }
    MemoryPrefStore prefs;
};

TEST_F(GameStoreTest, FirstStartGivesTheFreshProfileAlreadySavedInOneCommit) {
    GameStore store(prefs, RUS);
    EXPECT_EQ(store.Language().Value(), RUS);
    EXPECT_EQ(store.Version().Value(), LAST);
    EXPECT_EQ(store.Coins().Value(), 0);
    EXPECT_EQ(store.Crystals().Value(), 0);
    EXPECT_TRUE(store.Sound().Value());
    EXPECT_TRUE(store.Music().Value());
    EXPECT_FALSE(store.IsPlayed().Value());
    EXPECT_EQ(store.LastLocation().Value(), "Forest");
    EXPECT_EQ(store.TutorPhase().Value(), TutorialPhase::Greeting);
    EXPECT_EQ(store.Boosts().Value(), GameStore::NewBoosts());
    // TryGetValue gives an empty optional for a key that is not there, and that does not equal
    // false. The check therefore demands that each rune is present and not owned, rather than
    // merely absent.
    for (RUNE_TYPE r : {RUNE_TYPE::Golem, RUNE_TYPE::Gate, RUNE_TYPE::Skeleton, RUNE_TYPE::Repair}) {
        EXPECT_EQ(store.Runes().Value().TryGetValue(r), false);
    }
    // The fresh record holds level 0 with 0 stars and nothing else. Level 1 has no entry, and the
    // lookup answers -1 for it.
    EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 0}), 0);
    EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 1}), -1);
    EXPECT_FALSE(store.PlayingLocation().has_value());

    // The constructor's own save is the only commit: no Save is called here. Two commits would
    // mean that a start could be cut off with a half-written profile.
    EXPECT_EQ(prefs.CommitCount(), 1);
    std::set<std::string> expectedKeys;
    // Names are hashed before comparing because the preferences hold nothing but hashed keys.
    // Comparing whole sets catches a surplus entry as well as a missing one.
    for (const char* name : VALUE_NAMES) expectedKeys.insert(Key(name));
    std::set<std::string> keys;
    for (const auto& [key, text] : prefs.Committed()) keys.insert(key);
    EXPECT_EQ(keys, expectedKeys);

    EXPECT_EQ(StoredPlain("Version"), std::to_string(LAST));
    EXPECT_EQ(StoredPlain("Coins"), "0");
    EXPECT_EQ(StoredPlain("IsPlayed"), "False");
    EXPECT_EQ(StoredPlain("Language"), "1");
    EXPECT_EQ(StoredPlain("Location"), "Forest");
    // A dictionary is stored as two arrays paired by position: key 1 belongs to the first value,
    // key 2 to the second. These texts fix the layout that existing profiles depend on, so a
    // change in spacing, order or field names shows up here.
    EXPECT_EQ(StoredPlain("Boosts"), R"({"_keys":[1,2,3],"_values":[-1,-1,-1]})");
    EXPECT_EQ(StoredPlain("Runes"), R"({"_keys":[0,1,2,3],"_values":[false,false,false,false]})");
    EXPECT_EQ(StoredPlain("Forest"), R"({"_keys":[0],"_values":[0]})");
    EXPECT_EQ(StoredPlain("LocHighscores"), R"({"_keys":[],"_values":[]})");
    EXPECT_EQ(StoredPlain("Daily"), R"({"days":[]})");
    EXPECT_EQ(StoredPlain("LeftHanded"), "False");
    EXPECT_EQ(StoredPlain("ReducedMotion"), "False");
    EXPECT_EQ(StoredPlain("ClearShapes"), "False");
    EXPECT_EQ(StoredPlain("Vibration"), "False");
    EXPECT_EQ(StoredPlain("AdInfo"), R"({"intersitialShowed":0,"rewardedShowed":0,"rewardedShowedFull":0})");
    EXPECT_EQ(Log::Captured(), "") << "a fresh profile is not damaged";
}

TEST_F(GameStoreTest, DeviceLanguageIsTakenAtEveryStartUntilThePrivacyNoticeIsAccepted) {
    { GameStore store(prefs, RUS); }
    {
        // The first start saved RUS, yet this one reports UKR, because IsPlayed is still false and
        // the language handed in wins over the stored one. Setting IsPlayed and saving turns that
        // round: the third start is given RUS and keeps the stored EN.
        GameStore store(prefs, UKR);
        EXPECT_EQ(store.Language().Value(), UKR);
        store.IsPlayed().SetValue(true);
        store.Language().SetValue(EN);
        store.Save();
    }
    GameStore store(prefs, RUS);
    EXPECT_EQ(store.Language().Value(), EN) << "once played, the chosen language stays";
}

// Writes a profile with some progress and the given layout version.
void WriteProgress(MemoryPrefStore& prefs, int version) {
    // On empty preferences the constructor first commits a complete fresh profile, and the Save at
    // the end commits the progress over it. The result holds all current entries whatever version
    // it claims, so a test of a truly older layout has to drop the later entries itself.
    GameStore store(prefs, EN);
    store.Coins().SetValue(300);
    store.Crystals().SetValue(7);
    store.Score().SetValue(1234);
    // Value() gives access to the dictionary inside the store, so Set changes it in place and no
    // SetValue is needed. The other boosts keep their starting value of -1, which later tests rely
    // on when they build the expected dictionary.
    store.Boosts().Value().Set(BOOST_TYPE::TIME, 2);
    store.Runes().Value().Set(RUNE_TYPE::Gate, true);
    store.TutorPhase().SetValue(TutorialPhase::BuyBoost);
    store.LastLocation().SetValue("Castle");
    store.Levels().SetLevelStars(3, {"Forest", 0});
    store.Levels().SetLevelStars(2, {"Forest", 1});
    store.LocationHighscores().Value().Set("Stones", 900);
    store.Sound().SetValue(false);
    store.LeftHanded().SetValue(true);
    store.ReducedMotion().SetValue(true);
    store.ClearShapes().SetValue(true);
    store.Vibration().SetValue(true);
    // The version is only another value at this point: Save writes it as given, and no migration
    // runs until the next GameStore is constructed over these preferences.
    store.Version().SetValue(version);
    store.Save();
}

// The upgrade from version 1 is the one that resets things: the location goes from "Castle" back
// to "Forest", the stars of levels 0 and 1 go from 3 and 2 to 0 and -1, and the highscore of 900
// disappears. Money, boosts, runes, tutorial phase and sound come through unchanged.
TEST_F(GameStoreTest, VersionOneKeepsPossessionsButLosesLevelsHighscoresAndLocation) {
    WriteProgress(prefs, 1);
    GameStore store(prefs, EN);
    EXPECT_EQ(store.Version().Value(), LAST);
    EXPECT_EQ(store.Coins().Value(), 300);
    EXPECT_EQ(store.Crystals().Value(), 7);
    EXPECT_EQ(store.Score().Value(), 1234);
    EXPECT_EQ(store.Boosts().Value().TryGetValue(BOOST_TYPE::TIME), 2);
    EXPECT_EQ(store.Runes().Value().TryGetValue(RUNE_TYPE::Gate), true);
    EXPECT_EQ(store.TutorPhase().Value(), TutorialPhase::BuyBoost);
    EXPECT_FALSE(store.Sound().Value());
    EXPECT_EQ(store.LastLocation().Value(), "Forest");
    EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 0}), 0);
    EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 1}), -1);
    EXPECT_EQ(store.LocationHighscores().Value().Count(), 0u);
    EXPECT_EQ(StoredPlain("Version"), std::to_string(LAST));
}

TEST_F(GameStoreTest, VersionsWithoutMigrationStillSaveOnceAtStart) {
    // The second case is a profile from a later layout. It is loaded without loss and its version
    // is lowered to the last known one, so the number that was stored is gone after the start.
    for (int version : {LAST, LAST + 2}) {
        SCOPED_TRACE(version);
        MemoryPrefStore fresh;
        WriteProgress(fresh, version);
        const int commitsBefore = fresh.CommitCount();
        GameStore store(fresh, EN);
        EXPECT_EQ(fresh.CommitCount(), commitsBefore + 1);
        EXPECT_EQ(store.Version().Value(), LAST);
        EXPECT_EQ(store.Coins().Value(), 300);
        EXPECT_EQ(store.LastLocation().Value(), "Castle");
        EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 1}), 2);
        EXPECT_EQ(store.LocationHighscores().Value().TryGetValue("Stones"), 900);
    }
}

// An older profile gains the values that came after it, empty (version 2: the daily records and
// the kept replays; version 3: the replays); every other stored entry stays byte for byte, and
// the new values' absence is no damage.
TEST_F(GameStoreTest, OlderVersionsGainTheirNewValuesAndKeepEveryOtherValue) {
    // The names in absent are the entries that a profile of that version would not have had.
    struct Case {
        int version;
        std::vector<std::string> absent;
    };
    const std::vector<std::string> sixth = {"ClearShapes", "Vibration"};
    // The lists shrink as the version grows, since a later layout already has more of the values.
    // Version 2 lacks six entries, version 3 five, version 4 four, and version 5 only the two in
    // sixth.
    for (const Case& c : {Case{2, {"Daily", "Replays", "LeftHanded", "ReducedMotion", sixth[0], sixth[1]}},
                          Case{3, {"Replays", "LeftHanded", "ReducedMotion", sixth[0], sixth[1]}},
                          Case{4, {"LeftHanded", "ReducedMotion", sixth[0], sixth[1]}}, Case{5, sixth}}) {
        SCOPED_TRACE(c.version);
        MemoryPrefStore written;
        WriteProgress(written, c.version);
        // Takes the hashed key, because that is what the loops over the committed entries hand it.
        // It therefore hashes each absent name rather than comparing names.
        auto absent = [&](const std::string& key) {
            for (const std::string& name : c.absent) {
                if (key == Key(name)) return true;
            }
            return false;
        };
        // The older profile is made by leaving entries out of a complete one, so every entry that
        // remains is exactly what the store itself would write.
        MemoryPrefStore old;
        for (const auto& [key, text] : written.Committed()) {
            if (!absent(key)) old.Set(key, text);
        }
        ASSERT_TRUE(old.Commit());
        Log::ClearCaptured();
        { GameStore store(old, EN); }
        EXPECT_EQ(Log::Captured(), "");
        for (const auto& [key, text] : written.Committed()) {
            // The version is rewritten by the upgrade and the absent entries are new, so both are
            // skipped. The rest is compared as encrypted text, which holds only while saving an
            // unchanged value yields the same bytes again.
            if (absent(key) || key == Key("Version")) continue;
            EXPECT_EQ(old.Committed().at(key), text) << "entry " << key;
        }
        EXPECT_EQ(Cipher::Decrypt(old.Committed().at(Key("Version")), Key("Version")), std::to_string(LAST));
        if (c.version == 2) {
            EXPECT_EQ(Cipher::Decrypt(old.Committed().at(Key("Daily")), Key("Daily")), R"({"days":[]})");
        }
        if (c.version <= 3) {
            EXPECT_EQ(Cipher::Decrypt(old.Committed().at(Key("Replays")), Key("Replays")), R"({"endless":{}})");
        }
        for (const char* setting : {"LeftHanded", "ReducedMotion"}) {
            // WriteProgress set these two to true, and a version 5 profile already had them, so
            // expecting "False" would be wrong there. The byte comparison above has covered them
            // in that case.
            if (c.version >= 5) continue; // written on by WriteProgress, kept
            EXPECT_EQ(Cipher::Decrypt(old.Committed().at(Key(setting)), Key(setting)), "False") << setting;
        }
        for (const std::string& setting : sixth) {
            EXPECT_EQ(Cipher::Decrypt(old.Committed().at(Key(setting)), Key(setting)), "False") << setting;
        }
    }

    // In the current version, a missing daily record or replay is damage like any other value.
    for (const char* name : {"Daily", "Replays", "LeftHanded", "ReducedMotion", "ClearShapes", "Vibration"}) {
        SCOPED_TRACE(name);
        MemoryPrefStore written;
        WriteProgress(written, LAST);
        MemoryPrefStore current;
        for (const auto& [key, text] : written.Committed()) {
            // The same gap that is silent in an older profile is reported here, because the
            // version claims a layout in which the entry exists. The version is what tells the two
            // apart.
            if (key != Key(name)) current.Set(key, text);
        }
        ASSERT_TRUE(current.Commit());
        Log::ClearCaptured();
        { GameStore store(current, EN); }
        EXPECT_NE(Log::Captured().find(std::string("\"") + name + "\" is missing"), std::string::npos) << Log::Captured();
    }
}

// Only a store with no entries beside the version is a fresh install; there a version below 0
// counts as 0 and the migrations give the starting values.
TEST_F(GameStoreTest, NegativeVersionOfAnOtherwiseEmptyStoreCountsAsZero) {
    // With this as the sole entry there is nothing to protect, so the store may start from
    // scratch. The next test stores the same "-3" beside real progress and expects the opposite.
    StorePlain("Version", "-3");
    GameStore store(prefs, EN);
    EXPECT_EQ(store.Version().Value(), LAST);
    EXPECT_EQ(store.Coins().Value(), 0);
    EXPECT_EQ(store.Boosts().Value(), GameStore::NewBoosts());
    EXPECT_TRUE(store.Sound().Value());
    EXPECT_TRUE(store.Music().Value());
    EXPECT_EQ(store.TutorPhase().Value(), TutorialPhase::Greeting);
    EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 0}), 0);
}

// Regression: over existing values, a version that is missing, empty, 0 or negative ran the first
// migration and wiped coins, levels and highscores. It counts as the current version, with one
// log line naming it.
TEST_F(GameStoreTest, MissingOrImplausibleVersionOverExistingValuesKeepsTheProfile) {
    WriteProgress(prefs, LAST);
    struct Case {
        const char* what;
        std::optional<std::string> stored; // raw stored text of "Version"; nullopt: no entry
    };
    // The two empty cases fail at different points: one has no text to decrypt at all, the other
    // decrypts properly to an empty text. "0" and "-3" are readable numbers but not believable
    // ones over existing progress, and must end up the same way as the unreadable "two".
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty stored text", ""},
        {"empty plain text", Cipher::Encrypt("", Key("Version"))},
        {"zero", Cipher::Encrypt("0", Key("Version"))},
        {"negative", Cipher::Encrypt("-3", Key("Version"))},
        {"not a number", Cipher::Encrypt("two", Key("Version"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPrefStore profile;
        for (const auto& [key, text] : prefs.Committed()) {
            if (key != Key("Version")) profile.Set(key, text);
        }
        // For nullopt nothing is set, so the entry is really missing instead of being present and
        // empty.
        if (c.stored) profile.Set(Key("Version"), *c.stored);
        profile.Commit();
        Log::ClearCaptured();

        GameStore store(profile, EN);
        EXPECT_EQ(store.Version().Value(), LAST);
        EXPECT_EQ(store.Coins().Value(), 300);
        EXPECT_EQ(store.Crystals().Value(), 7);
        EXPECT_EQ(store.Boosts().Value().TryGetValue(BOOST_TYPE::TIME), 2);
        EXPECT_EQ(store.Runes().Value().TryGetValue(RUNE_TYPE::Gate), true);
        EXPECT_EQ(store.TutorPhase().Value(), TutorialPhase::BuyBoost);
        EXPECT_FALSE(store.Sound().Value());
        EXPECT_EQ(store.LastLocation().Value(), "Castle");
        EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 1}), 2);
        EXPECT_EQ(store.LocationHighscores().Value().TryGetValue("Stones"), 900);
        const std::string& log = Log::Captured();
        // Counting line ends checks that there is exactly one complaint, and the next check that
        // it names the version. Together they also show that the other values loaded without a
        // word.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("\"Version\""), std::string::npos) << log;
        const auto it = profile.Committed().find(Key("Version"));
        ASSERT_NE(it, profile.Committed().end());
        EXPECT_EQ(Cipher::Decrypt(it->second, Key("Version")), std::to_string(LAST));
    }
}

// Regression: a damaged dictionary loaded as an empty one (no boost entries, no runes, level 0
// locked), and an empty stored text loaded silently. Each loads as the record a fresh install
// writes, with one log line naming it, and takes no other value with it.
TEST_F(GameStoreTest, DamagedDictionariesLoadAsTheFreshInstallRecords) {
    WriteProgress(prefs, 2);
    const std::string names[] = {"Boosts", "Runes", "Forest", "LocHighscores"};
    struct Damage {
        const char* what;
        // Takes the name because a damaged text that should still decrypt has to be encrypted
        // under that value's own key. Only then does the failure come from the content and not
        // from the cipher.
        std::string (*stored)(const std::string& name);
    };
    // The damage reaches different depths: no text at all, a text that decrypts to nothing, one
    // that decrypts to broken JSON, and one that cannot even be decoded before decryption.
    const Damage damages[] = {
        {"empty stored text", [](const std::string&) { return std::string(); }},
        {"empty record text", [](const std::string& name) { return Cipher::Encrypt("", Key(name)); }},
        {"cut record", [](const std::string& name) { return Cipher::Encrypt("{\"_keys\":[1,2", Key(name)); }},
        {"not Base64", [](const std::string&) { return std::string("%%%"); }},
    };
    for (const std::string& name : names) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(name + ": " + d.what);
            MemoryPrefStore profile;
            for (const auto& [key, text] : prefs.Committed()) profile.Set(key, key == Key(name) ? d.stored(name) : text);
            profile.Commit();
            Log::ClearCaptured();

            GameStore store(profile, EN);
            const std::string& log = Log::Captured();
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_NE(log.find("\"" + name + "\""), std::string::npos) << log;
            const bool boosts = name == "Boosts", runes = name == "Runes", forest = name == "Forest";
            // Only the damaged record may differ from what WriteProgress saved. When "Boosts" is
            // the damaged one, the fresh dictionary is expected; in the other rounds it is the
            // fresh one with TIME set to 2.
            EXPECT_EQ(store.Boosts().Value(), boosts ? GameStore::NewBoosts() : [] {
                auto b = GameStore::NewBoosts();
                b.Set(BOOST_TYPE::TIME, 2);
                return b;
            }());
            // The count is the same in all rounds: a damaged rune record must come back with its
            // four entries set to false, not as an empty dictionary. Gate is then true in every
            // round except the one that damages "Runes".
            EXPECT_EQ(store.Runes().Value().Count(), 4u);
            EXPECT_EQ(store.Runes().Value().TryGetValue(RUNE_TYPE::Gate), !runes);
            EXPECT_EQ(store.Runes().Value().TryGetValue(RUNE_TYPE::Golem), false);
            EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 0}), forest ? 0 : 3);
            EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 1}), forest ? -1 : 2);
            EXPECT_EQ(store.LocationHighscores().Value().TryGetValue("Stones"),
                      name == "LocHighscores" ? std::nullopt : std::optional<int>(900));
            EXPECT_EQ(store.Coins().Value(), 300);
            EXPECT_EQ(store.LastLocation().Value(), "Castle");
        }
    }
}

TEST_F(GameStoreTest, ResetsChangeMemoryOnlyAndCheatKeepsTutorialAndSound) {
    WriteProgress(prefs, 2);
    GameStore store(prefs, EN);
    // Ad counters are not part of WriteProgress, so one is raised here to give the reset something
    // to clear.
    store.AdInfo().Value().rewardedShowed = 4;
    // Taken after the construction, which has already made its own commit; otherwise the later
    // comparison would be off by one.
    const int commits = prefs.CommitCount();

    store.ResetToDefaultCheat();
    EXPECT_EQ(prefs.CommitCount(), commits);
    EXPECT_EQ(store.Coins().Value(), 0);
    EXPECT_EQ(store.Score().Value(), 0);
    EXPECT_EQ(store.Crystals().Value(), 0);
    EXPECT_EQ(store.TutorPhase().Value(), TutorialPhase::BuyBoost);
    EXPECT_FALSE(store.Sound().Value());
    // This reset gives zero of each boost, while a fresh profile and the full reset below give -1.
    // The two starting dictionaries are different and cannot stand in for each other.
    EXPECT_EQ(store.Boosts().Value(), GameStore::NewBoosts(0));
    EXPECT_EQ(store.Boosts().Value().TryGetValue(BOOST_TYPE::REPAIR), 0);
    EXPECT_EQ(store.Runes().Value(), GameStore::NewRunes());
    EXPECT_EQ(store.LastLocation().Value(), "Forest");
    EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 0}), 0);
    EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 1}), -1);
    EXPECT_EQ(store.LocationHighscores().Value().Count(), 0u);
    EXPECT_EQ(store.AdInfo().Value(), Pellix::Store::AdStorage{});
    EXPECT_EQ(StoredPlain("Coins"), "300") << "nothing is saved by a reset";

    // Run on the same store after the first reset, so what it changes are the values that one had
    // left alone: the tutorial phase and the sound, and also the boosts, which go from 0 to -1.
    store.ResetToDefault();
    EXPECT_EQ(store.TutorPhase().Value(), TutorialPhase::Greeting);
    EXPECT_TRUE(store.Sound().Value());
    EXPECT_TRUE(store.Music().Value());
    EXPECT_EQ(store.Boosts().Value(), GameStore::NewBoosts());
}

TEST_F(GameStoreTest, GarbageEntriesLoadAsDefaultsWithOneLogLineEachAndTheRestSurvives) {
    WriteProgress(prefs, 2);
    // Four entries are damaged in four ways: a raw text that was never encrypted, a cut record, a
    // record encrypted under another entry's key, and a well encrypted word that is no boolean.
    prefs.Set(Key("Coins"), "garbage!");
    prefs.Set(Key("Boosts"), Cipher::Encrypt("{\"_keys\":[1,2,3]", Key("Boosts")));
    prefs.Set(Key("Forest"), Cipher::Encrypt("{}", Key("Runes"))); // encrypted under another value's key
    prefs.Set(Key("Sound"), Cipher::Encrypt("maybe", Key("Sound")));
    prefs.Commit();
    Log::ClearCaptured();

    GameStore store(prefs, EN);
    EXPECT_EQ(store.Coins().Value(), 0);
    EXPECT_EQ(store.Boosts().Value(), GameStore::NewBoosts()) << "a damaged record loads as a fresh install's";
    EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 0}), 0);
    // An unreadable switch loads as false, although a fresh install starts with sound on.
    // Dictionaries behave differently and fall back to the fresh install's record.
    EXPECT_FALSE(store.Sound().Value());
    EXPECT_EQ(store.Crystals().Value(), 7);
    EXPECT_EQ(store.Runes().Value().TryGetValue(RUNE_TYPE::Gate), true);
    EXPECT_EQ(store.LastLocation().Value(), "Castle");

    const std::string& log = Log::Captured();
    size_t lines = 0;
    for (char c : log) lines += c == '\n';
    EXPECT_EQ(lines, 4u) << log;
    for (const char* name : {"\"Coins\"", "\"Boosts\"", "\"Forest\"", "\"Sound\""}) {
        EXPECT_NE(log.find(name), std::string::npos) << name << " in " << log;
    }
    // The start-up save replaced the damaged texts with sound ones.
    EXPECT_EQ(StoredPlain("Coins"), "0");
}

// The comfort settings survive a restart; a damaged one loads as off with one log line and leaves
// the others as they were.
TEST_F(GameStoreTest, ComfortSettingsSurviveARestartAndADamagedOneLoadsAsOff) {
    using Setting = Pellix::Store::SaveBool& (GameStore::*)();
    // Pairs each stored name with the member function that returns the value, so that one loop can
    // damage an entry by name and read all four settings through the store.
    const std::pair<const char*, Setting> settings[] = {{"LeftHanded", &GameStore::LeftHanded},
                                                        {"ReducedMotion", &GameStore::ReducedMotion},
                                                        {"ClearShapes", &GameStore::ClearShapes},
                                                        {"Vibration", &GameStore::Vibration}};
    for (const auto& [damagedName, damagedSetting] : settings) {
        SCOPED_TRACE(damagedName);
        MemoryPrefStore profile;
        WriteProgress(profile, LAST);
        {
            GameStore store(profile, EN);
            // Checks first that all four arrive switched on. Without this, a setting that never
            // loads as true would pass as correctly switched off below.
            for (const auto& [name, setting] : settings) EXPECT_TRUE((store.*setting)().Value()) << name;
        }
        profile.Set(Key(damagedName), Cipher::Encrypt("sideways", Key(damagedName)));
        profile.Commit();
        Log::ClearCaptured();
        GameStore store(profile, EN);
        for (const auto& [name, setting] : settings) {
            // True is expected for every setting except the damaged one, so the comparison of the
            // member pointers gives the expected value directly.
            EXPECT_EQ((store.*setting)().Value(), setting != damagedSetting) << name;
        }
        const std::string log = Log::Captured();
        EXPECT_NE(log.find(std::string("\"") + damagedName + "\""), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(Cipher::Decrypt(profile.Committed().at(Key(damagedName)), Key(damagedName)), "False");
    }
}

// Regression: a damaged Version loaded as 0 ran the first migration and wiped the profile.
TEST_F(GameStoreTest, UnreadableVersionKeepsTheProfile) {
    // The profile really has layout version 2, but that number is lost with the damage. The store
    // then assumes the last version, so the upgrade that would wipe progress has no chance to run.
    WriteProgress(prefs, 2);
    prefs.Set(Key("Version"), Cipher::Encrypt("two", Key("Version")));
    prefs.Commit();
    Log::ClearCaptured();
    GameStore store(prefs, EN);
    EXPECT_EQ(store.Version().Value(), LAST);
    EXPECT_EQ(store.Coins().Value(), 300);
    EXPECT_EQ(store.Boosts().Value().TryGetValue(BOOST_TYPE::TIME), 2);
    EXPECT_EQ(store.LastLocation().Value(), "Castle");
    EXPECT_EQ(std::count(Log::Captured().begin(), Log::Captured().end(), '\n'), 1) << Log::Captured();
    EXPECT_EQ(StoredPlain("Version"), std::to_string(LAST));
}

TEST_F(GameStoreTest, SaveIsOneCommitAndReportsAFailedOne) {
    GameStore store(prefs, EN);
    const int commits = prefs.CommitCount();
    store.Coins().SetValue(50);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
    EXPECT_EQ(StoredPlain("Coins"), "50");

    // The failed Save leaves 50 in the preferences, but the store still holds 60 in memory. The
    // later Save therefore succeeds without the value being set again.
    prefs.SetFailCommits(true);
    store.Coins().SetValue(60);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(StoredPlain("Coins"), "50") << "a failed commit leaves the previous profile";
    prefs.SetFailCommits(false);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(StoredPlain("Coins"), "60");
}

// Regression: a tutorial phase that did not decode as an integer loaded as Greeting over an
// existing profile, so the tutorial replayed and paid its prize again. Over an existing profile
// it counts as End (one log line names it); only a fresh install starts at Greeting.
TEST_F(GameStoreTest, UnreadableTutorialPhaseOverAnExistingProfileCountsAsEnd) {
    WriteProgress(prefs, LAST);
    struct Case {
        const char* what;
        std::optional<std::string> stored; // the raw stored text; nullopt: the row is gone
    };
    // The near misses matter most: "3.7" and "3x" begin with a valid digit, and 2147483648 is one
    // more than the largest 32-bit integer. A lenient parser would accept a part or a wrapped
    // number. "BuyBoost" is the name of a phase, but only its number is a valid stored form.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty stored text", ""},
        {"not Base64", "%%%"},
        {"empty plain text", Cipher::Encrypt("", Key("TutorPhase"))},
        {"text", Cipher::Encrypt("BuyBoost", Key("TutorPhase"))},
        {"a fraction", Cipher::Encrypt("3.7", Key("TutorPhase"))},
        {"past the 32-bit range", Cipher::Encrypt("2147483648", Key("TutorPhase"))},
        {"digits and more", Cipher::Encrypt("3x", Key("TutorPhase"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPrefStore profile;
        for (const auto& [key, text] : prefs.Committed()) {
            if (key != Key("TutorPhase")) profile.Set(key, text);
        }
        if (c.stored) profile.Set(Key("TutorPhase"), *c.stored);
        profile.Commit();
        Log::ClearCaptured();

        GameStore store(profile, EN);
        EXPECT_EQ(store.TutorPhase().Value(), TutorialPhase::End);
        EXPECT_EQ(store.Coins().Value(), 300);
        EXPECT_EQ(store.Crystals().Value(), 7);
        const std::string& log = Log::Captured();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("\"TutorPhase\""), std::string::npos) << log;
        const auto it = profile.Committed().find(Key("TutorPhase"));
        ASSERT_NE(it, profile.Committed().end());
        EXPECT_EQ(Cipher::Decrypt(it->second, Key("TutorPhase")), "5") << "End is saved at start";
        // This start reads the plain "5" that the previous one saved, so End now comes from a
        // sound entry and not from the fallback.
        GameStore again(profile, EN);
        EXPECT_EQ(again.TutorPhase().Value(), TutorialPhase::End);
    }
    // A fresh install, and a store that holds nothing but a version, start at Greeting.
    for (bool withVersion : {false, true}) {
        MemoryPrefStore fresh;
        if (withVersion) {
            // A version is not progress: with no other entry the store counts as a fresh install,
            // and the tutorial begins from the start instead of being taken as finished.
            fresh.Set(Key("Version"), Cipher::Encrypt("2", Key("Version")));
            fresh.Commit();
        }
        GameStore store(fresh, EN);
        EXPECT_EQ(store.TutorPhase().Value(), TutorialPhase::Greeting) << withVersion;
    }
}

// Regression: a row deleted from the table loaded as its default without a word, and a dictionary
// with a repeated key was merged silently. Each is logged once, naming the value, as damage is;
// the rest of the profile loads untouched.
TEST_F(GameStoreTest, DeletedRowsAndRepeatedKeysAreLoggedLikeDamage) {
    WriteProgress(prefs, LAST);
    for (const char* name : VALUE_NAMES) {
        if (std::string(name) == "Version") continue; // a missing version has its own line (above)
        SCOPED_TRACE(name);
        MemoryPrefStore profile;
        for (const auto& [key, text] : prefs.Committed()) {
            if (key != Key(name)) profile.Set(key, text);
        }
        profile.Commit();
        Log::ClearCaptured();
        GameStore store(profile, EN);
        const std::string& log = Log::Captured();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("Saved value \"" + std::string(name) + "\" is missing; it loads as its default"),
                  std::string::npos)
            << log;
        // The default shows only in the round that deletes this very entry. In the others the
        // saved 7 has to survive, and the same holds for the stars in the next line.
        EXPECT_EQ(store.Crystals().Value(), std::string(name) == "Crystals" ? 0 : 7);
        EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 1}), std::string(name) == "Forest" ? -1 : 2);
    }

    struct Repeat {
        const char* name;
        const char* plain;
        const char* logged; // the repeated keys as the log line names them
    };
    // Traced for "Forest": key 0 gets 3 and then 1, key 1 gets 2 and then 0, and key 2 appears
    // once with -1. The result is 1, 0 and -1, and the log names just the repeated keys 0 and 1.
    // Text keys are logged in quotes, numbers are not.
    const Repeat repeats[] = {
        {"Boosts", R"({"_keys":[1,1,1],"_values":[0,1,2]})", "1"},
        {"Forest", R"({"_keys":[0,1,0,1,2],"_values":[3,2,1,0,-1]})", "0, 1"},
        {"LocHighscores", R"({"_keys":["Stones","Stones"],"_values":[900,5]})", "\"Stones\""},
    };
    for (const Repeat& r : repeats) {
        SCOPED_TRACE(r.name);
        MemoryPrefStore profile;
        for (const auto& [key, text] : prefs.Committed()) {
            profile.Set(key, key == Key(r.name) ? Cipher::Encrypt(r.plain, Key(r.name)) : text);
        }
        profile.Commit();
        Log::ClearCaptured();
        GameStore store(profile, EN);
        const std::string& log = Log::Captured();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("Saved value \"" + std::string(r.name) + "\" repeats the key(s) " + r.logged +
                           "; the last value of each counts"),
                  std::string::npos)
            << log;
        // The merge keeps each key once, at its first place, with its last value.
        const std::string name = r.name;
        if (name == "Boosts") {
            // A record with repeated keys is readable, so it is merged and not replaced. The
            // boosts it does not mention are not filled in, unlike with a damaged record, and one
            // entry remains.
            EXPECT_EQ(store.Boosts().Value().Count(), 1u);
            EXPECT_EQ(store.Boosts().Value().TryGetValue(BOOST_TYPE::HEALTH), 2);
        } else if (name == "Forest") {
            EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 0}), 1);
            EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 1}), 0);
            EXPECT_EQ(store.Levels().GetLevelStars({"Forest", 2}), -1);
        } else {
            EXPECT_EQ(store.LocationHighscores().Value().Count(), 1u);
            EXPECT_EQ(store.LocationHighscores().Value().TryGetValue("Stones"), 5);
        }
        EXPECT_EQ(store.Coins().Value(), 300);
        // The start-up save writes the merged record: the next start logs nothing.
        Log::ClearCaptured();
        GameStore again(profile, EN);
        EXPECT_EQ(Log::Captured(), "");
    }
}

} // namespace

namespace {

// The one-off lessons live in the profile: a later session (a new store over the same preferences)
// knows which a player has had; names never match by prefix; a fresh reset forgets them.
TEST_F(GameStoreTest, LessonsHadAreKeptForLaterSessionsAndMatchWholeNames) {
    {
        GameStore store(prefs, EN);
        EXPECT_FALSE(store.LessonGiven("Attack"));
        EXPECT_TRUE(store.LessonGiven("")) << "no lesson is always had";
        store.GiveLesson("Attack");
        store.GiveLesson("FirstTap");
        store.GiveLesson("Attack");
        // The names are kept as one text joined by commas, so a name that contains a comma would
        // later read as two. It is refused, and the repeated "Attack" above is not added a second
        // time either, which leaves two names in the list.
        store.GiveLesson("a,b"); // not a name
        EXPECT_EQ(store.Lessons().Value(), "Attack,FirstTap");
        ASSERT_TRUE(store.Save());
    }
    GameStore later(prefs, EN);
    EXPECT_TRUE(later.LessonGiven("Attack"));
    EXPECT_TRUE(later.LessonGiven("FirstTap"));
    // "First" and "Tap" are the beginning and the end of a stored name. A plain substring search
    // in the joined text would find both, so the lookup has to compare whole names between the
    // commas.
    EXPECT_FALSE(later.LessonGiven("First"));
    EXPECT_FALSE(later.LessonGiven("Tap"));
    EXPECT_FALSE(later.LessonGiven("Defend"));
    later.ResetToDefault();
    EXPECT_FALSE(later.LessonGiven("Attack"));
}

} // namespace
