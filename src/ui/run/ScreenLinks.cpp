/*
 * Finds the run controller and the UI manager for a screen and keeps drawn labels in step with
 * their translations. Links that were handed in win; an empty one is filled from the live instance
 * at the moment a screen asks for it. RefreshLabels pushes new words through a whole object tree.
 */
#include "ui/run/ScreenLinks.h"

#include "app/LocaleString.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "run/GameHandler.h"
#include "ui/run/UIManager.h"

#include <string>
#include <vector>

namespace Pellix::UI {

void ScreenLinks::SetRunController(Game::GameHandler* value) { handler = value; }

void ScreenLinks::SetUIManager(Game::UIManager* value) { manager = value; }

LocaleLabel::LocaleLabel(Localization::LocaleText* locale, Engine::UI::Text* text) : locale(locale), text(text) {}

Game::GameHandler* ScreenLinks::Handler(std::string_view owner) {
    if (!handler) handler = Game::GameHandler::Instance();
    // The flag silences only the log. The lookup above runs again on each call while the link is
    // empty, so a controller that appears later is still found.
    if (!handler && !handlerReported) {
        handlerReported = true;
        Engine::Log::MissingReference(owner, "the run controller");
    }
    return handler.Get();
}

Game::UIManager* ScreenLinks::Manager(std::string_view owner) {
    if (!manager) manager = Game::UIManager::Instance();
    if (!manager && !managerReported) {
        managerReported = true;
        Engine::Log::MissingReference(owner, "the game UI manager");
    }
    return manager.Get();
}

void LocaleLabel::Refresh() {
    if (Localization::LocaleText* l = locale.Get()) l->UpdateText();
    Sync();
}

void LocaleLabel::Sync() {
    Localization::LocaleText* l = locale.Get();
    Engine::UI::Text* t = text.Get();
    if (l && t && t->GetText() != l->Text()) t->SetText(l->Text());
}

void RefreshLabels(Engine::GameObject& object) {
    std::vector<LocaleLabel*> labels;
    object.GetComponentsInChildren(labels, true);
    for (LocaleLabel* label : labels) label->Refresh();
}

} // namespace Pellix::UI
