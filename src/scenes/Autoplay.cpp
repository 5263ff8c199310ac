#include "scenes/Autoplay.h"

#include "character/Character.h"
#include "character/CharacterAction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platforms/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"

#include <cmath>

namespace Pellix::Scenes {

using CharacterSystem::CharacterAction;

void Autoplay::Tap() {
    // A finger down this frame and up the next: one touch that began, away from the interface.
    const Engine::Vec2 point{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f};
    Engine::Input::PointerDown(0, point);
    fingerDown = true;
}

void Autoplay::BeforeFrame() {
    if (fingerDown) {
        Engine::Input::PointerUp(0, {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f});
        fingerDown = false;
        return;
    }
    Game::GameHandler* handler = Game::GameHandler::Instance();
    if (!handler || handler->GameEnd()) return;
    Game::Constructor* constructor = handler->PlatformConstructor();
    Game::InputControl* input = handler->InputController();
    if (!constructor || !input) return;

    // The offered action, once its origin is near the character (z = 0).
    const Game::ActionData head = input->CurrentActionData();
    if (head.action != CharacterAction::None) {
        Engine::GameObject* origin = head.origin.Get();
        if (origin && origin != pressedOrigin.Get()) {
            const float z = origin->GetTransform().Position().z;
            float reach = 2.5f;
            if (head.action == CharacterAction::Jump) {
                const auto* platform = origin->GetComponent<Platforms::Platform>();
                reach = 0.6f + (platform ? platform->Length() * 0.5f : 0.0f);
            } else if (head.action == CharacterAction::Defend) {
                reach = 3.0f;
            }
            if (z <= reach) {
                input->MakeAction(head.action);
                pressedOrigin = origin;
            }
        }
    }

    Platforms::Platform* s = constructor->SelectedPlatform();
    if (!s || !s->Prev() || constructor->PlatformToStack() > 0 || input->FreezeInput()) return;
    if (s != planned.Get()) {
        planned = s;
        const float r = Engine::Random::Value();
        intent = r < errorRate / 5 ? Intent::Fail : (r < errorRate ? Intent::Normal : Intent::Ideal);
    }
    // Where the platform will be when this frame's input is judged (after the swing step).
    const float step = constructor->HorizontalSpeed() * Engine::Time::DeltaTime();
    const float x = s->GetTransform().Position().x + (s->MoveSideRight ? step : -step);
    const float offset = std::fabs(x - s->Prev()->GetTransform().Position().x) / s->Prev()->Width();
    bool tap = false;
    switch (intent) {
    case Intent::Ideal: tap = offset < Game::Constructor::IDEAL_STACK_FACTOR * 0.5f; break;
    case Intent::Normal: tap = offset > 0.3f && offset < 0.5f; break;
    case Intent::Fail: tap = offset > 0.75f; break;
    }
    if (tap) Tap();
}

} // namespace Pellix::Scenes
