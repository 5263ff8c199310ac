/*
 * Pins how saved values are turned into encrypted text, kept in the preference store and read
 * back. A value's plain text is encrypted under the SHA-256 hex of its name, and the result is
 * stored under that same hex, so most checks either look at the raw entry or plant one and call
 * Load. The fixture supplies an in-memory store and a log capture, which together show whether a
 * fallback to a default happened silently or with a log line. A separate test at the end covers
 * the masked integer type, which touches neither the store nor the log.
 */
#include "LogCapture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/crypto/Crypto.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/Cipher.h"
#include "store/QSInt.h"
#include "store/SaveData.h"
#include "store/SaveValue.h"
#include "store/StoreRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Pellix::Engine::Crypto;
using Pellix::Engine::Log;
using Pellix::Engine::MemoryPrefStore;
using namespace Pellix::Store;

// The hash of the plain name does two jobs in these tests: it is the store key of the entry and
// the key text handed to Cipher. A text encrypted for one name is therefore damaged data under
// another.
std::string Key(const std::string& name) { return Crypto::Sha256Hex(name); }

// Counts log lines that mention text.
int LinesMentioning(const std::string& text) {
    // A line that contains the text several times still counts once, so the result is a number of
    // lines and not of matches.
    int n = 0;
    const std::string& log = Log::Captured();
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        // A last line without a newline ends at the end of the log. With "ab", end becomes 2 and
        // start becomes 3, which stops the loop after that line was checked.
        if (end == std::string::npos) end = log.size();
        if (log.substr(start, end - start).find(text) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

class SaveValueTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test here has its own capture
    // and its own store object.
    TestSupport::LogCapture log;
    MemoryPrefStore prefs;
};

// Known answers computed outside the game with Python's hashlib (SHA-256, PBKDF2-HMAC-SHA1 over
// the raw SHA-256 of the hex key, salt "PellixSv", 1000 rounds, 48 bytes) and `openssl enc
// -aes-256-cbc -K <first 32> -iv <last 16>`, Base64. They pin the stored format byte for byte.
struct KnownAnswer {
    const char* name;
    const char* plain;
    const char* key;
    const char* text;
};
// Tests pick rows by index (0 for Score, 2 for Sound, 3 for Boosts), so new rows belong at the
// end.
const KnownAnswer KNOWN[] = {
    {"Score", "-7", "38e5a46cbc5ad32842ac60a4f1425ac9b31c06bac685f446a06ab72b87de31ed", "kq3iArod1okeQz3o16ZCig=="},
    {"Title", "", "7e8cd2056da73a7fefb6cd91f4e5d199d08d9058c517b9a2476b1b520324d674", "VfzMwrmWgU4eZsHG3pJVeQ=="},
    {"Sound", "True", "46124e023603420f8670526e3eb9a603935e8916cb8e0428ea84bbe42d85d297", "cT9GTRn2KS9MF2OJ3QpXYA=="},
    {"Boosts", R"({"_keys":[1,2,3],"_values":[-1,-1,-1]})",
     "dce64c61d7fb8c103d6678d1b38a95e7e044c60fe90d7091a417451ea3bfd359",
     "vfYVPMpvBK0ubk3lbibecmdE0aFZfH5J5R9GXXmsVmowv0n50Q42kt1kcQK3AM9I"},
};

// Compares the build setting in its undecoded hex form. The known texts hold for this salt alone,
// so tests that rely on it skip themselves under another one.
bool DefaultSalt() { return std::string(PELLIX_PROFILE_SALT) == "50656c6c69785376"; }

TEST_F(SaveValueTest, SaltIsTheDecodedBuildSetting) {
    if (!DefaultSalt()) GTEST_SKIP() << "built with another PELLIX_PROFILE_SALT";
    const std::vector<uint8_t> expected{'P', 'e', 'l', 'l', 'i', 'x', 'S', 'v'};
    EXPECT_EQ(Cipher::Salt(), expected);
}

TEST_F(SaveValueTest, StoredKeysAndTextsMatchTheKnownAnswers) {
    if (!DefaultSalt()) GTEST_SKIP() << "built with another PELLIX_PROFILE_SALT";
    for (const KnownAnswer& k : KNOWN) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Key(k.name), k.key);
        EXPECT_EQ(Cipher::Encrypt(k.plain, std::string(k.key)), k.text);
        // Checking both directions separately matters: a mistake made alike in Encrypt and Decrypt
        // would survive a round trip, but not a comparison with a fixed text.
        EXPECT_EQ(Cipher::Decrypt(k.text, std::string(k.key)), std::optional<std::string>(k.plain));
    }
    SaveInt score(prefs, "Score", -7);
    score.Save();
    EXPECT_EQ(prefs.Get(KNOWN[0].key), std::optional<std::string>(KNOWN[0].text));
    EXPECT_FALSE(prefs.Get("Score").has_value()) << "nothing is stored under the plain name";
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{KNOWN[0].key});

    SaveBool sound(prefs, "Sound", true);
    sound.Save();
    EXPECT_EQ(prefs.Get(KNOWN[2].key), std::optional<std::string>(KNOWN[2].text));

    SaveData<BoostStoreDictionary> boosts(prefs, "Boosts");
    // The order of these calls is part of the expected result. Entries are written in insertion
    // order, so setting TIME first would change the JSON and with it the encrypted text.
    boosts.Value().Set(Pellix::Boosts::BOOST_TYPE::HEALTH, -1);
    boosts.Value().Set(Pellix::Boosts::BOOST_TYPE::REPAIR, -1);
    boosts.Value().Set(Pellix::Boosts::BOOST_TYPE::TIME, -1);
    boosts.Save();
    EXPECT_EQ(prefs.Get(KNOWN[3].key), std::optional<std::string>(KNOWN[3].text));
}

