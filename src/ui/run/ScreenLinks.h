// The result screens' ties to the game scene: the run controller and the game UI manager, and the
// label that draws a translated text.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace Pellix::Engine::UI {
class Text;
}
namespace Pellix::Localization {
class LocaleText;
}
namespace Pellix::Game {
class GameHandler;
class UIManager;
} // namespace Pellix::Game

namespace Pellix::UI {

// What a screen of the run needs from the scene: the run controller and the UI manager. The scene
// builder hands both over; a screen built without them takes the live ones when it first needs
// them (never once at Start, so the order in which components start does not matter). A missing
// one is logged once per screen.
class ScreenLinks {
public:
    void SetRunController(Game::GameHandler* value);
    void SetUIManager(Game::UIManager* value);

    // The controller, or nullptr (logged once, naming owner).
    Game::GameHandler* Handler(std::string_view owner);
    // The UI manager, or nullptr (logged once, naming owner).
    Game::UIManager* Manager(std::string_view owner);

private:
    Engine::Weak<Game::GameHandler> handler;
    Engine::Weak<Game::UIManager> manager;
    bool handlerReported = false;
    bool managerReported = false;
};

// Draws the translation a LocaleText holds with the toolkit text on the same object. The locale
// text keeps the words; this label copies them into the drawn text whenever they differ (each
// frame while shown, and at once through Refresh).
class LocaleLabel final : public Engine::Component {
public:
    LocaleLabel(Localization::LocaleText* locale, Engine::UI::Text* text);

    // The locale text takes the current language's words and the drawn text shows them now.
    void Refresh();
    // Copies the locale text's words into the drawn text when they differ.
    void Sync();

protected:
    void OnEnable() override { Sync(); }
    void LateUpdate() override { Sync(); }

private:
    Engine::Weak<Localization::LocaleText> locale;
    Engine::Weak<Engine::UI::Text> text;
};

// Refreshes every LocaleLabel under (and on) object, hidden ones included.
void RefreshLabels(Engine::GameObject& object);

} // namespace Pellix::UI
