#include "MenuSceneFixture.h"
#include "platform/store/PrefStore.h"
#include "store/ProfileFile.h"
#include "ui/menus/ProfileBackup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using Pellix::Store::ProfileFile;
using Pellix::UI::Menus::ProfileBackup;

class ProfileBackupTest : public MenuSceneTest {
protected:
    std::map<std::string, std::string> Entries() {
        std::map<std::string, std::string> entries;
        Pellix::Engine::IPrefStore& prefs = Pellix::Global::Main::Instance().Prefs();
        for (const std::string& key : prefs.Keys()) entries[key] = *prefs.Get(key);
        return entries;
    }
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
    damaged[damaged.size() / 3] = static_cast<char>(damaged[damaged.size() / 3] ^ 1);
    std::ofstream(restore, std::ios::binary | std::ios::trunc) << damaged;
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(Click("Menu/SettingsMenu/RestoreButton")) << lastError;
        EXPECT_NE(Notice().find("damaged"), std::string::npos) << Notice();
    }
    EXPECT_EQ(Entries(), later);
    EXPECT_EQ(Store().Coins().Value(), 5);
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
    ASSERT_TRUE(ProfileFile::ReadFile(backups[0].string(), text, error)) << error;
    ASSERT_TRUE(ProfileFile::Read(text, kept, error)) << error;
    EXPECT_EQ(kept.entries, later) << "the replaced profile is in the backup";
    Rt().Step(60);

    // A new app run on the folder starts on the restored profile.
    RestartOnMenu();
    EXPECT_EQ(Store().Coins().Value(), 1234);
}

} // namespace
