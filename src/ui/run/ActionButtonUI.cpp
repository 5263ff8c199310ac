/*
 * Decides which action the run's button offers and animates its icon. A queue change only updates
 * next; Update moves next into current once its origin is near enough, and Show starts a pop-up
 * that swaps the sprite later. The pop-up and the highlight both write the icon's scale, so
 * starting the highlight ends a running pop-up first. Init must come before queue changes can
 * arrive, and OnDisable cuts that subscription.
 */
#include "ui/run/ActionButtonUI.h"

#include "content/RunContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace Pellix::UI {

using CharacterSystem::CharacterAction;
using Engine::Mathf;
using Engine::Time;

ActionButtonUI::ActionButtonUI() = default;
ActionButtonUI::~ActionButtonUI() = default;

void ActionButtonUI::Init(Game::InputControl& input) {
    character = Game::RunContext::Current().CharacterObject();
    inputControl = &input;
    actionsChanged = input.OnActionsChanged.Subscribe([this] { ActionChanged(); });
    next = {};
    Show({});
}

void ActionButtonUI::Restart() {
    StopHighlight();
    StopRoutine(popUp);
    popUp = {};
    SetScale(1);
    next = {};
    Show({});
}

// Records the queue's head without showing it; Update decides when it appears.
void ActionButtonUI::ActionChanged() {
    Game::InputControl* input = inputControl.Get();
    if (!input) return;
    const Game::ActionData head = input->CurrentActionData();
    if (head != next) next = head;
}

bool ActionButtonUI::InZone(const Game::ActionData& data) const {
    if (data.action == CharacterAction::None) return true;
    Engine::GameObject* origin = data.origin.Get();
    if (!origin) return true;
    // The character never leaves z = 0; without one the zone is measured from there.
    const float characterZ = character ? character->GetTransform().Position().z : 0.0f;
    // The comparison is strict: an origin at z = 10 is out of zone for a character at 6 and in
    // zone at 6.5.
    return std::fabs(characterZ - origin->GetTransform().Position().z) < ACTION_ZONE;
}

void ActionButtonUI::Update() {
    if (current == next) return;
    if (InZone(next)) {
        Show(next);
    } else if (current.action != CharacterAction::None) {
        Show({});
    }
}

bool ActionButtonUI::Covers(Engine::Vec2 screenPoint) const {
    const Engine::UI::Graphic* hit = Engine::UI::RaycastTop(screenPoint);
    // A hit on a child graphic counts as the button, while a foreign graphic lying on top blocks
    // it.
    for (const Engine::Transform* t = hit ? &hit->GetGameObject().GetTransform() : nullptr; t; t = t->Parent()) {
        if (&t->GetGameObject() == &GetGameObject()) return true;
    }
    return false;
}

void ActionButtonUI::LateUpdate() {
    const Game::InputControl* input = inputControl.Get();
    takesTouches = current.action != CharacterAction::None || Highlighted() || (input && input->IdleButtonIsSlide());
}

void ActionButtonUI::Show(const Game::ActionData& data) {
    // Set before the animation, so a press during the pop-up already reports the new action.
    current = data;
    // An earlier pop-up runs on; each swaps its own sprite at its midpoint.
    popUp = StartRoutine(PopUp(data.action));
}

void ActionButtonUI::SetScale(float scale) {
    iconScale = scale;
    if (Engine::GameObject* icon = actionIcon.Get()) icon->GetTransform().SetLocalScale({scale, scale, scale});
}

void ActionButtonUI::SetSprite(CharacterAction action) {
    auto it = icons.find(action);
    iconSprite = it != icons.end() ? it->second : std::string();
    iconShown = !iconSprite.empty();
    if (Engine::GameObject* icon = actionIcon.Get()) icon->SetActive(iconShown);
}

Engine::Routine ActionButtonUI::PopUp(CharacterAction action) {
    float t = 0;
    bool swapped = false;
    while (t <= POPUP_TIME) {
        t += Time::DeltaTime();
        const float u = Mathf::Clamp01(t / POPUP_TIME);
        // A triangle over the pop-up: at 0.1 s u is 0.25 and the scale 1.2, at 0.2 s it peaks at
        // 1.4, then it falls back to 1.
        const float k = u < 1 - u ? u : 1 - u;
        SetScale(1 + POPUP_GROWTH * 2 * k);
        // Tested after t advances, so even one very long frame still swaps the sprite before the
        // loop ends.
        if (!swapped && t >= POPUP_TIME * 0.5f) {
            swapped = true;
            SetSprite(action);
        }
        co_await Engine::NextFrame{};
    }
    SetScale(1);
}

void ActionButtonUI::StopPopUp() {
    if (!Engine::RoutineScheduler::Instance().Running(popUp)) return;
    StopRoutine(popUp);
    popUp = {};
    SetScale(1);
    // The stopped routine may not have reached its midpoint, so the sprite is set here.
    SetSprite(current.action);
}

void ActionButtonUI::HighlightButton() {
    if (Engine::RoutineScheduler::Instance().Running(highlight)) return;
    StopPopUp();
    highlight = StartRoutine(Highlight());
}

void ActionButtonUI::StopHighlight() {
    StopRoutine(highlight);
    // Highlighted() tests this handle, and LateUpdate would go on taking touches if it stayed set.
    highlight = {};
    SetScale(1);
}

Engine::Routine ActionButtonUI::Highlight() {
    float t = 0;
    for (;;) {
        t += Time::DeltaTime();
        // The scale swings between 1 and 1.4, starting near 1.2 because the sine starts near 0.
        SetScale(1 + POPUP_GROWTH * (0.5f + 0.5f * std::sin(HIGHLIGHT_SPEED * t)));
        co_await Engine::NextFrame{};
    }
}

void ActionButtonUI::OnPointerDown() { OnClick.Invoke(current.action); }

void ActionButtonUI::OnDisable() {
    actionsChanged.Disconnect();
    // The routines stop with the component: leave the icon at rest.
    highlight = {};
    popUp = {};
    SetScale(1);
}

} // namespace Pellix::UI
