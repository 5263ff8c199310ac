// The local social service start-up: initialises, reports the app's activation and notifies
// show/hide, writing each step to the debug log. Main thread only.
#pragma once

#include <functional>

namespace Pellix::Engine {

class SocialService {
public:
    // Initialises the service; onInitialized runs when it is ready (at once here), onShowHide
    // whenever the service's overlay is shown (true) or hidden (false).
    void Init(std::function<void()> onInitialized, std::function<void(bool shown)> onShowHide);
    bool IsInitialized() const { return initialized_; }
    // Reports that the app was activated (opened); logs "[SocialService] app activated".
    void ActivateApp();
    int Activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::function<void(bool)> onShowHide_;
};

} // namespace Pellix::Engine
