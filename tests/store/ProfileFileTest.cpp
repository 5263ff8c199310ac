#include "LogCapture.h"
#include "ProcessRunner.h"
#include "platform/crypto/Crypto.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/Cipher.h"
#include "store/GameStore.h"
#include "store/MigrationManager.h"
#include "store/ProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Pellix::Boosts::BOOST_TYPE;
using Pellix::Engine::Crypto;
using Pellix::Engine::MemoryPrefStore;
using Pellix::Global::GameStore;
using Pellix::Runes::RUNE_TYPE;
using Pellix::Store::Cipher;
using Pellix::Store::ProfileFile;
using Pellix::Tutor::TutorialPhase;

std::string Key(const std::string& name) { return Crypto::Sha256Hex(name); }

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadText(const std::string& path) {
    std::string text, error;
    EXPECT_TRUE(ProfileFile::ReadFile(path, text, error)) << error;
    return text;
}

// A played profile: every kind of value away from its default.
void Play(MemoryPrefStore& prefs) {
    GameStore store(prefs, 1);
    store.IsPlayed().SetValue(true);
    store.Coins().SetValue(4321);
    store.Crystals().SetValue(17);
    store.Score().SetValue(988);
    store.Boosts().Value().Set(BOOST_TYPE::TIME, 2);
    store.Runes().Value().Set(RUNE_TYPE::Gate, true);
    store.TutorPhase().SetValue(TutorialPhase::End);
    store.LastLocation().SetValue("Castle");
    store.LocationHighscores().Value().Set("Stones", 900);
    store.Sound().SetValue(false);
    store.Language().SetValue(2);
    ASSERT_TRUE(store.Save());
}

// The file text with its checksum made right again over a changed body (a file another game
// version might have written).
std::string Resealed(const std::string& body) { return body + "sha256 " + Crypto::Sha256Hex(body) + "\n"; }

std::string BodyOf(const std::string& text) {
    const size_t last = text.rfind("sha256 ");
    return text.substr(0, last);
}

class ProfileFileTest : public ::testing::Test {
protected:
    TestSupport::LogCapture log;
};

TEST_F(ProfileFileTest, ARoundTripKeepsEveryValueEqual) {
    MemoryPrefStore source;
    Play(source);
    const std::string text = ProfileFile::Write(source, "0.1.0");
    ProfileFile::Contents contents;
    std::string error;
    ASSERT_TRUE(ProfileFile::Read(text, contents, error)) << error;
    EXPECT_EQ(contents.format, ProfileFile::FORMAT_VERSION);
    EXPECT_EQ(contents.gameVersion, "0.1.0");

    MemoryPrefStore target;
    { GameStore fresh(target, 0); } // a fresh install elsewhere, replaced by the carried profile
    ASSERT_TRUE(ProfileFile::Replace(target, contents, error)) << error;
    EXPECT_EQ(target.Committed(), source.Committed()) << "every stored entry, byte for byte";

    GameStore a(source, 0), b(target, 0);
    EXPECT_EQ(b.Coins().Value(), 4321);
    EXPECT_EQ(b.Crystals().Value(), a.Crystals().Value());
    EXPECT_EQ(b.Score().Value(), a.Score().Value());
    EXPECT_EQ(b.Boosts().Value(), a.Boosts().Value());
    EXPECT_EQ(b.Runes().Value().TryGetValue(RUNE_TYPE::Gate), true);
    EXPECT_EQ(b.TutorPhase().Value(), TutorialPhase::End);
    EXPECT_EQ(b.LastLocation().Value(), "Castle");
    EXPECT_EQ(b.LocationHighscores().Value().TryGetValue("Stones"), 900);
    EXPECT_FALSE(b.Sound().Value());
    EXPECT_EQ(b.Language().Value(), 2);
    EXPECT_EQ(target.Committed(), source.Committed()) << "loading the carried profile changes nothing";
    // A file of the same profile is the same file: nothing in it depends on the moment.
    EXPECT_EQ(ProfileFile::Write(target, "0.1.0"), text);
}

