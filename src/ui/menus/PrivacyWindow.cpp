/*
 * Shows the consent window, fills its texts and runs the stored callback once consent is given.
 * Show stores the callback before the window becomes visible, and Confirm hides the window before
 * running it.
 */
#include "ui/menus/PrivacyWindow.h"

#include "app/Localizator.h"
#include "platform/core/GameObject.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pellix::UI {

void PrivacyWindow::SetWidgets(Widgets value) {
    widgets = std::move(value);
    // The old connections are dropped first, so calling this again with a button absent does not
    // leave the earlier button connected.
    confirmClick = {};
    policyClick = {};
    if (Engine::UI::Button* b = widgets.confirmButton.Get()) confirmClick = b->OnClick.Subscribe([this] { Confirm(); });
    if (Engine::UI::Button* b = widgets.policyButton.Get()) policyClick = b->OnClick.Subscribe([this] { ViewPolicy(); });
}

void PrivacyWindow::FillTexts() {
    const std::pair<Engine::Weak<Engine::UI::Text>*, const char*> texts[] = {
        {&widgets.title, "privacy_title"},
        {&widgets.body, "privacy_text"},
        {&widgets.confirmLabel, "privacy_accept"},
        {&widgets.policyLabel, "privacy_policy"},
    };
    for (const auto& [text, id] : texts) {
        if (Engine::UI::Text* t = text->Get()) t->SetText(Localization::Localizator::Instance().GetText(id));
    }
}

void PrivacyWindow::Show(std::function<void()> callback) {
    Callback = std::move(callback);
    // Texts are looked up at each showing, so they follow the language current at that moment.
    FillTexts();
    GetGameObject().SetActive(true);
}

void PrivacyWindow::Confirm() {
    if (!Visible()) return;
    Hide();
    // Moved out first: the callback may load another scene and so destroy this window.
    std::function<void()> callback = std::move(Callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Nothing
    // after the call below may touch a member.
    Callback = nullptr;
    if (callback) callback();
}

bool PrivacyWindow::ViewPolicy() { return Engine::Device::Instance().OpenURL(policyAddress); }

void PrivacyWindow::Hide() { GetGameObject().SetActive(false); }

bool PrivacyWindow::Visible() const { return GetGameObject().ActiveSelf(); }

} // namespace Pellix::UI
