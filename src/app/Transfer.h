#pragma once

#include "app/SceneName.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>

namespace Pellix::Global {

// The boot scene's component. When the scene starts it loads, in the background, the scene the
// scene flow asked for; at an ordinary start it loads the menu (with menu music); at the very
// first start (the profile never played) it shows only the privacy window, and consent marks the
// profile played, saves it and starts level 1 of the first location in the game scene.
class Transfer final : public Engine::Component {
public:
    static constexpr SceneName defaultScene = SceneName::Menu;

    // Shows the privacy window and calls `consent` once the player agrees (never, when the window
    // is gone: then a first start waits forever).
    using AskConsent = std::function<void(std::function<void()> consent)>;

    // askConsent: the boot scene's privacy window, from the scene builder.
    explicit Transfer(AskConsent askConsent) : askConsent(std::move(askConsent)) {}

    // The scene being loaded now; empty before the load starts.
    const std::string& Loading() const { return loading; }

protected:
    void Start() override;

private:
    void ConfirmPrivacy();
    void StartFirstLevel();
    // Loads name in the background, checking once per frame until it is active.
    Engine::Routine LoadScene(std::string name);

    AskConsent askConsent;
    std::string loading;
};

} // namespace Pellix::Global
