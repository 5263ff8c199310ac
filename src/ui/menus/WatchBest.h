#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace Pellix::UI {
class BaseButton;
}

namespace Pellix::UI::Menus {

// "Watch best" on a card: shown while the profile keeps a recording of the card's location (or
// of today's daily bridge) that this version can replay; a press replays it in the game scene.
class WatchBest final : public Engine::Component {
public:
    // The location the card shows, or "daily" (its recording counts only on its own date).
    using Key = std::function<std::string()>;
    void SetWidgets(BaseButton* button, Key key);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    void Watch();

    BaseButton* button = nullptr;
    Key key;
    std::string shownFor;
    Engine::Connection click;
};

} // namespace Pellix::UI::Menus
