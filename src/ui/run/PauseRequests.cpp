/*
 * Counts and logs pause requests from two sources: a suspend event, subscribed while the component
 * is enabled, and the Escape key, polled in Update.
 */
#include "ui/run/PauseRequests.h"

#include "platform/core/Log.h"
#include "platform/host/AppEvents.h"
#include "platform/input/Input.h"

#include <string>

namespace Pellix::UI {

void PauseRequests::OnEnable() {
    suspend = Engine::AppEvents::OnSuspend.Subscribe([this] { Request("the app went to the background"); });
}

void PauseRequests::OnDisable() { suspend.Disconnect(); }

void PauseRequests::Update() {
    // GetKeyDown reports the press and not the hold, so a held key counts once.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Request("Escape");
}

void PauseRequests::Request(const char* why) {
    ++requests;
    Engine::Log::Info("Game", std::string("Pause requested (") + why + "); the pause menu is not built yet");
}

} // namespace Pellix::UI
