#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::CharacterSystem {
// Defined in character/CharacterAction.h: None 0, Jump 1, Attack 2, Defend 3.
enum class CharacterAction : int32_t;
class Character;
} // namespace Pellix::CharacterSystem

namespace Pellix::Game {

class Constructor;
class IActionButton; // run/RunScreens.h

// An action the obstacles ahead demand and the scene object it belongs to (a platform or a stone).
// Equal when both the action and the origin are the same. The empty value is {None, nothing}.
struct ActionData {
    CharacterSystem::CharacterAction action = static_cast<CharacterSystem::CharacterAction>(0);
    Engine::Weak<Engine::GameObject> origin;

    bool operator==(const ActionData& other) const { return action == other.action && origin == other.origin; }
    bool operator!=(const ActionData& other) const { return !(*this == other); }
};

// Turns touches on the game screen into stacking requests, and keeps the queue of actions the
// obstacles ahead demand, in the order they were announced. The queue's head (what the action
// button offers and a press answers) is the entry whose obstacle reaches the character first: a
// stone let go far up the bridge is announced before a gap laid later, yet the gap may come first.
// Each frame the input control measures how fast each obstacle's near face closes on the
// character (a rolling stone or a running golem faster than the bridge) and ranks the entries by
// the time they take to arrive; when the head changes it raises OnActionsChanged. Each frame, unless the run has ended, every touch
// that began this frame and is not over the interface makes one stacking attempt; two fingers in
// one frame make two.
class InputControl final : public Engine::Component {
public:
    // A slide (true: up). In the tutorial location, where taps never stack, slides are its
    // controls: vertical swipes on the screen, the W and S keys, a script's "slide up|down".
    Engine::Event<bool> OnSlide;
    // Raised after every change of the action queue.
    Engine::Event<> OnActionsChanged;
    // Raised for each touch the frame step takes as a stacking attempt, with its moment, before
    // the attempt (what a recording of the run keeps).
    Engine::Event<double> OnStackTouch;
    // Raised for each action made (MakeAction with an action), before the character performs it.
    Engine::Event<CharacterSystem::CharacterAction> OnActionMade;
    // A replay in place of the player's touches: the frame step calls it where it would read
    // the touches (it stacks through TryStack), and the touches are not read.
    std::function<void(InputControl&)> replayFeed;

    // Scene-configured; may be null (no button: the bot or a test presses through MakeAction).
    Engine::WeakAs<IActionButton> actionButton;

    // At scene creation: camera height, constructor and character from the run controller, the
    // action button, stacking help of the current level.
    void Init();
    // At every run tear-down: empties the queue, restarts the button, unfreezes.
    void Restart();

    // Appends {action, origin}; raises OnActionsChanged.
    void AddAction(CharacterSystem::CharacterAction action, Engine::GameObject* origin);
    // Removes the head (the entry arriving first; nothing when empty); raises OnActionsChanged.
    void RemoveAction();
    // Removes the first queued action of this origin wherever it stands in the queue (an obstacle
    // that leaves the run undefeated, such as a stone rolling past); raises OnActionsChanged when
    // something was removed. Returns whether it was.
    bool RemoveAction(const Engine::GameObject* origin);
    // The head: the queued entry whose obstacle reaches the character first (one whose origin is
    // gone is due at once; ties in the order announced), or the empty value.
    ActionData CurrentActionData() const;
    // Where along the run axis an origin's danger begins: the near face of its nearest live deadly
    // volume or fall volume, else the origin itself.
    static float NearZ(const Engine::GameObject& origin);
    CharacterSystem::CharacterAction ActionCharacter() const { return CurrentActionData().action; }
    const std::vector<ActionData>& Actions() const { return actions; }

    // True in the tutorial location, where the action button is the up slide even with no action
    // shown; elsewhere a button with nothing to do lets taps through to the field.
    bool IdleButtonIsSlide() const;
    // True in the tutorial location or while frozen.
    bool FreezeInput() const;
    void SetFreezeInput(bool frozen) { freeze = frozen; }
    // The scripted tutorial run's hook, past the frozen input: an up slide performs the head
    // action, a down slide stacks the swinging platform (unless nothing swings or platforms are
    // stacking by themselves).
    void ForceTutorAction(bool isUp);

    // One stacking attempt, with the refusals: frozen, nothing selected or auto-stacking, the
    // selected platform not yet in view, or stacking help and a tap that would fail.
    // Returns whether the constructor was asked to stack. With a moment (a touch's time), the
    // attempt is judged where the swing had the platform at that moment.
    bool TryStack();
    bool TryStack(double moment);
    // The make-action step (action button pressed): the character performs any action but None.
    void MakeAction(CharacterSystem::CharacterAction action);
    // The keyboard input, read by the frame step in the tutorial location: W performs the head
    // action (unless the input is frozen) and raises OnSlide(true); S makes a stacking attempt
    // and raises OnSlide(false).
    void KeyboardInput();
    // A slide gesture, read by the frame step in the tutorial location: raises OnSlide.
    void Slide(bool isUp);

protected:
    void Update() override;

private:
    bool TryStackAt(const double* moment);
    // How a queued entry's near face moved: its z last frame and its closing speed (units per
    // scaled second, toward the character).
    struct Approach {
        float z = 0;
        float speed = 0;
        bool seen = false;
    };
    size_t HeadIndex() const;
    void TrackApproach();
    void EraseAt(size_t index);

    Engine::Weak<Constructor> constructor;
    Engine::Weak<CharacterSystem::Character> character;
    float screenHeight = 0;
    bool stackHelp = false;
    std::vector<ActionData> actions;
    std::vector<Approach> approaches; // parallel to actions
    ActionData reportedHead;
    bool freeze = false;
    Engine::Connection buttonClick;
};

} // namespace Pellix::Game
