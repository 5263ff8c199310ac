// Starts the social service and reports the app's activation once it is initialised.
#pragma once

namespace Pellix::Engine {
class SocialService;
}

namespace Pellix::Global {

class SocialManager {
public:
    // Initialises service (which must outlive the call): on initialisation a debug line and the
    // app's activation report; its show/hide notification writes a debug line only.
    explicit SocialManager(Engine::SocialService& service);
};

} // namespace Pellix::Global
