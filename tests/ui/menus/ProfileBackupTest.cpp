/*
 * Checks profile backup and restore by pressing the settings buttons, once against the profile
 * folder and once against a browser page simulated in memory. Both tests move the coins from 1234
 * to 5 between backup and restore, which tells the two profiles apart, and compare full snapshots
 * of the preference store. A restore takes two presses: the first checks the file and asks, the
 * second keeps the current profile and then replaces it. In the page the file arrives later than
 * the press, so frames are stepped between choosing it and reading the notice.
 */
#include "MenuSceneFixture.h"
#include "platform/services/PageFiles.h"
#include "platform/store/PrefStore.h"
#include "store/ProfileFile.h"
#include "ui/menus/ProfileBackup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace {

using Pellix::Store::ProfileFile;
using Pellix::UI::Menus::ProfileBackup;
namespace PageFiles = Pellix::Engine::PageFiles;

// A browser page of the test's own: what the game downloads and keeps is recorded, and the file
// the player "chooses" is handed over by the test. The previous page is put back at the end.
class FakePage {
public:
    struct Download {
        std::string name, bytes;
    };
    std::vector<Download> downloads;
    // Page storage by key; keeping a text under an existing key overwrites the earlier one.
    std::map<std::string, std::string> kept;
    // Tells a press that asks for a file from one that carries out the restore.
    int picks = 0;
    // Makes keep report failure and store nothing.
    bool storageFull = false;
    // Empty until Choose is called, and empty again once the game has taken the file.
    std::optional<PageFiles::Picked> chosen;

    // The backend's functions capture this, so the object must stay at its address while it is
    // installed. That is why copying is deleted and why the destructor swaps the backend out
    // before the fields go.
    FakePage() {
        PageFiles::Backend page;
        page.download = [this](const std::string& name, const std::string& bytes) {
            downloads.push_back({name, bytes});
            return true;
        };
        // Reports an opened picker but delivers nothing; the answer comes separately through
        // Choose.
        page.pick = [this](std::uintmax_t) {
            ++picks;
            return true;
        };
        // The exchange leaves nothing behind, so polling again cannot process the same choice
        // twice.
        page.takePicked = [this] { return std::exchange(chosen, std::nullopt); };
        page.keep = [this](const std::string& key, const std::string& text) {
            if (storageFull) return false;
            kept[key] = text;
            return true;
        };
        previous = PageFiles::SetBackend(std::move(page));
    }
    ~FakePage() { PageFiles::SetBackend(std::move(previous)); }
    FakePage(const FakePage&) = delete;
    FakePage& operator=(const FakePage&) = delete;

    // A size of 0 stands for the length of bytes. Another size describes a file whose content was
    // not read, such as one over the limit with empty bytes.
    void Choose(std::string bytes, std::uintmax_t size = 0, bool tooLarge = false) {
        PageFiles::Picked file;
        file.name = "chosen.pellixprofile";
        // Has to come before bytes is moved from below, after which its length can no longer be
        // relied on.
        file.size = size ? size : bytes.size();
        file.tooLarge = tooLarge;
        file.bytes = std::move(bytes);
        chosen = std::move(file);
    }

private:
    PageFiles::Backend previous;
};

class ProfileBackupTest : public MenuSceneTest {
protected:
    // Copies the whole store, so a comparison notices a change to any key. Each key comes from
    // Keys() itself, which is why its value is read without a fallback.
    std::map<std::string, std::string> Entries() {
        std::map<std::string, std::string> entries;
        Pellix::Engine::IPrefStore& prefs = Pellix::Global::Main::Instance().Prefs();
        for (const std::string& key : prefs.Keys()) entries[key] = *prefs.Get(key);
        return entries;
    }
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test. The order is the directory's own, so the tests check the count before
    // using the first entry.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(profile)) {
            if (e.path().filename().string().rfind(prefix, 0) == 0) files.push_back(e.path());
        }
        return files;
    }
    std::string Notice() { return TextAt("Menu/SettingsMenu/BackupNotice"); }
    void OpenSettings() {
        OpenMenu();
        ASSERT_TRUE(Click("Menu/Header/SettingsButton")) << lastError;
        Rt().Step();
    }
};

