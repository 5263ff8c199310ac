#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "store/ProfileFile.h"

#include <string>

namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::UI {
class BaseButton;
}

namespace Pellix::UI::Menus {

// The settings' "Back up" and "Restore".
// On the desktop, Back up writes the profile to a file in the profile folder and shows where;
// Restore reads "restore.pellixprofile" from the profile folder.
// In a browser page, Back up downloads the profile file; Restore opens the browser's file picker
// and takes the chosen file on a later frame.
// Either way a file that is refused shows why and changes nothing; a good one asks first (press
// Restore again), then the current profile is kept as a backup (a file beside it on the desktop;
// in a page, under BROWSER_BACKUP_KEY in the page's storage and as a download), the profile is
// replaced and the menus open afresh on it.
class ProfileBackup final : public Engine::Component {
public:
    static constexpr const char* RESTORE_FILE = "restore.pellixprofile";
    // Where a page keeps the profile a restore replaced (the latest one only).
    static constexpr const char* BROWSER_BACKUP_KEY = "pellix/profile-backup";

    struct Widgets {
        BaseButton* backUp = nullptr;
        BaseButton* restore = nullptr;
        Engine::UI::Text* notice = nullptr; // what the last press did
    };
    void SetWidgets(Widgets widgets);

    void BackUp();
    void Restore();
    const std::string& Notice() const { return notice; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Say(std::string text);
    // The file's text checked: refused (why, disarmed) or asked about (armed).
    void Check(const std::string& text);
    // The second press: the current profile kept by keep, then replaced by text; the menus open
    // afresh on it, the notice naming where the previous one is (kept).
    void Replace(const std::string& text, const Store::ProfileFile::Keeper& keep, const std::string& kept);
    void RestoreFromFolder();
    void RestoreFromPage();

    Widgets widgets;
    Engine::Connection backUpClick, restoreClick;
    bool armed = false;   // a good file was found and the player was asked
    bool picking = false; // the page's file picker is open
    std::string picked;   // the chosen file's text (a page)
    std::string notice;
};

} // namespace Pellix::UI::Menus
