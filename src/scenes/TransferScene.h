// Scene wiring: what each scene holds (objects, templates, editor values). Behaviour lives in the
// subsystem folders.
#pragma once

#include <string>
#include <string_view>

namespace Pellix::Engine {
class Scene;
}

namespace Pellix::Scenes {

// The boot scene "Transfer": an object "Transfer" with the Transfer component and, under it, the
// hidden privacy window "PrivacyWindow" (its policy address from "Configs/AppConfig").
void BuildTransferScene(Engine::Scene& scene);

// Presses a widget of the boot scene by path, for the input script's "click" and the bot:
// "Transfer/PrivacyWindow/ConfirmButton" (consent) and "Transfer/PrivacyWindow/PolicyButton".
// False with a reason when the scene has no such widget or the window is hidden.
bool ClickTransferWidget(std::string_view path, std::string& error);

} // namespace Pellix::Scenes
