#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>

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

private:
    std::string policyAddress;
    std::function<void()> Callback;
};

} // namespace Pellix::UI
