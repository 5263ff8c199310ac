#include "ui/menus/PrivacyWindow.h"

#include "platform/core/GameObject.h"
#include "platform/services/Device.h"

namespace Pellix::UI {

void PrivacyWindow::Show(std::function<void()> callback) {
    Callback = std::move(callback);
    GetGameObject().SetActive(true);
}

void PrivacyWindow::Confirm() {
    if (!Visible()) return;
    Hide();
    // Moved out first: the callback may load another scene and so destroy this window.
    std::function<void()> callback = std::move(Callback);
    Callback = nullptr;
    if (callback) callback();
}

bool PrivacyWindow::ViewPolicy() { return Engine::Device::Instance().OpenURL(policyAddress); }

void PrivacyWindow::Hide() { GetGameObject().SetActive(false); }

bool PrivacyWindow::Visible() const { return GetGameObject().ActiveSelf(); }

} // namespace Pellix::UI
