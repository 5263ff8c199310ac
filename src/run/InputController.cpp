/*
 * Keeps a queue of demanded actions beside a measured approach for each, and picks the entry due
 * first as the head that a press performs. Update refreshes those measurements, then, while the
 * run goes on, reads slides and keys in the tutorial location, and last either calls the replay
 * feed or turns new touches into stacking attempts. Both TryStack overloads end in TryStackAt,
 * which holds the refusals; ForceTutorAction skips the freeze, view and stacking-help checks. Init
 * comes first, since the run's objects and the screen height are taken there.
 */
#include "run/InputController.h"

#include "character/Character.h"
#include "character/CharacterAction.h"
#include "character/ObstacleTriggers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/RunScreens.h"
#include "store/GameStore.h"

#include <cmath>
#include <limits>

namespace Pellix::Game {

using CharacterSystem::CharacterAction;

void InputControl::Init() {
    screenHeight = static_cast<float>(Engine::Screen::Height());
    GameHandler* handler = GameHandler::Instance();
    // Needs a run controller that has already made both objects: they are fetched only here, and
    // without a constructor every stacking attempt is refused.
    constructor = handler->PlatformConstructor();
    character = handler->Character();
    freeze = false;
    if (IActionButton* button = actionButton.Get()) {
        button->Init(*this);
        buttonClick = button->Clicked().Subscribe([this](CharacterAction action) {
            // In the tutorial location the button is the up slide: the tutorial acts on it.
            GameHandler* live = GameHandler::Instance();
            if (live && live->TutorialLocation()) {
                Slide(true);
                return;
            }
            MakeAction(action);
        });
    }
    stackHelp = handler->IsPlayLevel() && handler->CurrentLevel().generalData.stackHelping;
}

void InputControl::Restart() {
    actions.clear();
    approaches.clear();
    // Cleared with the queue, so that TrackApproach does not report the same change again on the
    // next frame.
    reportedHead = {};
    OnActionsChanged.Invoke();
    if (IActionButton* button = actionButton.Get()) button->Restart();
    freeze = false;
    GameHandler* handler = GameHandler::Instance();
    stackHelp = handler && handler->IsPlayLevel() && handler->CurrentLevel().generalData.stackHelping;
}

void InputControl::AddAction(CharacterAction action, Engine::GameObject* origin) {
    // Both lists grow together because an index names the same entry in each. A new entry has no
    // speed until TrackApproach has sampled it twice with time passing between, so until then it
    // ranks behind every closing entry unless it is already at the character.
    actions.push_back({action, origin});
    approaches.push_back({});
    reportedHead = CurrentActionData();
    OnActionsChanged.Invoke();
}

void InputControl::EraseAt(size_t index) {
    actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(index));
    approaches.erase(approaches.begin() + static_cast<std::ptrdiff_t>(index));
    // Updated before the event, so TrackApproach does not announce this change a second time.
    reportedHead = CurrentActionData();
    OnActionsChanged.Invoke();
}

void InputControl::RemoveAction() {
    if (actions.empty()) {
        // Listeners are told even though nothing was removed, unlike in the overload that takes an
        // origin.
        OnActionsChanged.Invoke();
        return;
    }
    EraseAt(HeadIndex());
}

bool InputControl::RemoveAction(const Engine::GameObject* origin) {
    for (size_t i = 0; i < actions.size(); ++i) {
        // Entries whose object is gone are skipped, so a null argument does not remove one of them
        // by mistake.
        if (actions[i].origin.Get() != origin || actions[i].origin.Gone()) continue;
        EraseAt(i);
        return true;
    }
    return false;
}

