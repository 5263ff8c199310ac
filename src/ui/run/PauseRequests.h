#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Pellix::UI {

// Interim until the run's pause menu exists: the back key (Escape) and the app going to the
// background are received in the game scene and logged as pause requests; nothing pauses yet.
// The game UI manager replaces this component when it lands.
class PauseRequests final : public Engine::Component {
public:
    int Requests() const { return requests; } // since the scene started

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Request(const char* why);
    Engine::Connection suspend;
    int requests = 0;
};

} // namespace Pellix::UI
