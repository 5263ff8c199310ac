#include "ui/menus/ProfileBackup.h"

#include "app/AudioManager.h"
#include "app/LocaleString.h"
#include "app/Localizator.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "platform/ui/UI.h"
#include "store/GameStore.h"
#include "store/ProfileFile.h"
#include "ui/common/BaseButton.h"

#include <ctime>
#include <filesystem>

namespace Pellix::UI::Menus {
namespace {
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
    armed = false;
    Say("");
}

void ProfileBackup::Say(std::string text) {
    notice = std::move(text);
    if (widgets.notice) widgets.notice->SetText(notice);
}

void ProfileBackup::BackUp() {
    armed = false;
    Global::Main& main = Global::Main::Instance();
    main.Store().Save(); // the file holds what the player sees
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string dir = Global::Main::Settings().profileDir;
    if (dir.empty()) {
        Say(Text("settings_backup_failed", "no profile folder"));
        return;
    }
    const std::string path = dir + "/pellix-profile-" + stamp + Store::ProfileFile::EXTENSION;
    std::string error;
    if (Store::ProfileFile::ExportTo(main.Prefs(), path, error)) {
        Say(Text("settings_backup_done", std::filesystem::path(path).filename().string()));
    } else {
        Say(Text("settings_backup_failed", error));
    }
}

void ProfileBackup::Restore() {
    Global::Main& main = Global::Main::Instance();
    const std::string dir = Global::Main::Settings().profileDir;
    if (dir.empty()) {
        Say(Text("settings_restore_refused", "no profile folder"));
        return;
    }
    const std::string path = dir + "/" + RESTORE_FILE;
    std::string text, error;
    Store::ProfileFile::Contents contents;
    if (!Store::ProfileFile::ReadFile(path, text, error)) {
        armed = false;
        Say(Text("settings_restore_where", path));
        return;
    }
    if (!Store::ProfileFile::Read(text, contents, error)) {
        armed = false;
        Say(Text("settings_restore_refused", error));
        return;
    }
    if (!armed) {
        armed = true;
        Say(Text("settings_restore_ask", contents.gameVersion));
        return;
    }
    armed = false;
    main.Store().Save();
    const std::string backup = Store::ProfileFile::BackupPath(dir);
    if (!Store::ProfileFile::ImportFrom(main.Prefs(), path, backup, error)) {
        Say(Text("settings_restore_refused", error));
        return;
    }
    // The restored profile in memory, as a start would load it, and the menus afresh on it.
    Global::GameStore& store = main.Store();
    store.Reload(static_cast<int>(Localization::Localizator::GetSystemLanguage()));
    Localization::Localizator::Instance().SetLanguage(static_cast<Localization::Languages>(store.Language().Value()));
    main.Audio().SetUp(store);
    Say(Text("settings_restore_done", std::filesystem::path(backup).filename().string()));
    main.Scene().Transfer(Global::SceneName::Menu);
}

} // namespace Pellix::UI::Menus