float InputControl::NearZ(const Engine::GameObject& origin) {
    // A golem runs ahead of its platform and a gap opens before the platform's centre: the danger
    // begins at the near face of the nearest live deadly or fall volume.
    thread_local std::vector<Engine::Collider*> colliders;
    // The buffer keeps its capacity between calls, as this runs for queued entries every frame; it
    // must be emptied so no collider of the previous origin counts.
    colliders.clear();
    origin.GetComponentsInChildren(colliders);
    float z = origin.GetTransform().Position().z;
    bool found = false;
    for (const Engine::Collider* c : colliders) {
        if (!c->Enabled()) continue;
        if (!c->CompareTag("Obstacles") && !c->GetGameObject().GetComponent<Specials::FallTrigger>()) continue;
        const float near = c->WorldBounds().min.z;
        // The first matching volume replaces the origin's own z even when it lies farther off:
        // with the origin at 10 and faces at 12 and 9, z goes 10, 12, 9; with only the face at 12
        // the result is 12.
        if (!found || near < z) z = near;
        found = true;
    }
    return z;
}

// Returns 0 for an empty queue too, so callers must check for that first.
size_t InputControl::HeadIndex() const {
    // The time each entry takes to reach the character: its distance over its closing speed. One
    // already at the character, or whose origin is gone (due at once, as the button's zone has
    // it), arrives now; one not closing (the bridge stopped, a pooled object sent back up) arrives
    // after every closing one, nearest first. Ties keep the order announced.
    const CharacterSystem::Character* ch = character.Get();
    const float characterZ = ch ? ch->GetGameObject().GetTransform().Position().z : 0.0f;
    constexpr float INF = std::numeric_limits<float>::infinity();
    size_t best = 0;
    float bestTime = INF;
    float bestDistance = INF;
    for (size_t i = 0; i < actions.size(); ++i) {
        const Engine::GameObject* origin = actions[i].origin.Get();
        const Approach& a = approaches[i];
        const float distance = origin ? (a.seen ? a.z : NearZ(*origin)) - characterZ : 0.0f;
        float time = INF;
        if (distance <= 0) {
            // The small floor avoids dividing by a speed near zero and leaves receding obstacles
            // at infinite time. An obstacle 20 away closing at 5 is due in 4 s and beats one 12
            // away closing at 2, due in 6 s.
            time = 0;
        } else if (a.seen && a.speed > 1e-3f) {
            time = distance / a.speed;
        }
        // The strict comparisons let the earlier entry win a tie; distance decides only between
        // two entries that are both not closing.
        const bool better = i == 0 || time < bestTime || (time == INF && bestTime == INF && distance < bestDistance);
        if (better) {
            best = i;
            bestTime = time;
            bestDistance = distance;
        }
    }
    return best;
}

ActionData InputControl::CurrentActionData() const { return actions.empty() ? ActionData{} : actions[HeadIndex()]; }

void InputControl::TrackApproach() {
    const float dt = Engine::Time::DeltaTime();
    for (size_t i = 0; i < actions.size(); ++i) {
        const Engine::GameObject* origin = actions[i].origin.Get();
        if (!origin) continue;
        Approach& a = approaches[i];
        const float z = NearZ(*origin);
        // Moving from z 12.0 to 11.9 in 0.02 s gives a closing speed of 5. When no time has
        // passed, the old z and speed stay, so the ranking holds and nothing is divided by zero.
        if (a.seen && dt > 0) a.speed = (a.z - z) / dt;
        if (!a.seen || dt > 0) a.z = z;
        a.seen = true;
    }
    const ActionData head = CurrentActionData();
    if (head == reportedHead) return;
    reportedHead = head;
    OnActionsChanged.Invoke();
}

bool InputControl::IdleButtonIsSlide() const {
    GameHandler* handler = GameHandler::Instance();
    return handler && handler->TutorialLocation();
}

bool InputControl::FreezeInput() const {
    GameHandler* handler = GameHandler::Instance();
    return (handler && handler->TutorialLocation()) || freeze;
}

bool InputControl::TryStack() { return TryStackAt(nullptr); }

bool InputControl::TryStack(double moment) { return TryStackAt(&moment); }