TEST_F(SaveValueTest, EmptyTextIsOnePaddingBlockAndLoadsBackEmpty) {
    SaveString title(prefs, "Title", "");
    title.Save();
    const std::string stored = prefs.Get(Key("Title")).value();
    // Padding always adds at least one byte, so an empty text becomes one full 16-byte block, and
    // Base64 turns 16 bytes into 24 characters.
    EXPECT_EQ(stored.size(), 24u);
    EXPECT_EQ(Crypto::Base64Decode(stored).value().size(), 16u);

    // The starting text differs from the expected one, so the check below passes only if Load
    // really replaced it.
    SaveString loaded(prefs, "Title", "not yet loaded");
    loaded.Load();
    EXPECT_EQ(loaded.Value(), "");
    EXPECT_EQ(Log::Captured(), "");
}

TEST_F(SaveValueTest, EqualValuesGiveEqualTextsAndNothingIsWrittenBeforeSave) {
    SaveInt coins(prefs, "Coins", 15);
    EXPECT_TRUE(prefs.Keys().empty()) << "construction writes nothing";
    coins.Save();
    const std::string first = prefs.Get(Key("Coins")).value();
    // Saving again without a change must give the same text: key and IV come from the name and the
    // salt, with nothing random mixed in.
    coins.Save();
    EXPECT_EQ(prefs.Get(Key("Coins")).value(), first);
    coins.SetValue(16);
    coins.Save();
    EXPECT_NE(prefs.Get(Key("Coins")).value(), first);
}

TEST_F(SaveValueTest, TextsOfEachKind) {
    // value() throws if the entry was never saved, which fails the test. A text that does not
    // decrypt gives an empty optional, which equals none of the expected strings.
    auto plainOf = [&](const std::string& name) { return Cipher::Decrypt(prefs.Get(Key(name)).value(), Key(name)); };
    SaveInt negative(prefs, "Negative", -7);
    // INT_MIN has no positive counterpart in int, so formatting that negates the number first
    // would break here.
    SaveInt big(prefs, "Big", INT_MIN);
    SaveBool yes(prefs, "Yes", true);
    SaveBool no(prefs, "No", false);
    SaveString text(prefs, "Text", "Лес 1");
    SaveData<AdStorage> ads(prefs, "Ads", AdStorage{1, 2, 3});
    for (SaveValue* v : std::vector<SaveValue*>{&negative, &big, &yes, &no, &text, &ads}) v->Save();
    EXPECT_EQ(plainOf("Negative"), "-7");
    EXPECT_EQ(plainOf("Big"), "-2147483648");
    EXPECT_EQ(plainOf("Yes"), "True");
    EXPECT_EQ(plainOf("No"), "False");
    EXPECT_EQ(plainOf("Text"), "Лес 1");
    EXPECT_EQ(plainOf("Ads"), R"({"intersitialShowed":1,"rewardedShowed":2,"rewardedShowedFull":3})");
}