// Files that must be refused, each leaving the profile and the folder as they were.
TEST_F(ProfileFileTest, DamagedForeignAndNewerFilesAreRefusedAndChangeNothing) {
    MemoryPrefStore other;
    Play(other);
    const std::string good = ProfileFile::Write(other, "0.1.0");

    struct Case {
        std::string what;
        std::string text;
        std::string reason; // a part of the message
    };
    std::vector<Case> cases;
    // Cut short anywhere: in the header, inside an entry, before the checksum, the last newline.
    for (size_t keep : {size_t{0}, size_t{9}, size_t{30}, good.size() / 2, good.rfind("sha256 "), good.size() - 1}) {
        cases.push_back({"cut to " + std::to_string(keep) + " bytes", good.substr(0, keep),
                         keep < 15 ? "not a Pellix profile" : "damaged"});
    }
    // One bit changed, in every part of the file (the magic, the header, keys, values, checksum).
    for (size_t at = 0; at < good.size(); at += 37) {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 7)));
        cases.push_back({"bit flipped at " + std::to_string(at), flipped, ""});
    }
    std::string bodyFormat2 = BodyOf(good);
    bodyFormat2.replace(bodyFormat2.find("format 1"), 8, "format 2");
    cases.push_back({"a newer file format", Resealed(bodyFormat2), "newer version"});
    {
        MemoryPrefStore newer;
        Play(newer);
        const int above = Pellix::Global::Migrations::MigrationManager::LAST_VERSION + 1;
        newer.Set(Key("Version"), Cipher::Encrypt(std::to_string(above), Key("Version")));
        ASSERT_TRUE(newer.Commit());
        cases.push_back({"a newer profile version", ProfileFile::Write(newer, "0.2.0"), "newer version"});
    }
    {
        // A build with another profile salt: a well-formed file whose values do not open here.
        std::string body = BodyOf(good);
        const std::string coins = Key("Coins") + " ";
        const size_t at = body.find(coins) + coins.size();
        body.replace(at, body.find('\n', at) - at, Crypto::Base64Encode(std::vector<uint8_t>(32, 7)));
        cases.push_back({"another build's values", Resealed(body), "not a Pellix profile"});
    }
    cases.push_back({"a picture", "\x89PNG\r\n\x1a\n", "not a Pellix profile"});
    cases.push_back({"no version inside", Resealed("PELLIX-PROFILE\nformat 1\ngame 0.1.0\nentries 0\n"), "no profile version"});

    const std::string dir = TestSupport::FreshTempDir("profile-refused");
    MemoryPrefStore prefs;
    Play(prefs);
    prefs.Set(Key("Coins"), Cipher::Encrypt("5", Key("Coins")));
    ASSERT_TRUE(prefs.Commit());
    const std::map<std::string, std::string> before = prefs.Committed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(dir + "/in.pellixprofile", c.text);
        std::string error;
        EXPECT_FALSE(ProfileFile::ImportFrom(prefs, dir + "/in.pellixprofile", dir + "/backup.pellixprofile", error));
        EXPECT_FALSE(error.empty());
        if (!c.reason.empty()) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
        EXPECT_EQ(prefs.Committed(), before);
        EXPECT_EQ(prefs.Keys().size(), before.size()) << "nothing pending either";
        EXPECT_FALSE(std::filesystem::exists(dir + "/backup.pellixprofile")) << "a refused file writes no backup";
    }
}

// A played profile carried in a file, and the fresh profile it is to replace.
struct Carried {
    explicit Carried(const char* folder) : dir(TestSupport::FreshTempDir(folder)), file(dir + "/carried.pellixprofile") {
        Play(carried);
        { GameStore fresh(current, 0); }
        before = current.Committed();
        std::string error;
        EXPECT_TRUE(ProfileFile::ExportTo(carried, file, error)) << error;
    }
    std::string dir, file;
    MemoryPrefStore carried, current;
    std::map<std::string, std::string> before; // the current profile as it was
};

