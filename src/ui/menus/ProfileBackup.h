#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::UI {
class BaseButton;
}

namespace Pellix::UI::Menus {

// The settings' "Back up" and "Restore". Back up writes the profile to a file in the profile
// folder and shows where. Restore reads "restore.pellixprofile" from the profile folder: a file
// that is refused shows why and changes nothing; a good one asks first (press Restore again),
// then the current profile is written to a backup file beside it, the profile is replaced and
// the menus open afresh on it. (The desktop; a browser build has no profile folder and hides
// both.)
class ProfileBackup final : public Engine::Component {
public:
    static constexpr const char* RESTORE_FILE = "restore.pellixprofile";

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

private:
    void Say(std::string text);

    Widgets widgets;
    Engine::Connection backUpClick, restoreClick;
    bool armed = false; // a good file was found and the player was asked
    std::string notice;
};

} // namespace Pellix::UI::Menus
