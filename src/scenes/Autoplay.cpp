#include "scenes/Autoplay.h"

#include "character/Character.h"
#include "character/CharacterAction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platforms/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"

#include <cmath>

namespace Pellix::Scenes {

using CharacterSystem::CharacterAction;

float Autoplay::ThreatZ(const Engine::GameObject& origin) {
    // The nearest live deadly volume of the obstacle (a golem runs ahead of its platform), else
    // the origin itself.
    colliders.clear();
    origin.GetComponentsInChildren(colliders);
    float z = origin.GetTransform().Position().z;
    bool found = false;
    for (const Engine::Collider* c : colliders) {
        if (!c->Enabled() || !c->CompareTag("Obstacles")) continue;
        const float cz = c->GetTransform().Position().z;
        if (!found || cz < z) z = cz;
        found = true;
    }
    return z;
}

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

    // The offered action, once its obstacle is near the character (z = 0).
    const Game::ActionData head = input->CurrentActionData();
    if (head.action != CharacterAction::None) {
        Engine::GameObject* origin = head.origin.Get();
        if (origin && origin != answeredOrigin.Get()) {
            if (origin != drawnOrigin.Get()) {
                drawnOrigin = origin;
                skipAction = Engine::Random::Value() < errorRate * 0.75f; // this one is let through
            }
            float reach = 2.5f;
            float z = ThreatZ(*origin);
            if (head.action == CharacterAction::Jump) {
                // A gap or a fake platform: jump at its near edge.
                const auto* platform = origin->GetComponent<Platforms::Platform>();
                z = origin->GetTransform().Position().z;
                reach = 0.6f + (platform ? platform->Length() * 0.5f : 0.0f);
            }
            if (z <= reach && !skipAction) {
                input->MakeAction(head.action);
                answeredOrigin = origin;
            }
        }
    }

    Platforms::Platform* s = constructor->SelectedPlatform();
    if (!s || !s->Prev() || constructor->PlatformToStack() > 0 || input->FreezeInput()) return;
    if (s != planned.Get()) {
        planned = s;
        const float r = Engine::Random::Value();
        intent = r < errorRate / 10 ? Intent::Miss
                 : r < errorRate / 4 ? Intent::Fail
                 : r < errorRate     ? Intent::Normal
                                     : Intent::Ideal;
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
    case Intent::Miss: break;
    }
    if (tap) Tap();
}

} // namespace Pellix::Scenes