TEST_F(ProfileFileTest, ARestoreBacksUpTheCurrentProfileFirst) {
    Carried c("profile-restore");
    EXPECT_FALSE(std::filesystem::exists(c.file + ".part"));
    std::string error;
    const std::string backup = ProfileFile::BackupPath(c.dir);
    ASSERT_TRUE(ProfileFile::ImportFrom(c.current, c.file, backup, error)) << error;
    EXPECT_EQ(c.current.Committed(), c.carried.Committed());
    // The backup is the profile as it was, and restores it.
    EXPECT_NE(ProfileFile::BackupPath(c.dir), backup) << "a second restore in the same second keeps the first backup";
    ASSERT_TRUE(ProfileFile::ImportFrom(c.current, backup, ProfileFile::BackupPath(c.dir), error)) << error;
    EXPECT_EQ(c.current.Committed(), c.before);
}

// A restore that cannot finish leaves the profile as it was, committed and pending alike.
TEST_F(ProfileFileTest, AFailedWriteLeavesTheProfileAsItWas) {
    struct Case {
        const char* what;
        const char* backup;  // under the test's folder
        bool commitsFail;
        const char* reason;  // a part of the message, if any is promised
    };
    const Case cases[] = {
        {"the backup cannot be written (its folder is missing): the restore does not go on", "/no/such/backup", false, "backed up"},
        {"the store refuses the commit: the pending state is the previous profile again", "/backup", true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Carried c("profile-fail");
        c.current.SetFailCommits(k.commitsFail);
        std::string error;
        EXPECT_FALSE(ProfileFile::ImportFrom(c.current, c.file, c.dir + k.backup, error));
        c.current.SetFailCommits(false);
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(k.reason), std::string::npos) << error;
        EXPECT_EQ(c.current.Committed(), c.before);
        for (const auto& [key, value] : c.before) EXPECT_EQ(c.current.Get(key), value);
        EXPECT_EQ(c.current.Keys().size(), c.before.size());
    }
}

// The desktop's command line: export, then import into another profile folder, every value equal
// as the profile inspector reads it; a damaged file is refused with status 1 and a clear line.
TEST(ProfileFileCommandLineTest, ExportAndImportCarryTheProfile) {
    using TestSupport::RunPellix;
    const std::string a = TestSupport::FreshTempDir("carry-a"), b = TestSupport::FreshTempDir("carry-b");
    ASSERT_EQ(RunPellix("--headless --autoplay --seed 3 --seconds 60 --play endless:Forest --profile " + a).status, 0);
    ASSERT_EQ(RunPellix("--headless --frames 2 --profile " + b).status, 0);
    const std::string file = a + "/carried" + ProfileFile::EXTENSION;
    const TestSupport::ProcessResult exported = RunPellix("--headless --export-profile " + file + " --profile " + a);
    ASSERT_EQ(exported.status, 0) << exported.out;
    EXPECT_NE(exported.out.find("written to"), std::string::npos) << exported.out;

    const std::map<std::string, std::string> played = TestSupport::InspectProfile(a);
    const std::map<std::string, std::string> fresh = TestSupport::InspectProfile(b);
    ASSERT_NE(played, fresh);

    std::string damaged = ReadText(file);
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 4);
    WriteText(a + "/damaged.pellixprofile", damaged);
    const TestSupport::ProcessResult refused = RunPellix("--headless --import-profile " + a + "/damaged.pellixprofile --profile " + b);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("refused: This profile file is damaged"), std::string::npos) << refused.out;
    EXPECT_EQ(TestSupport::InspectProfile(b), fresh);

    const TestSupport::ProcessResult imported = RunPellix("--headless --import-profile " + file + " --profile " + b);
    ASSERT_EQ(imported.status, 0) << imported.out;
    EXPECT_EQ(TestSupport::InspectProfile(b), played);
    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(b)) {
        if (entry.path().filename().string().rfind("profile-backup-", 0) == 0) ++backups;
    }
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(RunPellix("--headless --import-profile " + file + " --profile " + TestSupport::FreshTempDir("carry-none")).status, 1)
        << "no profile to replace";
}

} // namespace
