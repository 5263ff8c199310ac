/*
 * Counts app activations only after Init, which stores the show/hide callback and sets the flag
 * that ActivateApp checks.
 */
#include "platform/services/SocialService.h"

#include "platform/core/Log.h"

namespace Pellix::Engine {

void SocialService::Init(std::function<void()> onInitialized, std::function<void(bool)> onShowHide) {
    onShowHide_ = std::move(onShowHide);
    initialized_ = true;
    Log::Info("SocialService", "initialised");
    // Called last, so a callback that calls ActivateApp already finds the service initialised.
    if (onInitialized) onInitialized();
}

void SocialService::ActivateApp() {
    if (!initialized_) {
        Log::Warning("SocialService", "app activation reported before initialisation; ignored");
        return;
    }
    ++activations_;
    Log::Info("SocialService", "app activated");
}

} // namespace Pellix::Engine
