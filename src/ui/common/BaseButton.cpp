/*
 * Looks up the toolkit button once, at creation, and relays each of its clicks as a sound followed
 * by OnClick.
 */
#include "ui/common/BaseButton.h"

#include "app/AudioManager.h"
#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Pellix::UI {

void BaseButton::SetUp() {
    button = GetGameObject().GetComponent<Engine::UI::Button>();
    if (!button) {
        Engine::Log::Error("BaseButton", "No button on '" + GetGameObject().Name() + "'");
        return;
    }
    // The handler is virtual, so an override replaces both the sound and OnClick unless it calls
    // the base.
    buttonClick = button->OnClick.Subscribe([this] { OnButtonCLick(); });
}

void BaseButton::OnButtonCLick() {
    if (clickAudio) Global::Main::Instance().Audio().PlaySound(clickAudio, 1.0f);
    OnClick.Invoke();
}

} // namespace Pellix::UI