// Writes plain under name exactly as a saved value would.
void StorePlain(MemoryPrefStore& prefs, const std::string& name, const std::string& plain) {
    // Going around the SaveValue classes lets a test store texts that they would not write
    // themselves, such as "true" in lower case or broken JSON.
    prefs.Set(Key(name), Cipher::Encrypt(plain, Key(name)));
}

TEST_F(SaveValueTest, LenientParsesOfStoredTexts) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Surrounding spaces and a leading plus are accepted, but the whole text must be one int.
    // 2147483648 is one above INT_MAX and is refused rather than clamped, and "12abc" does not
    // yield 12.
    const Case ints[] = {{"42", 42},          {" -13 ", -13},      {"+5", 5},          {"2147483647", INT_MAX},
                         {"-2147483648", INT_MIN}, {"2147483648", {}}, {"1.5", {}},      {"12abc", {}},
                         {"-", {}},           {"", {}}};
    for (const Case& c : ints) EXPECT_EQ(SaveInt::Parse(c.text), c.expected) << '"' << c.text << '"';

    for (const char* t : {"True", "true", "TRUE", " tRuE\n"}) EXPECT_EQ(SaveBool::Parse(t), true) << t;
    for (const char* t : {"False", "false", "FALSE"}) EXPECT_EQ(SaveBool::Parse(t), false) << t;
    for (const char* t : {"yes", "1", "Tru"}) EXPECT_EQ(SaveBool::Parse(t), std::nullopt) << t;

    StorePlain(prefs, "Lower", "true");
    SaveBool lower(prefs, "Lower");
    lower.Load();
    EXPECT_TRUE(lower.Value());
}

TEST_F(SaveValueTest, FloatsReadBackExactly) {
    // The comparison is exact on purpose: a format with too few digits would bring back a
    // neighbouring float for values such as 123456.79f.
    for (float f : {0.0f, 0.1f, -3.25f, 1e-10f, 123456.79f, 3.4028235e38f}) {
        SaveFloat out(prefs, "F", f);
        out.Save();
        SaveFloat in(prefs, "F");
        in.Load();
        EXPECT_EQ(in.Value(), f) << SaveFloat::Format(f);
    }
    // The text is the short form that still reads back to the same float, not a fixed nine digits,
    // which would give 0.100000001.
    EXPECT_EQ(SaveFloat::Format(0.1f), "0.1");
    EXPECT_EQ(SaveFloat::Format(-3.25f), "-3.25");
}

TEST_F(SaveValueTest, LoadRaisesChangedOnceAlsoForAMissingEntry) {
    SaveInt coins(prefs, "Coins", 99);
    std::vector<int> seen;
    auto connection = coins.OnChanged.Subscribe([&](int v) { seen.push_back(v); });
    // Nothing is stored yet, so the 99 given at construction is replaced by 0, and listeners hear
    // of it once.
    coins.Load();
    EXPECT_EQ(seen, std::vector<int>{0});
    coins.SetValue(5);
    coins.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{0, 5, 5})) << "every assignment raises, also without a change";

    StorePlain(prefs, "Flag", "True");
    SaveBool flag(prefs, "Flag");
    std::vector<bool> flags;
    auto c2 = flag.OnChanged.Subscribe([&](bool v) { flags.push_back(v); });
    flag.Load();
    EXPECT_EQ(flags, std::vector<bool>{true});
}