// A null moment means the platform is judged and stacked where it is now.
bool InputControl::TryStackAt(const double* moment) {
    Constructor* c = constructor.Get();
    if (!c || FreezeInput()) return false;
    Platforms::Platform* s = c->SelectedPlatform();
    if (!s || c->PlatformToStack() > 0) return false;
    const Engine::Vec3 sp = s->GetTransform().Position();
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        // Projects the point one Length nearer the character than the platform's position; without
        // a main camera this check is skipped.
        const Engine::Vec3 screen = camera->WorldToScreenPoint({sp.x, sp.y, sp.z - s->Length()});
        if (screen.y > screenHeight) return false; // not yet in view
    }
    if (stackHelp) {
        if (Platforms::Platform* p = s->Prev()) {
            // A late-handled touch is compared at the x the swing had when the finger came down. A
            // platform with no predecessor is not checked.
            const float x = moment ? c->SelectedXAt(*moment) : sp.x;
            if (std::fabs(p->GetTransform().Position().x - x) > s->Width() * Constructor::NORMAL_STACK_FACTOR) return false;
        }
    }
    if (moment) {
        c->Stack(*moment);
    } else {
        c->Stack();
    }
    return true;
}

void InputControl::MakeAction(CharacterAction action) {
    if (action == CharacterAction::None) return;
    OnActionMade.Invoke(action);
    if (CharacterSystem::Character* ch = character.Get()) ch->MakeAction(action);
}

void InputControl::ForceTutorAction(bool isUp) {
    if (isUp) {
        // With an empty queue the action is None and MakeAction does nothing.
        MakeAction(ActionCharacter());
        return;
    }
    Constructor* c = constructor.Get();
    if (!c || !c->SelectedPlatform() || c->PlatformToStack() > 0) return;
    c->Stack();
}

void InputControl::Slide(bool isUp) {
    GameHandler* handler = GameHandler::Instance();
    if (handler && handler->GameEnd()) return;
    OnSlide.Invoke(isUp);
}

void InputControl::KeyboardInput() {
    GameHandler* handler = GameHandler::Instance();
    if (handler && handler->GameEnd()) return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::W)) {
        // Frozen, the input neither stacks nor acts: the tutorial acts on the slide itself.
        if (!FreezeInput()) MakeAction(ActionCharacter());
        OnSlide.Invoke(true);
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::S)) {
        // The tutorial location counts as frozen, so there this attempt is refused and S works
        // through OnSlide alone.
        TryStack();
        OnSlide.Invoke(false);
    }
}

void InputControl::Update() {
    // Runs before input is read, so a key press this frame answers the current head.
    TrackApproach();
    GameHandler* handler = GameHandler::Instance();
    if (!handler || handler->GameEnd()) return;
    // Slides are not touches over the interface: the pause menu holds them back itself.
    const IRunScreens* ui = handler->RunScreens();
    if (handler->TutorialLocation() && !(ui && ui->GamePaused())) {
        const Engine::SlideDirection slide = Engine::Input::Slide();
        // A swipe that began on the action button was its press, and the press was the up slide
        // already: one gesture, one slide.
        const IActionButton* button = actionButton.Get();
        const bool pressed = Engine::Input::SlideFinger() >= 0 && button && button->Covers(Engine::Input::SlideStart());
        if (slide != Engine::SlideDirection::None && !pressed) Slide(slide == Engine::SlideDirection::Up);
        KeyboardInput();
    }
    // Placed after the slides, so tutorial slides are still read during a replay.
    if (replayFeed) {
        replayFeed(*this);
        return;
    }
    const int count = Engine::Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Engine::Touch& touch = Engine::Input::GetTouch(i);
        if (touch.phase != Engine::TouchPhase::Began) continue;
        if (Engine::Input::IsPointerOverUI(touch.position)) continue;
        // Raised even if the attempt is then refused.
        OnStackTouch.Invoke(touch.time);
        TryStack(touch.time);
    }
}

} // namespace Pellix::Game
