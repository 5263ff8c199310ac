#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>

namespace Pellix::Engine::UI {
class Button;
class Text;
} // namespace Pellix::Engine::UI

namespace Pellix::UI {

// The privacy consent window of the boot scene: shown at the very first start, it offers the
// policy page and one way on, consent. Visible while its object is active. Main thread only.
class PrivacyWindow final : public Engine::Component {
public:
    // policyAddress: the privacy-policy page (a build setting, "Configs/AppConfig").
    explicit PrivacyWindow(std::string policyAddress) : policyAddress(std::move(policyAddress)) {}

    // Keeps callback (run on consent) and shows the window.
    void Show(std::function<void()> callback);
    // The accept button: hides the window, then runs the callback once (a second press while
    // hidden does nothing).
    void Confirm();
    // The policy link: opens the policy page in the device's browser; false when it could not.
    bool ViewPolicy();
    void Hide();

    bool Visible() const;
    const std::string& PolicyAddress() const { return policyAddress; }

    // The window's widgets (editor data): the accept button calls Confirm, the policy link
    // ViewPolicy; Show fills the texts from the locale table ("privacy_title", "privacy_text",
    // "privacy_accept", "privacy_policy"). Any of them may be absent.
    struct Widgets {
        Engine::Weak<Engine::UI::Text> title;
        Engine::Weak<Engine::UI::Text> body;
        Engine::Weak<Engine::UI::Button> confirmButton;
        Engine::Weak<Engine::UI::Text> confirmLabel;
        Engine::Weak<Engine::UI::Button> policyButton;
        Engine::Weak<Engine::UI::Text> policyLabel;
    };
    void SetWidgets(Widgets widgets);

private:
    void FillTexts();

    std::string policyAddress;
    std::function<void()> Callback;
    Widgets widgets;
    Engine::Connection confirmClick;
    Engine::Connection policyClick;
};

} // namespace Pellix::UI
