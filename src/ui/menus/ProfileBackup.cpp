/*
 * Saves the player's profile to a file and replaces it from one, working with the profile folder
 * or, when PageFiles is available, with the browser. A restore takes two passes: Check validates
 * the text, sets armed and asks, and the next press hands the text to Replace. In a page the first
 * press only opens the picker, so Check runs later from Update, which polls for the chosen file.
 * Outcomes are reported through Say, and armed is dropped by a backup, a refusal or a new showing
 * of the screen.
 */
#include "ui/menus/ProfileBackup.h"

#include "app/AudioManager.h"
#include "app/LocaleString.h"
#include "app/Localizator.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "platform/core/Log.h"
#include "platform/services/PageFiles.h"
#include "platform/ui/UI.h"
#include "store/GameStore.h"
#include "ui/common/BaseButton.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace Pellix::UI::Menus {
namespace {
using Store::ProfileFile;

// Only the first "{0}" is filled, and the inserted value is not searched again; a text without the
// mark is returned as it is and the value is dropped.
std::string Text(const char* key, const std::string& value = "") {
    std::string text = Localization::LocaleString(key).Text();
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
} // namespace

void ProfileBackup::SetWidgets(Widgets w) {
    widgets = w;
    if (widgets.backUp) backUpClick = widgets.backUp->OnClick.Subscribe([this] { BackUp(); });
    if (widgets.restore) restoreClick = widgets.restore->OnClick.Subscribe([this] { Restore(); });
}

void ProfileBackup::OnEnable() {
    // A question asked before the screen was hidden no longer counts, so the next Restore starts
    // with a check; with picking cleared, Update stops asking for a file from an earlier picker.
    armed = false;
    picking = false;
    picked.clear();
    Say("");
}

void ProfileBackup::Say(std::string text) {
    notice = std::move(text);
    if (widgets.notice) widgets.notice->SetText(notice);
    // The empty notice that OnEnable sets clears the label without leaving a line in the log.
    if (!notice.empty()) Engine::Log::Info("Profile", notice);
}

void ProfileBackup::BackUp() {
    // A backup made between the two Restore presses withdraws the question, so Restore has to ask
    // again.
    armed = false;
    Global::Main& main = Global::Main::Instance();
    main.Store().Save(); // the file holds what the player sees
    if (Engine::PageFiles::Available()) {
        const std::string name = ProfileFile::FileName("pellix-profile");
        if (Engine::PageFiles::Download(name, ProfileFile::Write(main.Prefs(), PELLIX_VERSION))) {
            Say(Text("settings_backup_downloaded", name));
        } else {
            Say(Text("settings_backup_failed", "the browser did not start the download"));
        }
        return;
    }
    const std::string dir = Global::Main::Settings().profileDir;
    if (dir.empty()) {
        Say(Text("settings_backup_failed", "no profile folder"));
        return;
    }
    const std::string path = dir + "/" + ProfileFile::FileName("pellix-profile");
    std::string error;
    if (ProfileFile::ExportTo(main.Prefs(), path, error)) {
        Say(Text("settings_backup_done", std::filesystem::path(path).filename().string()));
    } else {
        Say(Text("settings_backup_failed", error));
    }
}

void ProfileBackup::Restore() {
    if (Engine::PageFiles::Available()) {
        RestoreFromPage();
    } else {
        RestoreFromFolder();
    }
}

void ProfileBackup::Check(const std::string& text) {
    ProfileFile::Contents contents;
    std::string error;
    if (!ProfileFile::Read(text, contents, error)) {
        armed = false;
        Say(Text("settings_restore_refused", error));
        return;
    }
    // Only the version is used from the parsed contents. Replace gets the raw text, not this
    // result, and ProfileFile::Restore can still refuse it.
    armed = true;
    Say(Text("settings_restore_ask", contents.gameVersion));
}

void ProfileBackup::Replace(const std::string& text, const ProfileFile::Keeper& keep, const std::string& kept) {
    // Cleared before anything can fail, so that after a refused restore the next press checks and
    // asks again instead of replacing at once.
    armed = false;
    Global::Main& main = Global::Main::Instance();
    // Saved first, so that the copy handed to keep holds the running game's latest values and not
    // just those of the last save.
    main.Store().Save();
    std::string error;
    if (!ProfileFile::Restore(main.Prefs(), text, keep, error)) {
        Say(Text("settings_restore_refused", error));
        return;
    }
    // The restored profile in memory, as a start would load it, and the menus afresh on it.
    Global::GameStore& store = main.Store();
    // The order matters: the language is read from the store, so the store is reloaded first, and
    // language and sound are in place before the menu scene is entered.
    store.Reload(static_cast<int>(Localization::Localizator::GetSystemLanguage()));
    Localization::Localizator::Instance().SetLanguage(static_cast<Localization::Languages>(store.Language().Value()));
    main.Audio().SetUp(store);
    Say(Text(Engine::PageFiles::Available() ? "settings_restore_done_page" : "settings_restore_done", kept));
    main.Scene().Transfer(Global::SceneName::Menu);
}

void ProfileBackup::RestoreFromFolder() {
    const std::string dir = Global::Main::Settings().profileDir;
    if (dir.empty()) {
        Say(Text("settings_restore_refused", "no profile folder"));
        return;
    }
    const std::string path = dir + "/" + RESTORE_FILE;
    std::string text, error;
    // Read again at each press: the second replaces with what the file holds then.
    if (!ProfileFile::ReadFile(path, text, error)) {
        // A file that vanished between the two presses also withdraws the question; once it is
        // back, it is checked and asked about anew.
        armed = false;
        Say(Text("settings_restore_where", path));
        return;
    }
    if (!armed) {
        Check(text);
        return;
    }
    const std::string backup = ProfileFile::BackupPath(dir);
    Replace(text, ProfileFile::KeepInFile(backup), std::filesystem::path(backup).filename().string());
}

void ProfileBackup::RestoreFromPage() {
    if (armed && !picked.empty()) {
        // Kept twice: in the page's storage, which must take it, and as a download the player
        // holds (a browser may block or drop that one).
        const std::string name = ProfileFile::FileName("profile-backup");
        // Emptied before the attempt, so whatever Replace does, the next press opens the picker
        // again. The local text stays alive for the whole call.
        const std::string text = std::exchange(picked, std::string());
        Replace(
            text,
            [&name](const std::string& current, std::string& keepError) {
                // Only this step can stop the restore: a failed download below is logged and the
                // keeper still reports success.
                if (!Engine::PageFiles::Keep(BROWSER_BACKUP_KEY, current)) {
                    keepError = "the browser's storage did not take it";
                    return false;
                }
                if (!Engine::PageFiles::Download(name, current)) Engine::Log::Warning("Profile", "the backup " + name + " was not downloaded");
                return true;
            },
            name);
        return;
    }
    // Reached on a first press, and on a press while a picker is still open: the earlier choice is
    // dropped and a new one is begun.
    armed = false;
    picked.clear();
    picking = Engine::PageFiles::Pick(ProfileFile::SIZE_LIMIT);
    Say(picking ? Text("settings_restore_choose") : Text("settings_restore_refused", "the browser did not open its file picker"));
}

void ProfileBackup::Update() {
    if (!picking) return;
    std::optional<Engine::PageFiles::Picked> file = Engine::PageFiles::TakePicked();
    // Nothing was delivered yet; picking stays set, so the next frame asks again.
    if (!file) return;
    picking = false;
    if (file->tooLarge) {
        armed = false;
        Say(Text("settings_restore_refused", ProfileFile::TooLarge(file->size)));
    } else if (!file->error.empty()) {
        armed = false;
        Say(Text("settings_restore_refused", "Can't read " + file->name + ": " + file->error));
    } else {
        Check(file->bytes);
        // Kept only after Check accepted it, which is what lets RestoreFromPage replace without
        // checking first. Check only reads the bytes, so they are still whole to move here.
        if (armed) picked = std::move(file->bytes);
    }
}

} // namespace Pellix::UI::Menus