// Back up, play on, restore the backup through the settings: the profile is the backed-up one
// again, and the one replaced is kept in a backup file; a damaged file changes nothing.
TEST_F(ProfileBackupTest, BackUpAndRestoreFromTheSettings) {
    OpenSettings();
    Store().Coins().SetValue(1234);
    Store().Save();
    ASSERT_TRUE(Click("Menu/SettingsMenu/BackUpButton")) << lastError;
    const auto exported = FilesStartingWith("pellix-profile-");
    ASSERT_EQ(exported.size(), 1u) << Notice();
    EXPECT_NE(Notice().find(exported[0].filename().string()), std::string::npos) << Notice();
    const std::map<std::string, std::string> backedUp = Entries();

    Store().Coins().SetValue(5);
    Store().Save();
    const std::map<std::string, std::string> later = Entries();

    // No file yet: the notice says where to put it.
    ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
    EXPECT_NE(Notice().find(ProfileBackup::RESTORE_FILE), std::string::npos) << Notice();

    std::string text, error;
    ASSERT_TRUE(ProfileFile::ReadFile(exported[0].string(), text, error)) << error;
    const std::string restore = (profile / ProfileBackup::RESTORE_FILE).string();
    std::string damaged = text;
    // Flips the lowest bit of one byte. The length stays the same, so only a check of the content
    // can notice it.
    damaged[damaged.size() / 3] = static_cast<char>(damaged[damaged.size() / 3] ^ 1);
    std::ofstream(restore, std::ios::binary | std::ios::trunc) << damaged;
    // With a good file the second press is the one that replaces, so a refusal is pressed twice to
    // show that it does not prepare a restore.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
        EXPECT_NE(Notice().find("damaged"), std::string::npos) << Notice();
    }
    EXPECT_EQ(Entries(), later);
    EXPECT_EQ(Store().Coins().Value(), 5);
    // A refused file leaves no backup behind, as the current profile is kept only when a
    // replacement goes ahead.
    EXPECT_TRUE(FilesStartingWith("profile-backup-").empty());

    std::ofstream(restore, std::ios::binary | std::ios::trunc) << text;
    ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
    EXPECT_NE(Notice().find("0.1.0"), std::string::npos) << "it asks first: " << Notice();
    EXPECT_EQ(Entries(), later) << "nothing replaced before the second press";
    ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
    EXPECT_EQ(Store().Coins().Value(), 1234) << "the live profile is the restored one";
    EXPECT_EQ(Entries(), backedUp);
    const auto backups = FilesStartingWith("profile-backup-");
    ASSERT_EQ(backups.size(), 1u);
    ProfileFile::Contents kept;
    // From here text holds the replaced profile; the restored content is no longer needed.
    ASSERT_TRUE(ProfileFile::ReadFile(backups[0].string(), text, error)) << error;
    ASSERT_TRUE(ProfileFile::Read(text, kept, error)) << error;
    EXPECT_EQ(kept.entries, later) << "the replaced profile is in the backup";
    // Gives a late write of the old values time to happen; the check after the restart would then
    // find 5 instead of 1234.
    Rt().Step(60);

    // A new app run on the folder starts on the restored profile.
    RestartOnMenu();
    EXPECT_EQ(Store().Coins().Value(), 1234);
}