TEST_F(SaveValueTest, MissingRecordLoadsAsANewDefaultRecord) {
    SaveData<AdStorage> ads(prefs, "AdInfo", AdStorage{4, 5, 6});
    ads.Load();
    EXPECT_EQ(ads.Value(), AdStorage{});
    SaveData<RunesStoreDictionary> runes(prefs, "Runes");
    // This entry must be gone after Load: a missing record replaces the old contents instead of
    // merging with them.
    runes.Value().Set(Pellix::Runes::RUNE_TYPE::Gate, true);
    runes.Load();
    EXPECT_EQ(runes.Value().Count(), 0u);
}

TEST_F(SaveValueTest, DictionariesKeepInsertionOrderAndIgnoreOtherMembers) {
    // Stones comes before Forest here, so a container that sorts its keys would fail the checks
    // below. The extra members are ignored without a log line and are gone after the next Save.
    StorePlain(prefs, "Highscores",
               R"({"reorderableList":{},"reqReferences":null,"isExpanded":false,"_keyValues":[],)"
               R"("_keys":["Stones","Forest"],"_values":[70,40]})");
    SaveData<LocationHighscoreDictionary> scores(prefs, "Highscores");
    scores.Load();
    ASSERT_EQ(scores.Value().Count(), 2u);
    EXPECT_EQ(scores.Value().Entries()[0], (std::pair<std::string, int>{"Stones", 70}));
    EXPECT_EQ(scores.Value().Entries()[1], (std::pair<std::string, int>{"Forest", 40}));
    EXPECT_EQ(Log::Captured(), "");

    scores.Value().Set("Castle", 5);
    scores.Save();
    EXPECT_EQ(Cipher::Decrypt(prefs.Get(Key("Highscores")).value(), Key("Highscores")),
              R"({"_keys":["Stones","Forest","Castle"],"_values":[70,40,5]})");
}

// Damaged entries: each loads as its default and writes exactly one log line naming the value.
TEST_F(SaveValueTest, DamagedEntriesLoadAsDefaultsWithOneLogLineEach) {
    struct Case {
        const char* name;
        std::string stored; // the raw stored text
    };
    auto enc = [](const std::string& name, const std::string& plain) { return Cipher::Encrypt(plain, Key(name)); };
    // Each case breaks at a different stage: Base64 decoding, the block size (15 bytes are not a
    // multiple of 16), decryption under the wrong key, or parsing of a correctly decrypted text.
    // An entry that exists but is empty counts as damaged, not as missing.
    const std::vector<Case> cases = {
        {"NotBase64", "%%%not base64%%%"},
        {"Unpadded", "kq3iArod1okeQz3o16ZCig"},
        {"WrongKey", Cipher::Encrypt("12", Key("SomeOtherValue"))},
        {"Truncated", Crypto::Base64Encode(std::vector<uint8_t>(15, 7))},
        {"NotAnInt", enc("NotAnInt", "twelve")},
        {"Overflow", enc("Overflow", "99999999999")},
        {"EmptyStored", ""},                 // the game never stores an empty text
        {"EmptyPlain", enc("EmptyPlain", "")}, // "" is no integer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearCaptured();
        prefs.Set(Key(c.name), c.stored);
        // 77 is neither the default nor a stored number, so a Load that left the value alone would
        // show up.
        SaveInt value(prefs, c.name, 77);
        value.Load();
        EXPECT_EQ(value.Value(), 0);
        EXPECT_EQ(LinesMentioning(c.name), 1) << Log::Captured();
    }

    struct RecordCase {
        const char* name;
        const char* plain;
    };
    // The cases cover cut-off JSON, a top level that is no object, two keys against one value, a
    // key or value of the wrong type, and no text at all.
    const RecordCase records[] = {
        {"BadJson", "{\"_keys\": [1, 2"},
        {"NotObject", "[1,2,3]"},
        {"LengthMismatch", R"({"_keys":[1,2],"_values":[0]})"},
        {"WrongType", R"({"_keys":["HEALTH"],"_values":[0]})"},
        {"ValueType", R"({"_keys":[1],"_values":["zero"]})"},
        {"EmptyRecordText", ""},
    };
    for (const RecordCase& c : records) {
        SCOPED_TRACE(c.name);
        Log::ClearCaptured();
        StorePlain(prefs, c.name, c.plain);
        SaveData<BoostStoreDictionary> value(prefs, c.name);
        // The entry set before loading proves that a damaged record ends up empty, with neither
        // old nor partly read entries left.
        value.Value().Set(Pellix::Boosts::BOOST_TYPE::TIME, 3);
        value.Load();
        EXPECT_EQ(value.Value().Count(), 0u);
        EXPECT_EQ(LinesMentioning(c.name), 1) << Log::Captured();
    }

    Log::ClearCaptured();
    StorePlain(prefs, "BadAds", R"({"intersitialShowed":"many"})");
    SaveData<AdStorage> ads(prefs, "BadAds", AdStorage{1, 1, 1});
    ads.Load();
    EXPECT_EQ(ads.Value(), AdStorage{});
    EXPECT_EQ(LinesMentioning("BadAds"), 1);

    Log::ClearCaptured();
    prefs.Set(Key("EmptyBool"), "");
    SaveBool flag(prefs, "EmptyBool", true);
    flag.Load();
    EXPECT_FALSE(flag.Value());
    EXPECT_TRUE(flag.LoadedDamaged());
    EXPECT_FALSE(flag.LoadedMissing());
    EXPECT_EQ(LinesMentioning("EmptyBool"), 1) << Log::Captured();
}