// In a browser page: Back up downloads the profile file; Restore opens the picker, and the chosen
// file goes through the same checks as on the desktop: a refused one changes nothing and keeps
// nothing, a good one asks first, then the current profile is kept in the page's storage (and
// downloaded) before the replacement. A storage that cannot keep it refuses the restore.
TEST_F(ProfileBackupTest, InABrowserPageBackUpDownloadsAndRestoreTakesThePickedFile) {
    // Declared first, so it is destroyed last among the locals and the page stays in place for the
    // whole test.
    FakePage page;
    OpenSettings();
    Store().Coins().SetValue(1234);
    Store().Save();
    ASSERT_TRUE(Click("Menu/SettingsMenu/BackUpButton")) << lastError;
    ASSERT_EQ(page.downloads.size(), 1u) << Notice();
    EXPECT_EQ(page.downloads[0].name.rfind("pellix-profile-", 0), 0u) << page.downloads[0].name;
    EXPECT_NE(Notice().find(page.downloads[0].name), std::string::npos) << Notice();
    EXPECT_TRUE(FilesStartingWith("pellix-profile-").empty()) << "a page writes nothing into a folder";
    const std::string text = page.downloads[0].bytes;
    ProfileFile::Contents contents;
    std::string error;
    ASSERT_TRUE(ProfileFile::Read(text, contents, error)) << error;
    const std::map<std::string, std::string> backedUp = Entries();
    EXPECT_EQ(contents.entries, backedUp);

    Store().Coins().SetValue(5);
    Store().Save();
    const std::map<std::string, std::string> later = Entries();
    // Cleared so that the downloads checked below can come only from a restore.
    page.downloads.clear();

    std::string flipped = text;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x04);
    std::string newer = text;
    // Both phrases are 8 characters long, so only the version digit changes. The text must contain
    // the old phrase, or find returns npos and replace throws.
    newer.replace(newer.find("format 1"), 8, "format 2");
    // A file the restore has to turn down; says is the part of the notice that gives the reason.
    struct Refused {
        const char* name;
        std::string bytes;
        bool tooLarge;
        const char* says;
    };
    // Each case expects its own message, so the order of the checks matters too: the newer file
    // has been altered like the flipped one, yet it must be reported as newer and not as damaged.
    const std::vector<Refused> refused = {
        {"truncated", text.substr(0, text.size() * 2 / 3), false, "cut short"},
        {"bit-flipped", flipped, false, "damaged"},
        {"newer format", newer, false, "newer version"},
        {"too large", "", true, "bytes"},
        {"a picture", "\x89PNG\r\n\x1a\n", false, "not a Pellix profile"},
    };
    for (const Refused& file : refused) {
        SCOPED_TRACE(file.name);
        // Taken anew for each case, as the counter runs on through the loop and grows by two per
        // pass.
        const int picks = page.picks;
        ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
        EXPECT_EQ(page.picks, picks + 1) << "each press opens the picker";
        Rt().Step();
        page.Choose(file.bytes, file.tooLarge ? ProfileFile::SIZE_LIMIT + 1 : 0, file.tooLarge);
        Rt().Step();
        EXPECT_NE(Notice().find(file.says), std::string::npos) << Notice();
        // A press after a refusal opens the picker again; it never replaces.
        ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
        EXPECT_EQ(page.picks, picks + 2);
        // Nothing is chosen after this second opening, so the frame passes without a file and the
        // profile must stay as it is.
        Rt().Step();
        EXPECT_EQ(Entries(), later);
        EXPECT_TRUE(page.kept.empty());
        EXPECT_TRUE(page.downloads.empty());
    }

    // Storage full: the current profile cannot be kept, so nothing is replaced.
    page.storageFull = true;
    ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
    page.Choose(text);
    Rt().Step();
    EXPECT_NE(Notice().find("0.1.0"), std::string::npos) << "it asks first: " << Notice();
    // The file has passed its checks; this press fails at keeping the current profile, which comes
    // before any replacement.
    ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
    EXPECT_NE(Notice().find("could not be backed up"), std::string::npos) << Notice();
    EXPECT_EQ(Entries(), later);
    EXPECT_EQ(Store().Coins().Value(), 5);
    page.storageFull = false;

    // Taken before the first of the two presses, so a total of one more opening shows that the
    // second used the file already checked.
    const int picks = page.picks;
    ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
    page.Choose(text);
    Rt().Step();
    EXPECT_NE(Notice().find("0.1.0"), std::string::npos) << "it asks first: " << Notice();
    EXPECT_EQ(Entries(), later) << "nothing replaced before the second press";
    ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
    EXPECT_EQ(page.picks, picks + 1) << "the second press replaces without a picker";
    EXPECT_EQ(Store().Coins().Value(), 1234) << "the live profile is the restored one";
    EXPECT_EQ(Entries(), backedUp);
    ASSERT_EQ(page.kept.count(ProfileBackup::BROWSER_BACKUP_KEY), 1u);
    ProfileFile::Contents kept;
    ASSERT_TRUE(ProfileFile::Read(page.kept[ProfileBackup::BROWSER_BACKUP_KEY], kept, error)) << error;
    EXPECT_EQ(kept.entries, later) << "the replaced profile is kept in the page's storage";
    ASSERT_EQ(page.downloads.size(), 1u);
    EXPECT_EQ(page.downloads[0].name.rfind("profile-backup-", 0), 0u) << page.downloads[0].name;
    // Both copies carry the same text, so either one can bring the replaced profile back.
    EXPECT_EQ(page.downloads[0].bytes, page.kept[ProfileBackup::BROWSER_BACKUP_KEY]);
    EXPECT_TRUE(FilesStartingWith("profile-backup-").empty());
    Rt().Step(60);
    RestartOnMenu();
    EXPECT_EQ(Store().Coins().Value(), 1234);
}

} // namespace