// A missing entry is no damage: it loads as the default silently, and an owner's default record
// stands in for a missing or damaged one alike.
TEST_F(SaveValueTest, MissingEntriesAreSilentAndRecordsTakeTheOwnersDefault) {
    SaveInt count(prefs, "Absent", 5);
    count.Load();
    EXPECT_EQ(count.Value(), 0);
    EXPECT_TRUE(count.LoadedMissing());
    EXPECT_FALSE(count.LoadedDamaged());
    EXPECT_EQ(Log::Captured(), "");

    auto fresh = [] {
        BoostStoreDictionary d;
        d.Set(Pellix::Boosts::BOOST_TYPE::HEALTH, -1);
        return d;
    };
    for (const std::optional<std::string>& stored : {std::optional<std::string>(), std::optional<std::string>("%%")}) {
        // A new store per round keeps the two cases apart: the first has no entry, the second has
        // one that is not Base64.
        MemoryPrefStore store;
        if (stored) store.Set(Key("Owned"), *stored);
        SaveData<BoostStoreDictionary> owned(store, "Owned");
        // The default maker has to be set before Load, which is where it is used. Both rounds give
        // the same record, and only LoadedDamaged tells them apart.
        owned.SetDefault(fresh);
        owned.Load();
        EXPECT_EQ(owned.Value(), fresh());
        EXPECT_EQ(owned.LoadedDamaged(), stored.has_value());
    }
}

TEST(QSIntTest, HoldsEveryNumberMasked) {
    // A fixed seed makes the drawn masks, and so the count of distinct pairs below, repeatable.
    Pellix::Engine::Random::Seed(7);
    const QSInt zero = 0;
    EXPECT_EQ(static_cast<int>(zero), 0);
    EXPECT_EQ(zero.MaskedValue(), zero.Sault());
    EXPECT_EQ(static_cast<int>(QSInt{}), 0);

    // Every number goes in once by construction and once by assignment, with both ends of the int
    // range and of a signed 30-bit range among them.
    for (int n : {1, -1, 42, INT_MAX, INT_MIN, 536870911, -536870912}) {
        QSInt q = n;
        EXPECT_EQ(static_cast<int>(q), n);
        q = n;
        EXPECT_EQ(static_cast<int>(q), n);
    }

    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < 50; ++i) {
        QSInt q;
        q = 1234;
        EXPECT_GE(q.Sault(), QSInt::MIN_SAULT);
        EXPECT_LT(q.Sault(), QSInt::MAX_SAULT);
        // The number stays 1234 throughout, so distinct pairs can come only from distinct masks.
        // At least 46 of the 50 must differ, which leaves room for a few chance repeats.
        pairs.insert({q.Sault(), q.MaskedValue()});
    }
    EXPECT_GT(pairs.size(), 45u) << "each assignment draws a fresh mask";
}

} // namespace
